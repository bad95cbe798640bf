#pragma once

#include <QString>

class QWidget;

namespace vitrine::toolkit::edit {

// The standard editing commands, found by the names the menu items carry, applied to the text
// control that has the keyboard focus.
bool isEditCommand(const QString& itemName);
bool canRun(const QString& itemName, const QWidget* focus);
void run(const QString& itemName, QWidget* focus);

} // namespace vitrine::toolkit::edit
