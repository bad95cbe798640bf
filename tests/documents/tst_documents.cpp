// Document windows, their numbering and the Window menu.

#include "app/App.h"
#include "app/MenuBar1.h"
#include "common/Localization.h"
#include "testsupport.h"
#include "windows/main/WinMain.h"
#include "windows/secondary/WinDoc.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

using namespace vitrine;

namespace {

App& app() {
    return App::instance();
}

// Texts come in menu order, the main window's entry included, so comparing the whole list also
// catches an extra, missing or misplaced entry.
QStringList windowMenuTexts() {
    QStringList texts;
    toolkit::MenuItem* menu = MenuBar1::instance().lookup(QStringLiteral("MenuWin"));
    for (int i = 0; i < menu->Count(); ++i)
        texts << menu->Item(i)->Text();
    return texts;
}

// The entries a user sees checked: what the menu's actions show, not the items' own record.
// Every unchecked entry must look alike, so none of them may be checkable.
QStringList checkedEntries() {
    QStringList texts;
    toolkit::MenuItem* menu = MenuBar1::instance().lookup(QStringLiteral("MenuWin"));
    for (int i = 0; i < menu->Count(); ++i) {
        const QAction* action = menu->Item(i)->action();
        // An entry that is unchecked but checkable goes in under a prefixed text, so a comparison
        // with the plain expected titles fails instead of overlooking it.
        if (action->isChecked())
            texts << menu->Item(i)->Text();
        else if (action->isCheckable())
            texts << QStringLiteral("(checkable) ") + menu->Item(i)->Text();
    }
    return texts;
}

// Gives a snapshot in the App's window order, so a caller may close the documents while looping
// over it. Windows that are closed but still listed are left out by isOpen.
QList<WinDoc*> documents() {
    QList<WinDoc*> found;
    for (int i = 0; i < app().WindowCount(); ++i) {
        if (auto* doc = qobject_cast<WinDoc*>(app().Window(i)); doc && doc->isOpen())
            found << doc;
    }
    return found;
}

// Returns the first open document with this title, or null when there is none. Titles can repeat
// once the numbering has wrapped, and then the one earlier in the App's window order is found.
WinDoc* document(const QString& title) {
    for (WinDoc* doc : documents()) {
        if (doc->Title() == title)
            return doc;
    }
    return nullptr;
}

QString docTitle(int n) {
    return Localization::Txt_Doc() + QString::number(n);
}

// Brings a window to the front as the window system would, and waits for its Activate.
void activate(toolkit::Window* window) {
    window->Show();
    // Activation arrives through the event loop, so the comparison is retried while events are
    // processed. Once it holds, callers can check the menu mark without waiting again.
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

} // namespace

class DocumentsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test. All tests share this one program and its main window, so
    // init and cleanup have to bring the shared state back between them.
    void initTestCase() { testing::startProgram(); }

    void init() {
        // No document is open (cleanup closed them): numbering starts again from 1.
        app().restartDocuments();
        // Each test starts with the main window active, so that a document coming to the front
        // afterwards is a real change of window.
        activate(&WinMain::instance());
    }

    void cleanup() {
        for (WinDoc* doc : documents())
            doc->Close();
        // Deferred deletions normally wait for the event loop to get control back. Sending them
        // here makes closed windows go before the next test. The count of 0 then shows that no
        // close left its menu entry behind, which the restart of the numbering in init relies on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(app().documentEntryCount(), qint16(0));
    }

    // Creates one document by each of the three ways and expects the numbers 1, 2 and 3 in a row.
    // A counter kept separately by any of them would repeat a title.
    void buttonMenuItemAndShortcutShareOneCounter() {
        WinMain& main = WinMain::instance();
        main.findChild<QPushButton*>("PushButtCreerNouvFdoc")->click();
        QVERIFY(document(docTitle(1)));
        // The new document has taken the front, so the main window is activated again before the
        // next command is given there.
        activate(&main);
        menu::FichNouvDoc()->action()->trigger();
        QVERIFY(document(docTitle(2)));
        activate(&main);
        // A shortcut fires only while its action is enabled, so the menu items are brought up to
        // date before the key is sent.
        app().EnableMenuItems();
        QTest::keyClick(&main, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(document(docTitle(3)));
        // QCOMPARE wants the same type on both sides, hence the explicit quint16 here and the
        // qint16 around entry counts elsewhere.
        QCOMPARE(app().lastDocumentNumber(), quint16(3));
        QCOMPARE(windowMenuTexts(), QStringList({Localization::Menu_WinMain(), docTitle(1),
                                                 docTitle(2), docTitle(3)}));
    }

    void newDocumentShowsTheCatalogueTextAndComesToTheFront() {
        app().CreerNouvFdoc();
        WinDoc* doc = document(docTitle(1));
        QVERIFY(doc);
        QCOMPARE(doc->TextArea1->toPlainText(), Localization::TxtAr_WinDoc());
        QVERIFY(!doc->TextArea1->isReadOnly());
        QCOMPARE(doc->PushButton1->text(), Localization::Btn_Fermer());
        // The window is created at once but comes to the front later. The check mark is compared
        // only after this wait, because it moves with the activation.
        QTRY_VERIFY(testing::isFrontWindow(doc));
        QCOMPARE(checkedEntries(), QStringList{docTitle(1)});
    }

    void documentWindowResizesKeepingItsMargins() {
        app().CreerNouvFdoc();
        WinDoc* doc = document(docTitle(1));
        QCOMPARE(QSize(doc->Width(), doc->Height()), QSize(608, 740));
        QVERIFY(!(doc->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(doc->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(doc->windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(doc->content()->minimumSize(), QSize(64, 64));
        // In the 608 by 740 content the text area keeps 20 at the left, top and right (608 - 20 -
        // 568) and 62 below (740 - 20 - 658). The button keeps 20 at the right and at the bottom.
        QCOMPARE(doc->placedRect(doc->TextArea1), QRect(20, 20, 568, 658));
        QCOMPARE(doc->placedRect(doc->PushButton1), QRect(508, 700, 80, 20));
        doc->setContentSize(800, 900);
        QTRY_COMPARE(doc->content()->size(), QSize(800, 900));
        // The content grew by 192 by 160. The text area takes up the growth, 568 + 192 = 760 and
        // 658 + 160 = 818, while the button keeps its size and moves by it, to 508 + 192 = 700 and
        // 700 + 160 = 860.
        QCOMPARE(doc->placedRect(doc->TextArea1), QRect(20, 20, 760, 818));
        QCOMPARE(doc->placedRect(doc->PushButton1), QRect(700, 860, 80, 20));
    }

    // The next number follows the last one given, not the number of open windows: with 1 and 2
    // created and 2 closed, the next document is 3.
    void closingDoesNotFreeANumber() {
        app().CreerNouvFdoc();
        app().CreerNouvFdoc();
        document(docTitle(2))->Close();
        app().CreerNouvFdoc();
        QVERIFY(document(docTitle(3)));
        QVERIFY(!document(docTitle(2)));
    }

    void numbersWrapAfter65535() {
        // Moves the counter on without opening windows. The three real documents then get 65535, 0
        // (65536 does not fit in 16 bits) and 1, so 0 is an ordinary document number after a wrap.
        testing::newDocumentsWithoutWindows(65534);
        QCOMPARE(app().lastDocumentNumber(), quint16(65534));
        for (int i = 0; i < 3; ++i)
            app().CreerNouvFdoc();
        QCOMPARE(windowMenuTexts(), QStringList({Localization::Menu_WinMain(), docTitle(65535),
                                                 docTitle(0), docTitle(1)}));
    }

    void closingTheMiddleDocumentLeavesItsNeighbours() {
        for (int i = 0; i < 3; ++i)
            app().CreerNouvFdoc();
        document(docTitle(2))->PushButton1->click();
        QCOMPARE(windowMenuTexts(),
                 QStringList({Localization::Menu_WinMain(), docTitle(1), docTitle(3)}));
        QCOMPARE(app().documentEntryCount(), qint16(2));
        // An entry's Index is not its position in the menu. After the close, document 3 stands at
        // position 2 but still answers to Index 3, and Index 2 stays a gap that looks up as null.
        QCOMPARE(menu::MenuFprin(1)->Text(), docTitle(1));
        QCOMPARE(menu::MenuFprin(2), nullptr);
        QCOMPARE(menu::MenuFprin(3)->Text(), docTitle(3));
    }

    void checkMarkFollowsTheWindowThatCameToTheFront() {
        app().CreerNouvFdoc();
        app().CreerNouvFdoc();
        WinDoc* first = document(docTitle(1));
        activate(first);
        QCOMPARE(checkedEntries(), QStringList{docTitle(1)});
        QVERIFY(testing::isFrontWindow(first));
        activate(&WinMain::instance());
        QCOMPARE(checkedEntries(), QStringList{Localization::Menu_WinMain()});
        QVERIFY(testing::isFrontWindow(&WinMain::instance()));
        activate(document(docTitle(2)));
        QCOMPARE(checkedEntries(), QStringList{docTitle(2)});
    }

    void secondActivateInARowChangesNothing() {
        app().CreerNouvFdoc();
        WinDoc* doc = document(docTitle(1));
        // The window must already be recorded as the front one. Otherwise the event sent below
        // would count as its first activation and rightly move the mark.
        QTRY_VERIFY(testing::isFrontWindow(doc));
        // Were the mark moved again, the entry would be checked anew.
        menu::MenuFprin(1)->setChecked(false);
        QEvent activation(QEvent::WindowActivate);
        // sendEvent delivers straight to the window and returns when it has been handled, so the
        // result can be checked without waiting.
        QApplication::sendEvent(doc, &activation);
        QVERIFY(!menu::MenuFprin(1)->Checked());
    }

    void choosingEntryZeroBringsTheMainWindowForward() {
        app().CreerNouvFdoc();
        QTRY_COMPARE(QApplication::activeWindow(), document(docTitle(1)));
        menu::MenuFprin(0)->action()->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), &WinMain::instance());
        QCOMPARE(checkedEntries(), QStringList{Localization::Menu_WinMain()});
    }

    void choosingAnEntryAsksForAttentionOnlyWhereActivationIsRefused_data() {
        QTest::addColumn<bool>("refused");
        QTest::newRow("activated") << false;
        // A window system that turns the request down, as a window that takes no focus does.
        QTest::newRow("refused") << true;
    }

    void choosingAnEntryAsksForAttentionOnlyWhereActivationIsRefused() {
        QFETCH(bool, refused);
        app().CreerNouvFdoc();
        QTRY_COMPARE(QApplication::activeWindow(), document(docTitle(1)));
        WinMain& main = WinMain::instance();
        if (refused) {
            // With this flag on the native window, the activation request is turned down and Qt
            // prints a warning. The warning is declared as expected, and the test fails if it does
            // not come.
            main.windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, true);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("WindowDoesNotAcceptFocus"));
        }
        QSignalSpy alerted(&main, &toolkit::Window::activationRefused);
        menu::MenuFprin(0)->action()->trigger();
        // A refusal is reported only after the grace period, so the wait outlasts it by 200 ms.
        // The same wait shows that no signal comes when the activation succeeds.
        QTest::qWait(toolkit::Window::activationGraceMs + 200);
        // The flag is cleared before the comparisons: a failing one leaves the function, and the
        // shared main window would then refuse activation in the tests that follow.
        main.windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
        QCOMPARE(alerted.count(), refused ? 1 : 0);
        QCOMPARE(QApplication::activeWindow() == &main, !refused);
    }

    void choosingADocumentEntryBringsItsWindowForward() {
        app().CreerNouvFdoc();
        app().CreerNouvFdoc();
        QTRY_COMPARE(QApplication::activeWindow(), document(docTitle(2)));
        menu::MenuFprin(1)->action()->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), document(docTitle(1)));
        QCOMPARE(checkedEntries(), QStringList{docTitle(1)});
    }

    void choosingTheFrontWindowsEntryKeepsItsMark_data() {
        QTest::addColumn<int>("front"); // 0: the main window, n: document n
        QTest::newRow("main window") << 0;
        QTest::newRow("document") << 2;
    }

    void choosingTheFrontWindowsEntryKeepsItsMark() {
        QFETCH(int, front);
        app().CreerNouvFdoc();
        app().CreerNouvFdoc();
        toolkit::Window* window = front == 0 ? static_cast<toolkit::Window*>(&WinMain::instance())
                                             : document(docTitle(front));
        const QString entry = front == 0 ? Localization::Menu_WinMain() : docTitle(front);
        activate(window);
        QCOMPARE(checkedEntries(), QStringList{entry});
        // Triggering a checkable action toggles it, so choosing the entry of the front window
        // could clear its own mark. The second round makes sure the first left nothing behind that
        // changes the outcome.
        for (int times = 0; times < 2; ++times) {
            menu::MenuFprin(front)->action()->trigger();
            QCoreApplication::processEvents();
            QCOMPARE(checkedEntries(), QStringList{entry});
        }
        // The mark moves on, and the entry it left looks like the others.
        activate(document(docTitle(1)));
        QCOMPARE(checkedEntries(), QStringList{docTitle(1)});
    }

    void closingTheCheckedDocumentPassesTheMarkToTheNextWindowAtOnce() {
        app().CreerNouvFdoc();
        app().CreerNouvFdoc();
        // These three activations set the order in which the mark is handed back: document 2 is
        // the latest, then document 1, then the main window.
        activate(&WinMain::instance());
        activate(document(docTitle(1)));
        activate(document(docTitle(2)));
        QCOMPARE(checkedEntries(), QStringList{docTitle(2)});
        // Whatever the system activates next (the floating window, say), the mark is not lost.
        document(docTitle(2))->Close();
        // Compared directly after Close, with no event loop turn between, so the mark must have
        // moved within Close itself and not through a later activation.
        QCOMPARE(checkedEntries(), QStringList{docTitle(1)});
        document(docTitle(1))->Close();
        QCOMPARE(checkedEntries(), QStringList{Localization::Menu_WinMain()});
    }

    void duplicateTitlesAfterAWrap() {
        testing::newDocumentsWithoutWindows(4);
        app().CreerNouvFdoc();
        // Once round the 16-bit numbering, back to 4.
        testing::newDocumentsWithoutWindows(65535);
        // The document above took number 5, and 5 + 65535 = 65540, which is 4 in 16 bits. The next
        // document therefore becomes a second number 5 while the first is still open.
        QCOMPARE(app().lastDocumentNumber(), quint16(4));
        app().CreerNouvFdoc();
        QCOMPARE(documents().size(), 2);
        app().CheckWinMenu(docTitle(5));
        // CheckWinMenu goes by title, so both entries that carry it are marked.
        QCOMPARE(checkedEntries(), QStringList({docTitle(5), docTitle(5)}));

        // Either entry shows every window of that title.
        WinDoc* older = documents().at(1);
        // The window list holds the newer document before the older one.
        WinDoc* newer = documents().at(0);
        older->showMinimized();
        newer->showMinimized();
        QTRY_VERIFY(older->isMinimized() && newer->isMinimized());
        menu::MenuFprin(2)->action()->trigger();
        QTRY_VERIFY(!older->isMinimized() && !newer->isMinimized());

        // Removing the title takes out the entry of the lower Index only.
        app().ActuMenuF(docTitle(5), false);
        QCOMPARE(menu::MenuFprin(1), nullptr);
        QCOMPARE(menu::MenuFprin(2)->Text(), docTitle(5));
        // Only the menu entry was removed, and both windows are still open. When cleanup closes
        // them, one entry is left for two closes, and the count must still end at 0.
        QCOMPARE(app().documentEntryCount(), qint16(1));
    }

    void fileCloseClosesTheFrontDocument() {
        app().CreerNouvFdoc();
        WinDoc* doc = document(docTitle(1));
        QTRY_VERIFY(testing::isFrontWindow(doc));
        QCOMPARE(app().FichFermer_Action(), false);
        QVERIFY(!document(docTitle(1)));
        QCOMPARE(windowMenuTexts(), QStringList{Localization::Menu_WinMain()});
        // The window recorded last has gone: Close again does nothing.
        QCOMPARE(app().FichFermer_Action(), false);
        // With the recorded document gone, the second Close must not fall back on the main window,
        // which would bring up the quit question.
        QVERIFY(WinMain::existing());
    }

    void fileCloseOnTheMainWindowAsksBeforeQuitting() {
        QTRY_VERIFY(testing::isFrontWindow(&WinMain::instance()));
        const int beeps = app().beepCount();
        QString question;
        // Prepared before the trigger, because the trigger does not return until the question is
        // answered. The callback runs while the box is up, keeps its text, and then arranges for
        // the refusing button to be pressed.
        testing::whenModalShows([&](QWidget* modal) {
            question = qobject_cast<QMessageBox*>(modal)->text();
            testing::pressWhenModalShows(Localization::Btn_NePasQuitter());
        });
        menu::FichFermer()->action()->trigger();
        QCOMPARE(question, Localization::Txt_Quit());
        QCOMPARE(app().beepCount(), beeps + 1);
        QVERIFY(WinMain::existing());
    }

    // Each handler does its work and answers False, so that the menu event is not taken as
    // handled for good.
    void everyHandlerActsAndAnswersFalse() {
        QCOMPARE(app().FichNouvDoc_Action(), false);
        QCOMPARE(documents().size(), 1);
        WinDoc* doc = document(docTitle(1));
        QTRY_COMPARE(QApplication::activeWindow(), doc);

        QCOMPARE(app().MenuFprin_Action(0), false);
        QTRY_COMPARE(QApplication::activeWindow(), &WinMain::instance());
        QCOMPARE(app().MenuFprin_Action(1), false);
        QTRY_COMPARE(QApplication::activeWindow(), doc);
        // An Index no entry holds shows nothing.
        QCOMPARE(app().MenuFprin_Action(99), false);
        // Compared without waiting: the unknown Index must leave the document in front.
        QCOMPARE(QApplication::activeWindow(), doc);

        QTRY_VERIFY(testing::isFrontWindow(doc));
        QCOMPARE(app().FichFermer_Action(), false);
        QVERIFY(!document(docTitle(1)));
        // On the main window Close asks first; refused, the window stays.
        activate(&WinMain::instance());
        testing::pressWhenModalShows(Localization::Btn_NePasQuitter());
        QCOMPARE(app().FichFermer_Action(), false);
        QVERIFY(WinMain::existing());
    }

    void askingBeyondTheMenuLimitOnlyBeeps() {
        // The whole numbering round to 0, with 32767 entries counted but none listed, as when
        // entries go from the menu without the App's knowing.
        testing::newDocumentsWithoutWindows(65536 - 32767);
        testing::newDocumentsWithoutWindows(32767, true);
        // Closing the items directly takes them out of the menu but leaves the App's count alone,
        // which is how the count can be full while the menu lists only the main window.
        for (qint16 i = 32767; i >= 1; --i)
            menu::MenuFprin(i)->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(app().documentEntryCount(), qint16(32767));
        QCOMPARE(app().lastDocumentNumber(), quint16(0));
        const int beeps = app().beepCount();
        const int windows = app().WindowCount();
        app().CreerNouvFdoc();
        // A refused request costs one beep and nothing else: no window is added and no number is
        // used up.
        QCOMPARE(app().beepCount(), beeps + 1);
        QCOMPARE(app().WindowCount(), windows);
        QCOMPARE(app().lastDocumentNumber(), quint16(0));
        QCOMPARE(windowMenuTexts(), QStringList{Localization::Menu_WinMain()});
        // The walks still end with the bound at its limit.
        app().EnableMenuItems();
        // The bound equals the largest qint16, so an index of that type could never step past it.
        // Returning from these calls is itself part of what is tested.
        app().CheckWinMenu(Localization::Menu_WinMain());
        QVERIFY(menu::MenuFprin(0)->Checked());
        // Resets the entry count, which no closing window would bring down here. Without it the
        // check for 0 in cleanup would fail.
        app().restartDocuments();
    }
};

QTEST_MAIN(DocumentsTest)
#include "tst_documents.moc"
