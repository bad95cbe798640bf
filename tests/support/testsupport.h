#pragma once
// Helpers shared by the QtTest programs.

#include <QString>
#include <functional>

class QWidget;

namespace vitrine::testing {

// Runs `action` once a modal widget is up, from a timer, so that a test never waits on a
// dialog nobody answers. Gives up after `timeoutMs`.
void whenModalShows(std::function<void(QWidget* modal)> action, int timeoutMs = 5000);

} // namespace vitrine::testing
