// Helpers shared by the QtTest programs.
#pragma once

#include <QApplication>
#include <QList>
#include <QPair>
#include <QProxyStyle>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyleOption>
#include <functional>

class QPushButton;
class QWidget;

namespace vitrine {
class WinMain;
}
namespace vitrine::toolkit {
class Window;
}

namespace vitrine::testing {

// Runs `action` once a modal widget is up, from a timer, so that a test never waits on a
// dialog nobody answers. Gives up after `timeoutMs`.
void whenModalShows(std::function<void(QWidget* modal)> action, int timeoutMs = 5000);

// Runs the event loop one turn at a time until `done`, so that a state that lasts only a few
// turns is not missed (QTRY_ waits sleep between looks). False once `timeoutMs` have passed.
bool runUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// How many widgets of type T exist, shown or not, closed or not yet deleted.
template <typename T> int widgetCount() {
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets())
        count += qobject_cast<T*>(widget) ? 1 : 0;
    return count;
}

// Whether `window` is the active window and the front of the toolkit's window list.
bool isFrontWindow(const toolkit::Window* window);

// Runs the program's start-up once in this process (application object, menu bar, main
// window) and waits until the main window has opened; fails when the desktop font is not the
// family the test run chose (VITRINE_TEST_FAMILY).
void startProgram();

// The main window the program's start-up opened; it must still exist.
WinMain& mainWindow();

// Documents as File > New makes them, `count` of them, but without their windows (the App's
// signals are held back meanwhile): each leaves its entry in the Window menu when
// `keepEntries`, and takes it out again at once otherwise, so that only the numbering moves on.
void newDocumentsWithoutWindows(int count, bool keepEntries = false);

// Presses the button whose text is `text` in the modal widget, once one shows.
void pressWhenModalShows(const QString& text, int timeoutMs = 5000);

// Records where the style draws a focus frame, and for which widget.
class FocusFrameRecorder : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect)
            framed.append({widget, option->rect});
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    mutable QList<QPair<const QWidget*, QRect>> framed;
};

// The main window's keyboard order: every control that takes the focus, by object name, with
// "#i" after the name for the i-th of the radio buttons or check boxes.
QStringList mainFocusOrder();

// The room a push button's style leaves for its caption at the button's size.
QRect captionRoom(const QPushButton& button);

} // namespace vitrine::testing
