// Handing a parent window's keys to the popup attached to it, as the drawer takes them on
// Wayland. The platform does not matter to the hand-over: it runs here offscreen.

#include "toolkit/frames/popupkeys.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>

using namespace vitrine::toolkit;

namespace {

// A window with a line edit, and a popup of it with another.
struct Windows {
    Windows()
        : parent(std::make_unique<QWidget>())
        , inParent(new QLineEdit(parent.get())) {
        parent->setGeometry(100, 100, 300, 200);
        popup = new QWidget(parent.get(), Qt::ToolTip | Qt::FramelessWindowHint);
        popup->setGeometry(100, 300, 300, 80);
        inPopup = new QLineEdit(popup);
        inPopup->setGeometry(10, 10, 200, 24);
        keys = new PopupKeys(popup);
        parent->show();
        popup->show();
        inParent->setFocus();
        keys->attachTo(parent.get());
    }

    // Typing as the display server delivers it: to the parent's window, which has the keyboard.
    void type(const char* text) const {
        for (; *text; ++text)
            QTest::keyClick(parent->windowHandle(), *text);
    }
    void clickPopup() const {
        QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    }
    void clickParent() const {
        QTest::mouseClick(parent->windowHandle(), Qt::LeftButton, {}, QPoint(250, 150));
    }

    std::unique_ptr<QWidget> parent;
    QLineEdit* inParent;
    QWidget* popup = nullptr;
    QLineEdit* inPopup = nullptr;
    PopupKeys* keys = nullptr;
};

} // namespace

class PopupKeysTest : public QObject {
    Q_OBJECT

private slots:
    void keysGoToThePopupFromAClickInItUntilAClickInTheParent() {
        Windows windows;
        QVERIFY(QTest::qWaitForWindowExposed(windows.parent.get()));
        windows.type("a");
        QCOMPARE(windows.inParent->text(), QStringLiteral("a"));
        QVERIFY(!windows.keys->holdsKeys());

        windows.clickPopup();
        QVERIFY(windows.keys->holdsKeys());
        windows.type("bc");
        QCOMPARE(windows.inPopup->text(), QStringLiteral("bc"));
        QCOMPARE(windows.inParent->text(), QStringLiteral("a"));

        windows.clickParent();
        QVERIFY(!windows.keys->holdsKeys());
        windows.type("d");
        QCOMPARE(windows.inParent->text(), QStringLiteral("ad"));
        QCOMPARE(windows.inPopup->text(), QStringLiteral("bc"));
    }

    void aHiddenPopupGivesTheKeysBack() {
        Windows windows;
        QVERIFY(QTest::qWaitForWindowExposed(windows.parent.get()));
        windows.clickPopup();
        windows.popup->hide();
        QVERIFY(!windows.keys->holdsKeys());
        windows.type("x");
        QCOMPARE(windows.inParent->text(), QStringLiteral("x"));
        QCOMPARE(windows.inPopup->text(), QString());

        // Shown again, it waits for a click before taking keys.
        windows.popup->show();
        windows.type("y");
        QCOMPARE(windows.inParent->text(), QStringLiteral("xy"));
    }

    void aPopupWithNoFocusedControlTakesTheKeysItself() {
        Windows windows;
        QVERIFY(QTest::qWaitForWindowExposed(windows.parent.get()));
        windows.inPopup->setFocusPolicy(Qt::NoFocus);
        windows.clickPopup();
        QVERIFY(windows.popup->focusWidget() == nullptr);
        windows.type("z");
        // Neither line edit has it: the popup swallowed the key rather than the parent.
        QCOMPARE(windows.inParent->text(), QString());
        QCOMPARE(windows.inPopup->text(), QString());
    }

    void attachingToAnotherParentStopsWatchingTheFirst() {
        Windows windows;
        QVERIFY(QTest::qWaitForWindowExposed(windows.parent.get()));
        windows.clickPopup();
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        windows.keys->attachTo(&other);
        windows.type("k");
        QCOMPARE(windows.inParent->text(), QStringLiteral("k"));
        QCOMPARE(windows.inPopup->text(), QString());
    }
};

QTEST_MAIN(PopupKeysTest)
#include "tst_popupkeys.moc"
