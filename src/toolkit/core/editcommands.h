// The standard editing commands on the focused text control.

#pragma once

class QWidget;

namespace vitrine::toolkit::edit {

// The standard editing commands, applied to the text control that has the keyboard focus. The
// program says which menu items run them (Application::addEditCommand).
enum class Command { Cut, Copy, Paste, Clear, SelectAll };

bool canRun(Command command, const QWidget* focus);
void run(Command command, QWidget* focus);

} // namespace vitrine::toolkit::edit
