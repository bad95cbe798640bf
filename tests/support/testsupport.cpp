// Helpers shared by the QtTest programs: starting the program, answering dialogs.

#include "testsupport.h"

#include "app/App.h"
#include "common/Localization.h"
#include "program/Startup.h"
#include "windows/main/WinMain.h"

#include <QAbstractButton>
#include <QTest>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace vitrine::testing {

// Asks `done` before looking at the clock, so a state already reached gives true even with a
// timeout of 0. processEvents() returns at once when nothing is pending, so the loop spins instead
// of sleeping, and a long turn is not cut short when the time runs out.
bool runUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

bool isFrontWindow(const toolkit::Window* window) {
    const toolkit::Application* app = toolkit::Application::instance();
    return app && QApplication::activeWindow() == window && app->Window(0) == window;
}

// For use after startProgram(); a test that can't be sure the window is still there asks
// WinMain::existing() and checks for null.
WinMain& mainWindow() {
    WinMain* window = WinMain::existing();
    Q_ASSERT(window);
    return *window;
}

// Call it before the step that opens the dialog: exec() blocks its caller, but the dialog's own
// event loop still fires this timer. The timer is a child of qApp, so an application object must
// exist.
void whenModalShows(std::function<void(QWidget* modal)> action, int timeoutMs) {
    auto timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    // The lambda runs after this function has returned, so it holds copies and shares ownership of
    // the clock.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, action, timeoutMs] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before `action` runs: the action may turn the event loop, and a timer still
            // running would then answer a second time.
            timer->deleteLater();
            timer->stop();
            action(modal);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

void startProgram() {
    // Later calls do nothing, so each test can call this without knowing which one runs first.
    if (toolkit::Application::instance())
        return;
    // The family the test run chose through fontconfig is the one the desktop gives: a family
    // missing from this machine would quietly test another.
    const QString family = qEnvironmentVariable("VITRINE_TEST_FAMILY");
    if (!family.isEmpty())
        QCOMPARE(QFontInfo(QApplication::font()).family(), family);
    Startup_();
    QTRY_VERIFY_WITH_TIMEOUT(App::instance().menusAvailable(), 5000);
}

void newDocumentsWithoutWindows(int count, bool keepEntries) {
    App& app = App::instance();
    const QSignalBlocker noWindows(app);
    for (int i = 0; i < count; ++i) {
        app.CreerNouvFdoc();
        // The number is read after the creation, so it is that of the document just made.
        if (!keepEntries)
            app.ActuMenuF(Localization::Txt_Doc() + QString::number(app.lastDocumentNumber()),
                          false);
    }
}

void pressWhenModalShows(const QString& text, int timeoutMs) {
    whenModalShows(
        [text](QWidget* modal) {
            for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
                // The whole text must match, any '&' that marks a shortcut included.
                if (button->text() == text) {
                    button->click();
                    // Leaves at once, since the click may have closed the dialog and the list of
                    // buttons may no longer hold.
                    return;
                }
            }
            qWarning("no button '%s' in the modal widget", qPrintable(text));
        },
        timeoutMs);
}

QStringList mainFocusOrder() {
    return {"TextAreaWinMain1",
            "RadioButton1#0",
            "RadioButton1#1",
            "RadioButton1#2",
            "PushButtOuvSheet",
            "Slider1",
            "TextFieldProg",
            "TabPanel1",
            "TextAreaDisclTriang",
            "DisclosureTriangle1",
            "Listbox1",
            "PushButtonRemplListe",
            "PopupMenu1",
            "CheckBox1#0",
            "CheckBox1#1",
            "CheckBox1#2",
            "BevelButtonOnOff",
            "PushButtOuvFloat",
            "UpDownArrows1",
            "PushButtCreerNouvFdoc"};
}

QRect captionRoom(const QPushButton& button) {
    QStyleOptionButton option;
    // initFrom() takes over what any widget has, such as size, state and font, but not the
    // caption, which is set separately.
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

} // namespace vitrine::testing
