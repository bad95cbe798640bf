// The scroll bar repaints when what it shows changes, and only then.

#include "toolkit/listbox/quietscrollbar.h"

#include <QEvent>
#include <QTest>

using vitrine::toolkit::QuietScrollBar;

namespace {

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
};

QTEST_MAIN(QuietScrollBarTest)
#include "tst_quietscrollbar.moc"
