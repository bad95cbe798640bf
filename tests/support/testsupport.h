// Helpers shared by the QtTest programs.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vitrine::testing {

// Runs `action` once a modal widget is up, from a timer, so that a test never waits on a
// dialog nobody answers. Gives up after `timeoutMs`.
void whenModalShows(std::function<void(QWidget* modal)> action, int timeoutMs = 5000);

// Runs the program's start-up once in this process (application object, menu bar, main
// window) and waits until the main window has opened.
void startProgram();

// Presses the button whose text is `text` in the modal widget, once one shows.
void pressWhenModalShows(const QString& text, int timeoutMs = 5000);

} // namespace vitrine::testing
