// The scroll bar repaints when what it shows changes, and only then.

#include "toolkit/listbox/quietscrollbar.h"

#include "toolkit/core/readerevents.h"
#include "toolkit/listbox/listbox.h"

#include <QAccessible>
#include <QEvent>
#include <QTest>
#include <vector>

using vitrine::toolkit::Listbox;
using vitrine::toolkit::QuietScrollBar;

namespace {

// The value changes the bar tells readers itself, with its value as readers read it then.
std::vector<int> told;

void recordValueNews(QAccessibleEvent* event) {
    if (event->type() != QAccessible::ValueChanged ||
        !qobject_cast<QuietScrollBar*>(event->object()))
        return;
    QAccessibleInterface* bar = event->accessibleInterface();
    QAccessibleValueInterface* value = bar ? bar->valueInterface() : nullptr;
    told.push_back(value ? value->currentValue().toInt() : -1);
}

class ReaderListening {
public:
    ReaderListening() {
        told.clear();
        m_previous = vitrine::toolkit::installReaderEventRecorder(recordValueNews);
    }
    ~ReaderListening() { vitrine::toolkit::installReaderEventRecorder(m_previous); }

private:
    QAccessible::UpdateHandler m_previous = nullptr;
};

// Whether the bar has a value for readers at each change of value, in the middle of it: where
// QAbstractSlider tells the change, and Qt's AT-SPI bridge passes it on only from an object
// that has one.
class ValueSeenDuringChanges {
public:
    explicit ValueSeenDuringChanges(QScrollBar* bar) {
        QObject::connect(bar, &QScrollBar::valueChanged, &m_context, [this, bar] {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bar);
            seen.push_back(accessible && accessible->valueInterface());
        });
    }
    std::vector<bool> seen;

private:
    QObject m_context;
};

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

class QuietScrollBarTest : public QObject {
    Q_OBJECT

private slots:
    void repaintsOnlyWhenTheHandleOrAnEndChanges() {
        QuietScrollBar bar(Qt::Vertical);
        bar.resize(15, 300);
        bar.setRange(0, 60000);
        bar.setValue(60000);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        PaintCounter counter;
        bar.installEventFilter(&counter);
        QCoreApplication::processEvents();
        counter.paints = 0;

        // One more row and a scroll to it: the handle moves by far less than a pixel.
        bar.setMaximum(60001);
        bar.setValue(60001);
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, 0);

        // Leaving the end is shown (styles grey the arrow at an end).
        bar.setValue(59990);
        QTRY_VERIFY(counter.paints > 0);

        // A move the handle shows is painted too.
        counter.paints = 0;
        bar.setValue(0);
        QTRY_VERIFY(counter.paints > 0);
    }

    void aRangeThatShrinksTheHandleRepaints() {
        QuietScrollBar bar(Qt::Vertical);
        bar.resize(15, 300);
        bar.setPageStep(20);
        bar.setRange(0, 10);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        PaintCounter counter;
        bar.installEventFilter(&counter);
        QCoreApplication::processEvents();
        counter.paints = 0;
        bar.setMaximum(200);
        QTRY_VERIFY(counter.paints > 0);
    }

    // Moved by the program every few milliseconds, the bar tells readers its value at once,
    // then once more a moment later with where it ended; a user's move is told at once.
    void theProgramsMovesAreToldCalmly() {
        ReaderListening reader;
        QuietScrollBar bar(Qt::Vertical);
        bar.setRange(0, 100000);
        ValueSeenDuringChanges changes(&bar);
        for (int value = 1; value <= 200; ++value)
            bar.setValueCalmly(value);
        QCOMPARE(told, std::vector<int>{1});
        // The slider's own news of each move found no value to pass on.
        QCOMPARE(changes.seen, std::vector<bool>(200, false));
        // Its value stays readable meanwhile.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&bar);
        QVERIFY(accessible && accessible->valueInterface());
        QCOMPARE(accessible->role(), QAccessible::ScrollBar);
        QCOMPARE(accessible->valueInterface()->currentValue().toInt(), 200);
        QCOMPARE(accessible->valueInterface()->maximumValue().toInt(), 100000);

        QTRY_COMPARE_WITH_TIMEOUT(told, (std::vector<int>{1, 200}),
                                  3 * QuietScrollBar::valueNewsInterval);
        // A user's move: the slider's news goes out with the value, as for any scroll bar.
        bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(bar.value(), 201);
        QCOMPARE(changes.seen.back(), true);
        // Setting the value where it is tells nothing.
        bar.setValueCalmly(201);
        QCOMPARE(told.size(), std::size_t(2));
    }

    // A list following its newest row, a row every few milliseconds, moves its bar calmly.
    void aListFollowingItsNewestRowTellsItsBarCalmly() {
        ReaderListening reader;
        Listbox list;
        list.resize(300, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        ValueSeenDuringChanges changes(list.verticalScrollBar());
        for (int row = 0; row < 300; ++row) {
            list.AddRow(QString::number(row + 1));
            list.setScrollPosition(row + 1);
        }
        QVERIFY(list.ScrollPosition() > 250);
        QVERIFY(!changes.seen.empty());
        QCOMPARE(changes.seen, std::vector<bool>(changes.seen.size(), false));
        QCOMPARE(told.size(), std::size_t(1));
        QTRY_COMPARE_WITH_TIMEOUT(told.back(), list.ScrollPosition(),
                                  3 * QuietScrollBar::valueNewsInterval);
    }
};

QTEST_MAIN(QuietScrollBarTest)
#include "tst_quietscrollbar.moc"
