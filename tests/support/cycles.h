#pragma once
// Opening and closing each kind of secondary window the way a user does, for the tests and the
// benchmark that repeat them many times.

namespace vitrine::testing::cycles {

// Each runs one whole cycle and lets the closed windows go (deferred deletes delivered).
// False when the program did not end up as it started. Where windows slide, each cycle waits
// for its slides to end, unless `waitForSlides` is off: then they overlap, as under a user who
// clicks fast, and settleSlides() waits for them all.
bool documentOpenedAndClosed();
bool sheetOpenedAndAnswered(bool waitForSlides = true);
bool drawerOutAndIn(bool waitForSlides = true);
bool floatingWindowOpenedAndClosed();
// False when a slide was still under way after 5 s.
[[nodiscard]] bool settleSlides();

} // namespace vitrine::testing::cycles
