// Secondary windows opened and closed many times: each cycle leaves the program as it found it.
// Under the sanitizer build, LeakSanitizer checks at exit that nothing of them was left behind.

#include "app/App.h"
#include "app/MenuBar1.h"
#include "cycles.h"
#include "testsupport.h"
#include "toolkit/frames/edgeslide.h"
#include "windows/main/WinMain.h"

#include <QApplication>
#include <QTest>

using namespace vitrine;

namespace {
enum class Kind { Document, Sheet, Drawer, Floating };

bool cycle(Kind kind) {
    switch (kind) {
    case Kind::Document:
        return testing::cycles::documentOpenedAndClosed();
    case Kind::Sheet:
        return testing::cycles::sheetOpenedAndAnswered(true);
    case Kind::Drawer:
        return testing::cycles::drawerOutAndIn(true);
    case Kind::Floating:
        return testing::cycles::floatingWindowOpenedAndClosed();
    }
    return false;
}

int visibleTopLevels() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += widget->isVisible() ? 1 : 0;
    return count;
}
} // namespace

class CyclesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::startProgram(); }

    void cleanup() { toolkit::EdgeSlide::setAnimationsEnabled(false); }

    void everyCycleLeavesTheProgramAsItFoundIt_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("cycles");
        QTest::addColumn<bool>("slides");
        QTest::newRow("documents") << Kind::Document << 500 << false;
        QTest::newRow("sheets") << Kind::Sheet << 100 << false;
        QTest::newRow("drawer") << Kind::Drawer << 100 << false;
        QTest::newRow("floating windows") << Kind::Floating << 100 << false;
        // The slides make pictures of the windows on their way in: those must go too.
        QTest::newRow("sheets sliding") << Kind::Sheet << 10 << true;
        QTest::newRow("drawer sliding") << Kind::Drawer << 10 << true;
    }

    void everyCycleLeavesTheProgramAsItFoundIt() {
        QFETCH(Kind, kind);
        QFETCH(int, cycles);
        QFETCH(bool, slides);
        toolkit::EdgeSlide::setAnimationsEnabled(slides);
        App& app = App::instance();
        // A first cycle makes what lasts (the drawer, between uses hidden).
        QVERIFY(cycle(kind));
        const int windows = app.WindowCount();
        const int shown = visibleTopLevels();
        const int widgets = QApplication::allWidgets().size();
        const int windowMenuEntries =
            MenuBar1::instance().lookup(QStringLiteral("MenuWin"))->Count();

        for (int i = 0; i < cycles; ++i) {
            if (!cycle(kind))
                QFAIL(qPrintable(QStringLiteral("cycle %1 did not come back").arg(i + 1)));
        }
        QCOMPARE(app.WindowCount(), windows);
        QCOMPARE(visibleTopLevels(), shown);
        QCOMPARE(QApplication::allWidgets().size(), widgets);
        QCOMPARE(MenuBar1::instance().lookup(QStringLiteral("MenuWin"))->Count(),
                 windowMenuEntries);
        QVERIFY(app.menusAvailable());
    }
};

QTEST_MAIN(CyclesTest)
#include "tst_cycles.moc"
