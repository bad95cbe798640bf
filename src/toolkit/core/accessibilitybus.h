// A look at the accessibility bus before Qt's accessibility bridge connects to it.

#pragma once

namespace vitrine::toolkit {

// Qt's accessibility bridge connects to the accessibility bus (AT-SPI) on the first widget
// change, and waits for that bus without a time limit: a hung bus (its daemon stopped) would
// keep the first window from ever showing. Asks the session bus for the accessibility bus and
// pings it, each step with a short time limit; when either is silent, this run goes without
// accessibility (and without the session bus when that one is silent), as one line on stderr
// says. Call before the application object exists.
void avoidHungAccessibilityBus();

} // namespace vitrine::toolkit
