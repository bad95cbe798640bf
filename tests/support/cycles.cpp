/*
 * Clicks the program's own buttons to open and close a document, a sheet, a drawer and a floating
 * window, then checks that the program is back where it began. Each cycle finds its window through
 * the App or the window's class, closes it and delivers the deferred deletes before the final
 * check. That order matters because the guarded pointers turn null only when a window is really
 * destroyed. The sheet and drawer cycles also wait for the slides between their steps unless told
 * not to.
 */
#include "cycles.h"

#include "app/App.h"
#include "toolkit/controls/bevelbutton.h"
#include "toolkit/frames/edgeslide.h"
#include "windows/main/WinMain.h"
#include "windows/secondary/WinDoc.h"
#include "windows/secondary/WinDrawer.h"
#include "windows/secondary/WinFloat.h"
#include "windows/secondary/WinSheet.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVariantAnimation>

namespace vitrine::testing::cycles {
namespace {

// deleteLater() requests made at this loop level are not delivered by processEvents() alone, so
// they are sent by hand; the null receiver means for every object.
void letClosedWindowsGo() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Looks at every running QVariantAnimation below a top-level window, not only at slides.
bool slideUnderWay() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (auto* animation : window->findChildren<QVariantAnimation*>()) {
            if (animation->state() == QAbstractAnimation::Running)
                return true;
        }
    }
    return false;
}

// Without waiting it answers true and never enters the event loop, so the next click meets a slide
// still moving.
bool slidesEnd(bool wait) {
    return !wait || settleSlides();
}

} // namespace

bool settleSlides() {
    // Waits for the slides themselves, not for their duration: on a busy machine a slide's
    // last frame, which takes its picture away, comes late.
    const bool ended = !toolkit::EdgeSlide::animationsEnabled() ||
                       QTest::qWaitFor([] { return !slideUnderWay(); }, 5000);
    // Done after a timeout too, so closed windows go even when the answer is false.
    letClosedWindowsGo();
    return ended;
}

bool documentOpenedAndClosed() {
    App& app = App::instance();
    const int windows = app.WindowCount();
    WinMain::instance().findChild<QPushButton*>("PushButtCreerNouvFdoc")->click();
    QPointer<toolkit::Window> document = app.Window(app.WindowCount() - 1);
    // The last window is only the first guess; a WinDoc found in the list replaces it, and the
    // last one found wins.
    for (int i = 0; i < app.WindowCount(); ++i) {
        if (auto* doc = qobject_cast<WinDoc*>(app.Window(i)))
            document = doc;
    }
    if (!document)
        return false;
    document->Close();
    letClosedWindowsGo();
    // The entry count is compared with zero, not with an earlier value: a document entry present
    // beforehand makes the cycle answer false.
    return !document && app.WindowCount() == windows && app.documentEntryCount() == 0;
}

bool sheetOpenedAndAnswered(bool waitForSlides) {
    WinMain::instance().findChild<QPushButton*>("PushButtOuvSheet")->click();
    QPointer<WinSheet> sheet = WinSheet::existing();
    if (!sheet)
        return false;
    const bool cameDown = slidesEnd(waitForSlides);
    sheet->PushButtOk->click();
    const bool wentUp = slidesEnd(waitForSlides);
    letClosedWindowsGo();
    return cameDown && wentUp && !sheet && App::instance().menusAvailable();
}

bool drawerOutAndIn(bool waitForSlides) {
    auto* button = WinMain::instance().findChild<toolkit::BevelButton*>("BevelButtonOnOff");
    button->click();
    const bool slidOut = slidesEnd(waitForSlides);
    const bool out = WinDrawer::existing() && WinDrawer::existing()->isVisible();
    button->click();
    const bool slidIn = slidesEnd(waitForSlides);
    letClosedWindowsGo();
    // Unlike the other windows, the drawer must still exist here, only hidden. `out` is tested
    // first, so a drawer that never appeared is not dereferenced.
    return slidOut && slidIn && out && !WinDrawer::existing()->isVisible() && !button->Value();
}

bool floatingWindowOpenedAndClosed() {
    WinMain::instance().findChild<QPushButton*>("PushButtOuvFloat")->click();
    QPointer<WinFloat> floating = WinFloat::existing();
    if (!floating || !floating->isVisible())
        return false;
    floating->PushButton1->click();
    letClosedWindowsGo();
    return !floating;
}

} // namespace vitrine::testing::cycles
