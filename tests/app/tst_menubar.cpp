// The menu bar as users see it, and the rule that enables its commands.

#include "app/App.h"
#include "app/MenuBar1.h"
#include "common/Localization.h"
#include "testsupport.h"
#include "toolkit/core/menubar.h"
#include "windows/main/WinMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>
#include <functional>

using namespace vitrine;

// A caption as a menu shows it, without the marks of its access key.
QString shownCaption(const QAction* action) {
    // Each ampersand that has a character after it is skipped and that character is taken as it
    // is. So &Fichier gives Fichier, and A && &B gives A & B, the doubled ampersand leaving one.
    // An ampersand at the very end is kept.
    QString caption;
    const QString text = action->text();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        caption += text.at(i);
    }
    return caption;
}

// All tests share one running program and its one menu bar, so what a test opens or withdraws has
// to be undone in cleanup. Tests that need a document's number work it out from lastDocumentNumber
// and do not assume that counting starts at 1.
class MenuBarTest : public QObject {
    Q_OBJECT

    App& app() { return App::instance(); }

    static void closeAllDocuments() {
        // Counts down because closing a window can shorten the list: going up, the next window
        // would move into the place just left and be passed over.
        for (int i = App::instance().WindowCount() - 1; i >= 0; --i) {
            toolkit::Window* window = App::instance().Window(i);
            if (window && window != WinMain::existing())
                window->Close();
        }
        // Windows that delete themselves on close do so through a deferred event. Sending those
        // events now makes sure the windows are gone before the next test starts, without waiting
        // for an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase() { testing::startProgram(); }
    // Runs after each test function and each data row, so every one starts with no document open
    // and the commands available.
    void cleanup() {
        closeAllDocuments();
        app().setMenusAvailable(true);
    }

    void menusStandInOrderWithTheirCaptions() {
        // Name is the fixed identifier that Child and lookup search by, while Text is the caption
        // the user reads.
        MenuBar1& bar = MenuBar1::instance();
        QCOMPARE(bar.Count(), 3);
        QCOMPARE(bar.Item(0)->Name(), QStringLiteral("FileMenu"));
        QCOMPARE(bar.Item(0)->Text(), QStringLiteral("Fichier"));
        QCOMPARE(bar.Item(1)->Name(), QStringLiteral("EditMenu"));
        QCOMPARE(bar.Item(1)->Text(), QStringLiteral("Édition"));
        QCOMPARE(bar.Item(2)->Name(), QStringLiteral("MenuWin"));
        QCOMPARE(bar.Item(2)->Text(), QStringLiteral("Fenêtre"));
    }

    void itemsStandInOrderWithCaptionAndShortcut_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("autoEnable");
        // An empty sequence, which is what an item without a shortcut reports.
        const QKeySequence none;
        // On macOS Qt reads Qt::CTRL as the Command key, so the same table holds there too.
        auto cmd = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
        QTest::newRow("new") << "FileMenu" << 0 << "FichNouvDoc"
                             << "Nouveau document" << cmd(Qt::Key_N) << false;
        QTest::newRow("close") << "FileMenu" << 1 << "FichFermer"
                               << "Fermer" << cmd(Qt::Key_W) << false;
        QTest::newRow("prefs") << "FileMenu" << 2 << "FichierPrefs"
                               << "Préférences…" << none << false;
        QTest::newRow("quit") << "FileMenu" << 3 << "FichierQuitter"
                              << "Quitter" << cmd(Qt::Key_Q) << false;
        QTest::newRow("cut") << "EditMenu" << 0 << "EditCut"
                             << "Couper" << cmd(Qt::Key_X) << true;
        QTest::newRow("copy") << "EditMenu" << 1 << "EditCopy"
                              << "Copier" << cmd(Qt::Key_C) << true;
        QTest::newRow("paste") << "EditMenu" << 2 << "EditPaste"
                               << "Coller" << cmd(Qt::Key_V) << true;
        QTest::newRow("clear") << "EditMenu" << 3 << "EditClear"
                               << "Effacer" << none << true;
        // The separator is an item like the others and takes position 4, which puts Select All at
        // 5.
        QTest::newRow("separator") << "EditMenu" << 4 << "UntitledMenu0"
                                   << "-" << none << true;
        QTest::newRow("select all") << "EditMenu" << 5 << "EditSelectAll"
                                    << "Tout sélectionner" << cmd(Qt::Key_A) << true;
        // With no document open, the Window menu holds just this entry.
        QTest::newRow("main window entry") << "MenuWin" << 0 << "MenuFprin"
                                           << "Fenêtre principale" << none << false;
    }

    void itemsStandInOrderWithCaptionAndShortcut() {
        QFETCH(QString, menu);
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, autoEnable);
        toolkit::MenuItem* item = MenuBar1::instance().Child(menu)->Item(position);
        QVERIFY(item);
        QCOMPARE(item->Name(), name);
        QCOMPARE(item->Text(), caption);
        QCOMPARE(item->KeyboardShortcut(), shortcut);
        QCOMPARE(item->AutoEnable(), autoEnable);
        // None of the listed items opens a submenu.
        QCOMPARE(item->action()->menu<QMenu*>(), nullptr);
        // Finding an item by name must give the same object as finding it by position. A MenuFprin
        // made later bears the same name as the main window's entry, so that row needs a Window
        // menu without further entries.
        QCOMPARE(MenuBar1::instance().lookup(name), item);
    }

    void separatorIsALineThatCannotBeChosen() {
        toolkit::MenuItem* separator = MenuBar1::instance().lookup(QStringLiteral("UntitledMenu0"));
        QVERIFY(separator->isSeparator());
        // The separator's AutoEnable is true, as the table above shows, so the enabling pass is
        // run first to prove that it still leaves the line disabled.
        app().EnableMenuItems();
        QVERIFY(!separator->Enabled());
    }

    void quitAndPreferencesCarryTheirPlatformRoles() {
        // On macOS these roles let Qt move the two items to the application menu.
        QCOMPARE(menu::FichierQuitter()->action()->menuRole(), QAction::QuitRole);
        QCOMPARE(MenuBar1::instance().lookup(QStringLiteral("FichierPrefs"))->action()->menuRole(),
                 QAction::PreferencesRole);
        // NoRole keeps Qt from choosing a role by the wording of the caption, so an ordinary
        // command stays in its own menu.
        QCOMPARE(menu::FichNouvDoc()->action()->menuRole(), QAction::NoRole);
    }

    void everyWindowShowsTheSameActions() {
        MenuBar1& bar = MenuBar1::instance();
        QCOMPARE(app().menuBar(), &bar);
        app().CreerNouvFdoc();
        toolkit::Window* document = nullptr;
        // Cleanup leaves no document behind, so the one window that is not the main one is the
        // document just made.
        for (int i = 0; i < app().WindowCount(); ++i) {
            if (app().Window(i) != WinMain::existing())
                document = app().Window(i);
        }
        QVERIFY(document);
        const QList<QAction*> mainActions = WinMain::instance().menuBar()->actions();
        // The lists hold pointers, so equality means the very same actions and not copies with
        // equal captions. A change to one action therefore shows in both windows.
        QCOMPARE(document->menuBar()->actions(), mainActions);
        QCOMPARE(mainActions.size(), 3);
        QCOMPARE(mainActions.at(0), bar.Item(0)->action());
        // Both bars open the one Window menu, which lists the new document.
        QMenu* windowMenu = mainActions.at(2)->menu();
        QVERIFY(windowMenu);
        QCOMPARE(document->menuBar()->actions().at(2)->menu(), windowMenu);
        // The main window's entry and the new document's.
        QCOMPARE(windowMenu->actions().size(), 2);
        QCOMPARE(shownCaption(windowMenu->actions().at(1)), document->Title());
        // The entry's own caption is the title itself, without its access key.
        QCOMPARE(bar.Child(QStringLiteral("MenuWin"))->Item(1)->Text(), document->Title());
    }

    // The letter chosen for a caption: word starts first, never one taken, an ampersand of the
    // caption kept as such.
    void accessKeyIsAFreeLetterOfTheCaption_data() {
        QTest::addColumn<QString>("caption");
        // The letters already in use, in lower case and written one after the other; the test
        // turns them into a set.
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first letter") << "Fichier"
                                      << ""
                                      << "&Fichier";
        // The first word's T is in use, so the start of the second word is next: s.
        QTest::newRow("next word start") << "Tout sélectionner"
                                         << "t"
                                         << "Tout &sélectionner";
        // There is no second word to turn to, so the search goes on inside the first and finds o.
        QTest::newRow("any letter") << "Couper"
                                    << "c"
                                    << "C&ouper";
        // A lower-case c in the set also rules out the capital C. With o gone as well, the first l
        // is marked.
        QTest::newRow("case folded") << "Coller"
                                     << "co"
                                     << "Co&ller";
        QTest::newRow("accented") << "Édition"
                                  << ""
                                  << "&Édition";
        // The caption's own ampersand is doubled so that the menu draws it, and the mark goes
        // before B because a is in use.
        QTest::newRow("ampersand kept") << "A & B"
                                        << "a"
                                        << "A && &B";
        // When no letter is left the caption comes back without a mark, which accessKey reports as
        // a null character.
        QTest::newRow("nothing free") << "Ok"
                                      << "ok"
                                      << "Ok";
        QTest::newRow("no letter") << "…"
                                   << ""
                                   << "…";
    }
    void accessKeyIsAFreeLetterOfTheCaption() {
        QFETCH(QString, caption);
        QFETCH(QString, taken);
        QFETCH(QString, shown);
        QSet<QChar> takenKeys;
        for (QChar c : taken)
            takenKeys.insert(c);
        QCOMPARE(toolkit::MenuItem::withAccessKey(caption, takenKeys), shown);
    }

    // Every title of the bar and every item of each menu has a letter of its own within its
    // menu, also once documents add entries to the Window menu.
    void accessKeysAreUniqueInEveryMenu() {
        // The two new titles differ only in their numbers, so their entries compete for the same
        // letters.
        app().CreerNouvFdoc();
        app().CreerNouvFdoc();
        // The lambda calls itself for submenus, so it needs a variable whose type is already
        // known, which auto would not give.
        std::function<void(toolkit::MenuItem*)> check = [&](toolkit::MenuItem* menu) {
            // A new map for each call: a letter has to be unique within its own menu, but another
            // menu may use it again.
            QMap<QChar, QString> owners;
            for (int i = 0; i < menu->Count(); ++i) {
                toolkit::MenuItem* item = menu->Item(i);
                if (item->isSeparator())
                    continue;
                const QString shown = item->action()->text();
                const QChar key = toolkit::MenuItem::accessKey(shown);
                // In here a failed check leaves only this call of the lambda. The failure is still
                // recorded, and the calls around it go on.
                QVERIFY2(!key.isNull(), qPrintable(shown));
                QVERIFY2(!owners.contains(key),
                         qPrintable(owners.value(key) + QStringLiteral(" and ") + shown));
                owners.insert(key, shown);
                // Taking the marks out again must give back the item's caption unchanged.
                QCOMPARE(shownCaption(item->action()), item->Text());
                if (item->Count() > 0)
                    check(item);
            }
        };
        check(&MenuBar1::instance());
    }

    // Entries come and go in the Window menu; the letters stay those given in menu order from
    // the first entry, as if every entry had been given its letter again.
    void accessKeysFollowMenuOrderAfterChanges_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("entries added") << "none";
        QTest::newRow("first document closed") << "close 1";
        QTest::newRow("middle document closed") << "close 6";
        QTest::newRow("last document closed") << "close 12";
        QTest::newRow("middle entry renamed") << "rename 6";
    }
    void accessKeysFollowMenuOrderAfterChanges() {
        QFETCH(QString, change);
        for (int i = 0; i < 12; ++i)
            app().CreerNouvFdoc();
        // The twelve documents just made have the numbers base + 1 to base + 12, however many came
        // before them.
        const int base = app().lastDocumentNumber() - 12;
        // For close 6, mid(6) is 6 and the title is that of document base + 6. Only the close rows
        // use this title; for none the number is 0 and nothing reads it.
        const QString title =
            Localization::Txt_Doc() + QString::number(base + change.mid(6).toInt());
        // Takes the entry out by the same call a closing document makes, while the window itself
        // stays open until cleanup. For the rename, Item(6) is the sixth document's entry, as the
        // main window's stands at 0.
        if (change.startsWith(QLatin1String("close")))
            app().ActuMenuF(title, false);
        else if (change.startsWith(QLatin1String("rename")))
            MenuBar1::instance()
                .Child(QStringLiteral("MenuWin"))
                ->Item(6)
                ->setText(QStringLiteral("1 Zèbre"));

        toolkit::MenuItem* windowMenu = MenuBar1::instance().Child(QStringLiteral("MenuWin"));
        // Hands out the letters again from the first entry on, to compare with what the menu
        // reached by adding, removing and renaming.
        QSet<QChar> taken;
        for (int i = 0; i < windowMenu->Count(); ++i) {
            toolkit::MenuItem* item = windowMenu->Item(i);
            if (item->isSeparator())
                continue;
            const QString expected = toolkit::MenuItem::withAccessKey(item->Text(), taken);
            QCOMPARE(item->action()->text(), expected);
            // An entry that found no free letter has a null key and takes nothing from those after
            // it.
            if (const QChar key = toolkit::MenuItem::accessKey(expected); !key.isNull())
                taken.insert(key);
        }
    }

    // Alt and a title's letter open that menu.
    void altAndTheLetterOpenTheMenu() {
        WinMain& window = WinMain::instance();
        window.Show();
        window.activateWindow();
        // Qt answers Alt shortcuts in the active window only, and a window becomes active some
        // time after it is asked to.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QMenu* file = MenuBar1::instance().Child(QStringLiteral("FileMenu"))->menu();
        QVERIFY(file);
        const QString title =
            MenuBar1::instance().Child(QStringLiteral("FileMenu"))->action()->text();
        // The key sent below is fixed as F, so this makes sure that F is the letter the menu
        // really has.
        QCOMPARE(toolkit::MenuItem::accessKey(title), QLatin1Char('f'));
        QTest::keyClick(window.menuBar(), Qt::Key_F, Qt::AltModifier);
        // The menu may open only once events have been handled, so the check is repeated until it
        // holds or time runs out.
        QTRY_VERIFY(file->isVisible());
        // An open popup takes over keyboard and mouse, so it has to be gone before the next test.
        file->close();
        QTRY_VERIFY(!file->isVisible());
    }

    void enablingRuleFollowsDrapMenu_data() {
        QTest::addColumn<bool>("drapMenu");
        QTest::newRow("commands available") << true;
        QTest::newRow("commands withdrawn") << false;
    }

    void enablingRuleFollowsDrapMenu() {
        QFETCH(bool, drapMenu);
        app().CreerNouvFdoc();
        app().CreerNouvFdoc();
        app().setMenusAvailable(drapMenu);
        // Run by hand because the states are read directly here, without opening a menu.
        app().EnableMenuItems();
        QCOMPARE(menu::FichNouvDoc()->Enabled(), drapMenu);
        QCOMPARE(menu::FichFermer()->Enabled(), drapMenu);
        QCOMPARE(menu::FichierQuitter()->Enabled(), drapMenu);
        // Index 0 is the main window's entry, 1 and 2 are the two documents made above.
        for (int index : {0, 1, 2})
            QCOMPARE(menu::MenuFprin(index)->Enabled(), drapMenu);
        // Preferences stays disabled in both rows, and the menu titles below stay enabled in both,
        // so that the menus can still be opened.
        QVERIFY(!MenuBar1::instance().lookup(QStringLiteral("FichierPrefs"))->Enabled());
        QVERIFY(MenuBar1::instance().lookup(QStringLiteral("FileMenu"))->Enabled());
        QVERIFY(MenuBar1::instance().lookup(QStringLiteral("MenuWin"))->Enabled());
    }

    void enablingWalkPassesOverIndexGaps() {
        app().CreerNouvFdoc();
        app().CreerNouvFdoc();
        app().CreerNouvFdoc();
        // The three documents have the numbers base + 1 to base + 3 and the Indexes 1 to 3, so
        // base + 2 is the one with Index 2.
        const int base = app().lastDocumentNumber() - 3;
        // Closing the middle document leaves Indexes 1 and 3.
        app().ActuMenuF(Localization::Txt_Doc() + QString::number(base + 2), false);
        QVERIFY(!menu::MenuFprin(2));
        QVERIFY(menu::MenuFprin(3));
        // Index 3 must follow the flag both ways. A walk that stopped at the first missing Index
        // would end at 2 and leave the last entry as it was.
        app().setMenusAvailable(false);
        app().EnableMenuItems();
        QVERIFY(!menu::MenuFprin(3)->Enabled());
        app().setMenusAvailable(true);
        app().EnableMenuItems();
        QVERIFY(menu::MenuFprin(1)->Enabled());
        QVERIFY(menu::MenuFprin(3)->Enabled());
    }

    void lookupOfAnIndexNoLiveEntryHoldsYieldsNone() {
        // An Index that no entry has, whether not yet used, negative or far too high, gives null,
        // so callers have to check before they use the result.
        QCOMPARE(menu::MenuFprin(1), nullptr);
        QCOMPARE(menu::MenuFprin(-1), nullptr);
        QCOMPARE(menu::MenuFprin(40000), nullptr);
        QVERIFY(menu::MenuFprin(0));
        app().CreerNouvFdoc();
        QVERIFY(menu::MenuFprin(1));
        // Closing the document frees its Index, and the lookup must not return the entry that had
        // it.
        closeAllDocuments();
        QCOMPARE(menu::MenuFprin(1), nullptr);
    }

    void freshEntryShowsTheMainWindowCaption() {
        auto* entry = new MenuFprin; // owned by the Window menu
        QCOMPARE(entry->Text(), Localization::Menu_WinMain());
        QCOMPARE(entry->Name(), QStringLiteral("MenuFprin"));
        // Index 0 belongs to the main window's entry, so a new one gets a higher number.
        QVERIFY(entry->Index() > 0);
        QCOMPARE(menu::MenuFprin(entry->Index()), entry);
        QCOMPARE(entry->parentItem(), MenuBar1::instance().lookup(QStringLiteral("MenuWin")));
        QCOMPARE(entry->KeyboardShortcut(), QKeySequence());
        // Read before Close, since the entry may not be used after it.
        const int index = entry->Index();
        entry->Close();
        QCOMPARE(menu::MenuFprin(index), nullptr);
    }

    void vokMsgBoxLeavesTheCommandsAvailable() {
        app().setMenusAvailable(false);
        // Starts as true so that the test fails if the box never shows and the function below
        // never runs.
        bool drapMenuWhileUp = true;
        // Has to be set up before VokMsgBox is called, because that call returns only once the box
        // is closed, and it is this function that closes it.
        testing::whenModalShows([&](QWidget* modal) {
            drapMenuWhileUp = App::instance().menusAvailable();
            modal->close();
        });
        app().VokMsgBox(QStringLiteral("Bonjour"));
        // The commands are still withdrawn while the box is up, and available after it although
        // they were not before: the call does not restore the earlier state, it turns them on.
        QVERIFY(!drapMenuWhileUp);
        QVERIFY(app().menusAvailable());
    }

    void editItemsFollowTheFocusedText_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("selected");
        // This column also gives the state expected of Clear, which needs the same as Cut: a
        // selection in a text that can be changed.
        QTest::addColumn<bool>("cut");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<bool>("selectAll");
        QTest::newRow("editable, nothing selected")
            << false << false << false << false << true << true;
        QTest::newRow("editable, selection") << false << true << true << true << true << true;
        // A read-only text can be copied from and selected, but not changed, so Cut, Clear and
        // Paste are off.
        QTest::newRow("read-only, selection") << true << true << false << true << false << true;
    }

    void editItemsFollowTheFocusedText() {
        QFETCH(bool, readOnly);
        QFETCH(bool, selected);
        // Paste depends on the clipboard as well as on the text, so without this the rows that
        // expect it enabled would depend on what was there before.
        QGuiApplication::clipboard()->setText(QStringLiteral("collé"));
        QTextEdit edit;
        edit.setPlainText(QStringLiteral("du texte"));
        edit.setReadOnly(readOnly);
        if (selected)
            edit.selectAll();
        edit.show();
        edit.activateWindow();
        edit.setFocus();
        // The focus may arrive later than it was asked for. The enabling pass looks at the focused
        // text, so it must not run earlier.
        QTRY_COMPARE(QApplication::focusWidget(), &edit);
        app().EnableMenuItems();
        auto enabled = [](const char* name) {
            return MenuBar1::instance().lookup(QLatin1String(name))->Enabled();
        };
        // QTEST compares the value with the named column of the current row.
        QTEST(enabled("EditCut"), "cut");
        QTEST(enabled("EditClear"), "cut");
        QTEST(enabled("EditCopy"), "copy");
        QTEST(enabled("EditPaste"), "paste");
        QTEST(enabled("EditSelectAll"), "selectAll");
    }

    void editCommandsActOnTheFocusedText() {
        QLineEdit edit(QStringLiteral("abc"));
        edit.show();
        edit.activateWindow();
        edit.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), &edit);
        // Triggering a disabled action does nothing, so the states are brought up to date before
        // each command. Here nothing is selected yet, and Select All is what can be used.
        app().EnableMenuItems();
        MenuBar1::instance().lookup(QStringLiteral("EditSelectAll"))->action()->trigger();
        QCOMPARE(edit.selectedText(), QStringLiteral("abc"));
        // Now that abc is selected, this pass enables Cut, which empties the field and puts abc on
        // the clipboard.
        app().EnableMenuItems();
        MenuBar1::instance().lookup(QStringLiteral("EditCut"))->action()->trigger();
        QCOMPARE(edit.text(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
        // Paste depends on the clipboard that Cut has just filled; it brings the field back from
        // empty to abc.
        app().EnableMenuItems();
        MenuBar1::instance().lookup(QStringLiteral("EditPaste"))->action()->trigger();
        QCOMPARE(edit.text(), QStringLiteral("abc"));
    }
};

// Makes the application object the windows and menus need before any test runs.
QTEST_MAIN(MenuBarTest)
#include "tst_menubar.moc"
