// The dialog and timing utilities.

#include "app/App.h"
#include "app/Fncts.h"
#include "testsupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vitrine;

namespace {

App& app() {
    return App::instance();
}

// Button captions the user can see in the modal, sorted so that a test can compare them without
// depending on the order in which the box creates or lays out its buttons.
QStringList visibleButtonTexts(QWidget* modal) {
    QStringList texts;
    for (QPushButton* button : modal->findChildren<QPushButton*>()) {
        // Tested against the modal rather than the screen: a button hidden on its own account is
        // left out.
        if (button->isVisibleTo(modal))
            texts << button->text();
    }
    texts.sort();
    return texts;
}

} // namespace

// MyDialogBox returns only once the dialog is answered, so each test that calls it arms a callback
// beforehand; the callback inspects the dialog while it is up and then answers it. Without an
// answer the call would not come back.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::startProgram(); }
    // Runs after every test function and every data row, so the row that sets the flag to false
    // does not leak into the next one.
    void cleanup() { app().setMenusAvailable(true); }

    void eachButtonReturnsItsCode_data() {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("code");
        QTest::newRow("action") << "Oui" << 1;
        QTest::newRow("cancel") << "Non" << 2;
        QTest::newRow("alternate") << "Peut-être" << 3;
    }

    void eachButtonReturnsItsCode() {
        QFETCH(QString, press);
        QFETCH(int, code);
        QStringList buttons;
        // The callback only reads the captions and arms the press; the local variables it captures
        // by reference stay alive because MyDialogBox returns within this same function.
        testing::whenModalShows([&](QWidget* modal) {
            buttons = visibleButtonTexts(modal);
            testing::pressWhenModalShows(press);
        });
        const qint16 result = Fncts::MyDialogBox(QStringLiteral("Message"), QStringLiteral("Texte"),
                                                 QStringLiteral("Oui"), QStringLiteral("Non"),
                                                 QStringLiteral("Peut-être"), 0);
        QCOMPARE(result, qint16(code));
        // The captions were passed as Oui, Non, Peut-être and come back sorted, hence Non first.
        // The same three are expected for every row, whichever button is pressed.
        QCOMPARE(buttons, QStringList({"Non", "Oui", "Peut-être"}));
    }

    // An empty caption means no visible button, so only "Seul" is left and it returns 1. The empty
    // message reaches the box as a single space, not as an empty text.
    void actionButtonAloneWhenTheOtherCaptionsAreEmpty() {
        QStringList buttons;
        QString message;
        testing::whenModalShows([&](QWidget* modal) {
            buttons = visibleButtonTexts(modal);
            message = qobject_cast<QMessageBox*>(modal)->text();
            testing::pressWhenModalShows(QStringLiteral("Seul"));
        });
        QCOMPARE(Fncts::MyDialogBox(QString(), QString(), QStringLiteral("Seul"), QString(),
                                    QString(), 1),
                 qint16(1));
        QCOMPARE(buttons, QStringList{"Seul"});
        QCOMPARE(message, QStringLiteral(" "));
    }

    void keysAnswerTheDialog_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("code");
        QTest::newRow("Return presses the action button") << int(Qt::Key_Return) << 1;
        QTest::newRow("Escape presses the cancel button") << int(Qt::Key_Escape) << 2;
    }

    // The key goes to the dialog itself, not to a button, so the code returned shows which button
    // the dialog ties to it: Return gives 1, Escape gives 2.
    void keysAnswerTheDialog() {
        QFETCH(int, key);
        QFETCH(int, code);
        testing::whenModalShows(
            [key](QWidget* modal) { QTest::keyClick(modal, static_cast<Qt::Key>(key)); });
        QCOMPARE(Fncts::MyDialogBox(QStringLiteral("?"), QString(), QStringLiteral("Quitter"),
                                    QStringLiteral("Ne pas quitter"), QString(), 0),
                 qint16(code));
    }

    // With an empty cancel caption Escape has nothing to press. Whether the dialog survived the
    // key has to be noted inside the callback, since by the time MyDialogBox returns it has been
    // answered through "Ok" with code 1.
    void escapeWithoutACancelButtonDoesNotAnswer() {
        bool stillUp = false;
        testing::whenModalShows([&](QWidget* modal) {
            QTest::keyClick(modal, Qt::Key_Escape);
            stillUp = QApplication::activeModalWidget() == modal && modal->isVisible();
            testing::pressWhenModalShows(QStringLiteral("Ok"));
        });
        QCOMPARE(Fncts::MyDialogBox(QStringLiteral("?"), QString(), QStringLiteral("Ok"), QString(),
                                    QString(), 0),
                 qint16(1));
        QVERIFY(stillUp);
    }

    // Two boxes come up in turn within one call: the error about the empty action caption, then
    // the dialog itself, which still shows one button and returns 1.
    void emptyActionCaptionShowsTheErrorFirst() {
        QString error;
        QStringList dialogButtons;
        testing::whenModalShows([&](QWidget* first) {
            error = qobject_cast<QMessageBox*>(first)->text();
            // Armed before the error box is dismissed, because the click on its Ok button lets the
            // call go on to the second dialog.
            testing::whenModalShows([&](QWidget* second) {
                dialogButtons = visibleButtonTexts(second);
                // The button was given no caption, so it is found by position instead of by text.
                second->findChildren<QPushButton*>().first()->click();
            });
            qobject_cast<QMessageBox*>(first)->button(QMessageBox::Ok)->click();
        });
        const qint16 result = Fncts::MyDialogBox(QStringLiteral("Message"), QString(), QString(),
                                                 QString(), QString(), 0);
        const QString eol = toolkit::Application::EndOfLine();
        QCOMPARE(error, QStringLiteral("Error !") + eol +
                            QStringLiteral("Please contact the authors.") + eol +
                            QStringLiteral("My DialogBox, BtnAct = ''"));
        QCOMPARE(dialogButtons.size(), 1);
        QCOMPARE(result, qint16(1));
    }

    void menuFlagDownWhileUpThenBackToItsEarlierValue_data() {
        QTest::addColumn<bool>("before");
        QTest::newRow("was True") << true;
        QTest::newRow("was False") << false;
    }

    // Sets the flag to each value in turn to show that the dialog puts back what it found rather
    // than simply setting true.
    void menuFlagDownWhileUpThenBackToItsEarlierValue() {
        QFETCH(bool, before);
        app().setMenusAvailable(before);
        // Starts at the value the test rejects, so the check below also fails if the callback
        // never runs.
        bool whileUp = true;
        std::optional<Qt::CursorShape> cursorWhileUp;
        testing::whenModalShows([&](QWidget*) {
            whileUp = App::instance().menusAvailable();
            cursorWhileUp = App::instance().MouseCursor();
            testing::pressWhenModalShows(QStringLiteral("Ok"));
        });
        Fncts::MyDialogBox(QStringLiteral("?"), QString(), QStringLiteral("Ok"), QString(),
                           QString(), 0);
        QVERIFY(!whileUp);
        QCOMPARE(cursorWhileUp, std::optional<Qt::CursorShape>(Qt::ArrowCursor));
        QCOMPARE(app().menusAvailable(), before);
        // An empty optional means that no cursor is set any more: the arrow lasts only as long as
        // the dialog.
        QCOMPARE(app().MouseCursor(), std::nullopt);
    }

    void pauseOfZeroReturnsAtOnceAndHandlesNoEvent() {
        bool handled = false;
        // A timer of 0 ms fires only when events are processed, so the flag tells whether Pause
        // ran the event loop.
        QTimer::singleShot(0, this, [&] { handled = true; });
        const qint64 before = toolkit::Application::Ticks();
        Fncts::Pause(0, true);
        QVERIFY(!handled);
        // One tick of difference is allowed because the counter may step between the two readings
        // even when no time is spent waiting.
        QVERIFY(toolkit::Application::Ticks() - before <= 1);
        // Lets the timer fire while the local flag it writes to still exists.
        QTRY_VERIFY(handled);
    }

    void pauseWaitsItsTicksAndHandlesEventsWhenAsked_data() {
        QTest::addColumn<bool>("doEvents");
        QTest::newRow("with events") << true;
        QTest::newRow("without events") << false;
    }

    // Both rows must last at least 3 ticks; the pending timer has fired by the end of the pause
    // only in the row that asks for events.
    void pauseWaitsItsTicksAndHandlesEventsWhenAsked() {
        QFETCH(bool, doEvents);
        bool handled = false;
        QTimer::singleShot(0, this, [&] { handled = true; });
        const qint64 before = toolkit::Application::Ticks();
        Fncts::Pause(3, doEvents);
        QVERIFY(toolkit::Application::Ticks() - before >= 3);
        QCOMPARE(handled, doEvents);
        // In the row without events the timer is still pending here and must run before its
        // captured flag goes out of scope.
        QTRY_VERIFY(handled);
    }

    void beepsAreTenTicksApart_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("negative") << -2 << 0;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("three") << 3 << 3;
    }

    // Records the tick of every beep, then checks the number of beeps and their spacing. A count
    // of -2 gives none, like 0.
    void beepsAreTenTicksApart() {
        QFETCH(int, count);
        QFETCH(int, expected);
        QList<qint64> ticks;
        auto connection = connect(&app(), &toolkit::Application::beeped, this,
                                  [&] { ticks << toolkit::Application::Ticks(); });
        const qint64 start = toolkit::Application::Ticks();
        Fncts::BeepNbT(static_cast<qint16>(count));
        // The application object outlives this function, and the connected lambda refers to the
        // local list.
        disconnect(connection);
        QCOMPARE(ticks.size(), expected);
        // The first beep comes without a wait in front of it; the rows that expect no beep have no
        // first element to read.
        if (!ticks.isEmpty())
            QVERIFY(ticks.first() - start <= 1);
        // Three beeps give two gaps, each of at least 10 ticks.
        for (int i = 1; i < ticks.size(); ++i)
            QVERIFY(ticks[i] - ticks[i - 1] >= 10);
    }
};

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
