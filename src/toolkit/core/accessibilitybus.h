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

// While a screen reader listens to the keyboard, Qt's bridge hands every key to the
// accessibility bus before the program; once that bus has gone (its session restarts it, say)
// each press and release fails there, with a warning, before the program gets it, and Qt 6.4
// never connects to the bus that comes back. From the moment the bus's launcher leaves the
// session bus, keys go straight to the program, as Qt delivers them after such a failure.
// Call once the application object exists.
void passKeysOnOnceAccessibilityBusGoes();

} // namespace vitrine::toolkit
