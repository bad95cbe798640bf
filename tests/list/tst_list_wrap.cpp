// The filling thread at the list's limit: after the 65,536th row the list empties and filling
// starts again from row 1. The real body runs with no pause between rows, so the 65,536 passes
// take seconds instead of an hour; its own process, because the thread starts only once.

#include "testsupport.h"
#include "toolkit/listbox/listbox.h"
#include "toolkit/thread/task.h"
#include "toolkit/thread/thread.h"
#include "windows/main/WinMain.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>

using namespace vitrine;
using toolkit::Listbox;

namespace {

bool column1Ascending(const Listbox& list) {
    for (int r = 1; r < list.RowCount(); ++r) {
        if (list.Cell(r - 1, 1).toInt() > list.Cell(r, 1).toInt())
            return false;
    }
    return true;
}

} // namespace

class TestListWrap : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::startProgram(); }
    void after65536RowsTheListEmptiesAndStartsAgainFromOne();
};

void TestListWrap::after65536RowsTheListEmptiesAndStartsAgainFromOne() {
    WinMain& w = *WinMain::existing();
    Listbox& list = *w.findChild<toolkit::Listbox*>("Listbox1");
    auto* thread = w.findChild<toolkit::Thread*>("ThreadRemplListe");
    thread->setRunHandler([&w] { return w.fillTask(0); });
    // Without a pause a body runs many passes in one time slice; give way at every Yield, so
    // that the full list is seen between two turns of the event loop.
    thread->setTimeSlice(std::chrono::microseconds(0));
    // Painting 65,536 scrolled views is not what this test is about, and would take minutes.
    list.hide();
    QTest::mouseClick(w.findChild<QPushButton*>("PushButtonRemplListe"), Qt::LeftButton);

    int most = 0;
    const auto fullListWithLastRowWritten = [&] {
        most = std::max(most, list.RowCount());
        return list.RowCount() == 65536 && list.Cell(65535, 2).size() == 10;
    };
    QVERIFY2(testing::runUntil(fullListWithLastRowWritten, 90000),
             qPrintable(QString::number(most)));
    QCOMPARE(most, 65536);
    QCOMPARE(list.Cell(65535, 0), QStringLiteral("65536"));

    list.show();
    // The full list, sorted through the window's own handler: 1,001 values, ties everywhere.
    QHeaderView* header = list.headingView();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      {header->sectionViewportPosition(1) + 5, header->height() / 2});
    QVERIFY(column1Ascending(list));
    QCOMPARE(list.RowCount(), 65536);

    QVERIFY(testing::runUntil([&] { return list.RowCount() == 0; }, 5000));
    QVERIFY(testing::runUntil([&] { return list.RowCount() > 0; }, 5000));
    QCOMPARE(list.Cell(0, 0), QStringLiteral("1"));
    QVERIFY(testing::runUntil([&] { return list.RowCount() == 2; }, 5000));
    QCOMPARE(list.Cell(1, 0), QStringLiteral("2"));
    QCOMPARE(list.Cell(0, 2).size(), 10);
}

QTEST_MAIN(TestListWrap)
#include "tst_list_wrap.moc"
