// The sheet on the main window: it withdraws the menu commands until it is answered, blocks the
// main window meanwhile, and is made anew at each opening.

#include "app/App.h"
#include "app/MenuBar1.h"
#include "common/Localization.h"
#include "testsupport.h"
#include "toolkit/core/text.h"
#include "toolkit/frames/edgeslide.h"
#include "windows/main/WinMain.h"
#include "windows/secondary/WinDoc.h"
#include "windows/secondary/WinSheet.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace vitrine;

namespace {

// Each value needs a row in the data table and a case in the switch that answers the sheet. A
// value without a case would leave the sheet up, and the wait for it to go would run out.
enum class Answer { OkButton, CancelButton, ReturnKey, KeypadEnter, EscapeKey, CloseRequest };

} // namespace

class WinSheetTest : public QObject {
    Q_OBJECT

    static App& app() { return App::instance(); }

    // Gives null both when the press made no sheet and when the sheet was never exposed, so
    // callers verify the result before using it.
    static WinSheet* openSheet() {
        WinMain::instance().findChild<QPushButton*>("PushButtOuvSheet")->click();
        WinSheet* sheet = WinSheet::existing();
        if (sheet && !QTest::qWaitForWindowExposed(sheet))
            return nullptr;
        return sheet;
    }

    // The commands that follow the menu flag: New document, Close, Quit and the Window menu's
    // entries (the main window's and a document's).
    static QList<bool> commandsEnabled(qint32 documentEntry) {
        QList<bool> enabled;
        for (toolkit::MenuItem* item :
             {menu::FichNouvDoc(), menu::FichFermer(), menu::FichierQuitter(), menu::MenuFprin(0),
              menu::MenuFprin(documentEntry)}) {
            // A missing item counts as disabled. The comparison with all five enabled, made before
            // the sheet opens, therefore also shows that the items exist.
            enabled.append(item && item->Enabled());
        }
        return enabled;
    }

private slots:
    void initTestCase() { testing::startProgram(); }

    // Brings the program back to the main window alone with its menus available, whatever the test
    // left behind. The menu flag is set by hand at the end, so a test that failed with its sheet
    // up doesn't withdraw the commands from the next one.
    void cleanup() {
        if (WinSheet* sheet = WinSheet::existing())
            sheet->Close();
        // Runs from the last index down because closing a window can shorten the list: with three
        // windows, closing number 2 leaves 0 and 1 where they were, while counting up would skip
        // one.
        for (int i = app().WindowCount() - 1; i >= 0; --i) {
            toolkit::Window* window = app().Window(i);
            if (window && window != WinMain::existing())
                window->Close();
        }
        // Windows closed above may only be waiting for deletion; this destroys them before the
        // next test looks for existing ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app().setMenusAvailable(true);
    }

    // Qt Test pairs this with the test of the same name without the _data suffix and runs that
    // test once for each row, with cleanup() after each.
    void commandsAreWithdrawnUntilTheSheetIsAnswered_data() {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("Ok") << Answer::OkButton;
        QTest::newRow("Annuler") << Answer::CancelButton;
        QTest::newRow("Return") << Answer::ReturnKey;
        QTest::newRow("keypad Enter") << Answer::KeypadEnter;
        QTest::newRow("Escape") << Answer::EscapeKey;
        QTest::newRow("closed by the window manager") << Answer::CloseRequest;
    }

    void commandsAreWithdrawnUntilTheSheetIsAnswered() {
        QFETCH(Answer, answer);
        app().CreerNouvFdoc();
        // Entry 0 is the main window's, so the count doubles as the index of the document just
        // created.
        const qint32 documentEntry = app().documentEntryCount();
        WinMain::instance().activateWindow();
        QTRY_VERIFY(WinMain::instance().isActiveWindow());
        // Count and value: five entries, one for each item commandsEnabled() looks at. An item
        // added there changes this number and the one below.
        const QList<bool> allEnabled(5, true);
        QCOMPARE(commandsEnabled(documentEntry), allEnabled);

        WinSheet* sheet = openSheet();
        QVERIFY(sheet);
        QVERIFY(!app().menusAvailable());
        QCOMPARE(commandsEnabled(documentEntry), QList<bool>(5, false));

        QTRY_VERIFY(sheet->isActiveWindow());
        QWidget* focus = QApplication::focusWidget();
        // Keys go to the focused control when it is in the sheet, as real typing would, and
        // otherwise to the sheet itself.
        QWidget* keys = focus && sheet->isAncestorOf(focus) ? focus : sheet;
        switch (answer) {
        case Answer::OkButton:
            sheet->PushButtOk->click();
            break;
        case Answer::CancelButton:
            sheet->PushButtAnnul->click();
            break;
        case Answer::ReturnKey:
            QTest::keyClick(keys, Qt::Key_Return);
            break;
        case Answer::KeypadEnter:
            // The keypad's key has a code of its own, Key_Enter, so handling Key_Return alone
            // would not answer it.
            QTest::keyClick(keys, Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Answer::EscapeKey:
            QTest::keyClick(keys, Qt::Key_Escape);
            break;
        case Answer::CloseRequest:
            // Goes through QWidget's close event and touches neither button, so the menus must
            // come back without a button's handler having run.
            sheet->close();
            break;
        }
        // The sheet may be destroyed from here on, so its pointer is not used again.
        QTRY_VERIFY(!WinSheet::existing());
        QVERIFY(app().menusAvailable());
        QCOMPARE(commandsEnabled(documentEntry), allEnabled);
    }

    void mainWindowTakesNoClickWhileTheSheetIsUp() {
        WinMain& main = WinMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QPushButton* create = main.findChild<QPushButton*>("PushButtCreerNouvFdoc");
        const QPoint at = create->mapTo(&main, create->rect().center());
        // The button creates a document, so the last document number tells whether a click got
        // through: unchanged when blocked, one higher when it worked.
        const quint16 before = app().lastDocumentNumber();

        WinSheet* sheet = openSheet();
        QVERIFY(sheet);
        QVERIFY(sheet->isBlocking());
        // Two routes are tried: through the window, where Qt picks the control under the point,
        // and straight to the button, which skips that choice. Blocking only one of them would let
        // a document be created.
        QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseClick(create, Qt::LeftButton);
        QCOMPARE(app().lastDocumentNumber(), before);
        // The click leaves the keyboard in the sheet.
        QVERIFY(sheet->isAncestorOf(QApplication::focusWidget()));

        sheet->PushButtAnnul->click();
        QTRY_VERIFY(!WinSheet::existing());
        // The same click reaches the button once the sheet has gone.
        QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(app().lastDocumentNumber(), before + 1);
    }

    void mainWindowTakesNoKeysWhileTheSheetIsUp() {
        WinMain& main = WinMain::instance();
        main.activateWindow();
        QTRY_VERIFY(main.isActiveWindow());
        // A shortcut is tried besides the button because Qt matches shortcuts before a control
        // gets the key, so keeping focus in the sheet is not enough to stop it.
        QShortcut shortcut(QKeySequence(Qt::CTRL | Qt::Key_K), &main);
        QSignalSpy fired(&shortcut, &QShortcut::activated);
        QPushButton* create = main.findChild<QPushButton*>("PushButtCreerNouvFdoc");
        const quint16 before = app().lastDocumentNumber();

        WinSheet* sheet = openSheet();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
        // Space pressed and released is what clicks a focused push button; here it is sent to the
        // button although the focus is in the sheet.
        QTest::keyClick(create, Qt::Key_Space);
        QTest::keyClick(&main, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(fired.count(), 0);
        QCOMPARE(app().lastDocumentNumber(), before);
        // Focus given to the window's control goes back into the sheet.
        create->setFocus(Qt::OtherFocusReason);
        // Checked without waiting: the focus has to be back by the time setFocus() returns.
        QVERIFY(sheet->isAncestorOf(QApplication::focusWidget()));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!WinSheet::existing());
        // The same two keys now work, which shows that the zero counts above came from the sheet
        // and not from keys that never had an effect.
        QTest::keyClick(&main, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(fired.count(), 1);
        QTest::keyClick(create, Qt::Key_Space);
        QCOMPARE(app().lastDocumentNumber(), before + 1);
    }

    void tabGoesRoundTheSheetsButtonsOnly() {
        WinSheet* sheet = openSheet();
        QVERIFY(sheet);
        // The steps below assume a start on Ok, so the test waits until the focus is there.
        QTRY_COMPARE(QApplication::focusWidget(), sheet->PushButtOk);
        const QList<std::pair<Qt::Key, QPushButton*>> steps = {
            {Qt::Key_Tab, sheet->PushButtAnnul},     {Qt::Key_Tab, sheet->PushButtOk},
            {Qt::Key_Tab, sheet->PushButtAnnul},     {Qt::Key_Backtab, sheet->PushButtOk},
            {Qt::Key_Backtab, sheet->PushButtAnnul}, {Qt::Key_Backtab, sheet->PushButtOk},
        };
        // Each key goes to whichever control has the focus at that moment. With two buttons, Tab
        // from the second must wrap to the first and Backtab from the first to the second; a stop
        // on a control of the main window would break the sequence.
        for (const auto& [key, expected] : steps) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
    }

    void focusGoesBackToTheOpeningButtonOnceTheSheetHasGone() {
        WinMain& main = WinMain::instance();
        main.activateWindow();
        QTRY_VERIFY(main.isActiveWindow());
        // The focus is given explicitly because click(), which openSheet() uses, doesn't move it;
        // otherwise the button might not be the place to return to.
        main.findChild<QPushButton*>("PushButtOuvSheet")->setFocus(Qt::TabFocusReason);
        WinSheet* sheet = openSheet();
        QVERIFY(sheet);
        QCOMPARE(QApplication::focusWidget(), sheet->PushButtOk);
        QTest::keyClick(sheet->PushButtOk, Qt::Key_Return);
        QTRY_VERIFY(!WinSheet::existing());
        QCOMPARE(QApplication::focusWidget(), main.findChild<QPushButton*>("PushButtOuvSheet"));
    }

    void firstClickRightAfterTheSheetGoesUpReachesItsTarget() {
        // With the slide playing: the picture going up takes no click.
        toolkit::EdgeSlide::setAnimationsEnabled(true);
        WinMain& main = WinMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QPushButton* open = main.findChild<QPushButton*>("PushButtOuvSheet");
        // Taken in the main window's coordinates before the sheet opens, at 20 pixels from the
        // button's left edge and half its height.
        const QPoint at = open->mapTo(&main, QPoint(20, open->height() / 2));
        for (int round = 0; round < 3; ++round) {
            QPointer<WinSheet> sheet = openSheet();
            QVERIFY(sheet);
            QTRY_VERIFY(sheet->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!sheet || !sheet->isVisible());
            // Nothing waits between Escape and this click, so it lands while the slide may still
            // be playing. A pause here would hide a click lost to the moving picture.
            QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, at);
            QVERIFY(WinSheet::existing());
            QVERIFY(WinSheet::existing()->isVisible());
            // The old sheet may be destroyed already, its QPointer then null, or still be on its
            // way out; in both cases the one now up has to be another.
            QVERIFY(WinSheet::existing() != sheet);
            WinSheet::existing()->Close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Switched off again so that later tests don't run with the slide playing.
        toolkit::EdgeSlide::setAnimationsEnabled(false);
    }

    void sheetComesOnTheTopOfTheMainWindowsContent() {
        WinMain& main = WinMain::instance();
        WinSheet* sheet = openSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->parentWidget(), main.content());
        QCOMPARE(sheet->Title(), QStringLiteral("Sans_titre"));
        QCOMPARE(sheet->size(), QSize(600, 213));
        // Centred across and flush with the top, in the content area's coordinates: a main window
        // 1000 wide would put the sheet at (1000 - 600) / 2 = 200.
        QCOMPARE(sheet->geometry().topLeft(), QPoint((main.Width() - 600) / 2, 0));
        QCOMPARE(sheet->StaticTextSheetWin1->text(),
                 toolkit::withLineBreaks(Localization::StTxt_WinSheet1()));
        QVERIFY(sheet->StaticTextSheetWin1->text().contains(QLatin1Char('\n')));
        // Screen readers find a dialog named by its first sentence; the title stays.
        const QString name = sheet->accessibleName();
        // A full stop at the end, no line break and a match with the start of the text together
        // pin the name to an opening part of the message.
        QVERIFY(name.endsWith(QLatin1Char('.')));
        QVERIFY(!name.contains(QLatin1Char('\n')));
        QVERIFY(toolkit::withLineBreaks(Localization::StTxt_WinSheet1()).startsWith(name));
        // Qt keeps and owns this interface; it must not be deleted here.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(sheet);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Dialog);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    void eachOpeningIsAFreshSheet() {
        QPointer<WinSheet> first = openSheet();
        QVERIFY(first);
        first->StaticTextSheetWin1->setText(QStringLiteral("changé"));
        first->PushButtOk->click();
        // Waits for the first sheet to be destroyed, not just hidden, so the second can't be the
        // same object with its text put back.
        QTRY_VERIFY(!first);

        QPointer<WinSheet> second = openSheet();
        QVERIFY(second);
        QCOMPARE(second->StaticTextSheetWin1->text(),
                 toolkit::withLineBreaks(Localization::StTxt_WinSheet1()));
        QVERIFY(!app().menusAvailable());
    }

    void systemQuitWhileTheSheetIsUpIsRefusedWithOneBeep() {
        // A document in front of the main window would be the first to go, were the sheet not
        // asked first.
        app().CreerNouvFdoc();
        // Window(0) is the front window, and activation can take a moment; the pointer is taken
        // only once the document is there.
        QTRY_VERIFY(qobject_cast<WinDoc*>(app().Window(0)));
        QPointer<toolkit::Window> document = app().Window(0);
        QPointer<WinSheet> sheet = openSheet();
        QVERIFY(sheet);
        // Opening the sheet may have changed the order, so the document is brought to the front
        // again before the quit.
        document->activateWindow();
        QTRY_COMPARE(app().Window(0), document.data());
        const int beeps = app().beepCount();

        QEvent quit(QEvent::Quit);
        // sendEvent() returns once the quit has been handled. Deletions it asked for are carried
        // out next, so a window that had been closed would show up as a null pointer or as no
        // longer open.
        QCoreApplication::sendEvent(qApp, &quit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Exactly one more: a beep from each window asked would give a higher count.
        QCOMPARE(app().beepCount(), beeps + 1);
        QVERIFY(sheet && sheet->isVisible());
        QVERIFY(document && document->isOpen());
        QVERIFY(WinMain::existing() && WinMain::existing()->isOpen());
        QVERIFY(!app().menusAvailable());
    }

    void sheetNeverStandsForTheFrontWindow() {
        WinMain& main = WinMain::instance();
        main.activateWindow();
        QTRY_VERIFY(testing::isFrontWindow(&main));
        QVERIFY(menu::MenuFprin(0)->Checked());
        // Counted before the sheet opens, so that an entry added for it would show as a
        // difference.
        const qint16 entries = app().documentEntryCount();
        WinSheet* sheet = openSheet();
        QVERIFY(sheet);
        // The sheet really is the active window for Qt here; without that, the unchanged mark
        // below would prove nothing.
        QTRY_VERIFY(sheet->isActiveWindow());
        // The Window menu's mark stays on the main window's entry: File > Close still acts on
        // the main window.
        QVERIFY(menu::MenuFprin(0)->Checked());
        QCOMPARE(app().documentEntryCount(), entries);
        // Listed among the open windows, so that quitting closes it with the others.
        bool listed = false;
        for (int i = 0; i < app().WindowCount(); ++i)
            listed = listed || app().Window(i) == sheet;
        QVERIFY(listed);
    }
};

// Supplies main() with a QApplication, which widgets need. The class with Q_OBJECT is defined in
// this source file, so its generated moc code has to be included after it.
QTEST_MAIN(WinSheetTest)
#include "tst_winsheet.moc"
