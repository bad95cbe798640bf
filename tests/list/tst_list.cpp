// The main window's self-filling list: the button that starts, suspends and resumes the
// filling thread, the rows it writes, and sorting on a click of a heading.
//
// The functions run in order and share one main window. The first ones fill the list through
// its API while the thread has not started yet; from pressesStartSuspendAndResumeTheFilling on,
// the real thread fills it.

#include "common/Localization.h"
#include "testsupport.h"
#include "toolkit/controls/progresswheel.h"
#include "toolkit/listbox/listbox.h"
#include "toolkit/thread/task.h"
#include "toolkit/thread/thread.h"
#include "windows/main/NumberColumns.h"
#include "windows/main/WinMain.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QImage>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>

using namespace vitrine;
using toolkit::Listbox;
using toolkit::Thread;

namespace {

WinMain& win() {
    return *WinMain::existing();
}

Listbox& list() {
    return *win().findChild<toolkit::Listbox*>("Listbox1");
}

QPushButton* fillButton() {
    return win().findChild<QPushButton*>("PushButtonRemplListe");
}

toolkit::ProgressWheel* fillWheel() {
    return win().findChild<toolkit::ProgressWheel*>("ProgressWheelListe");
}

Thread& fillThread() {
    return *win().findChild<Thread*>("ThreadRemplListe");
}

void clickHeading(int column) {
    QHeaderView* header = list().headingView();
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

void pressFillButton() {
    QTest::mouseClick(fillButton(), Qt::LeftButton);
}

// Lets the event loop run for `milliseconds`, for checks that something does NOT happen.
void letEventLoopRun(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    QVERIFY(QTest::qWaitFor([&] { return clock.elapsed() >= milliseconds; }, milliseconds + 1000));
}

void addRow(const QString& c0, const QString& c1, const QString& c2) {
    list().AddRow(c0);
    list().setCell(list().LastIndex(), 1, c1);
    list().setCell(list().LastIndex(), 2, c2);
}

QStringList columnTexts(int column) {
    QStringList texts;
    for (int r = 0; r < list().RowCount(); ++r)
        texts << list().Cell(r, column);
    return texts;
}

bool isFilling(int state) {
    return state == Thread::Running || state == Thread::Waiting || state == Thread::Sleeping;
}

// Collects the regions a widget is asked to paint.
class PaintRecorder : public QObject {
public:
    QRegion region;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// The pixels the window shows for `widget`, from the window's backing store, not re-rendered.
QImage shownPixels(QWidget* widget) {
    QWidget* window = widget->window();
    const QRect rect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return window->screen()
        ->grabWindow(window->winId(), rect.x(), rect.y(), rect.width(), rect.height())
        .toImage();
}

const QRegularExpression& tenLetters() {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z]{10}$"));
    return re;
}

} // namespace

class TestList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::startProgram(); }
    void cleanup();

    void beforeTheFirstPressNothingFills();
    void compareRowsComparesNumberColumnsAsNumbers_data();
    void compareRowsComparesNumberColumnsAsNumbers();
    void headingClicksSortTheRows_data();
    void headingClicksSortTheRows();
    void headersTellTheSortOrderInTheProgramsWords();
    void randomTxtOfZeroIsEmpty();
    void scrollingByARowPaintsOnlyTheRowScrolledIn();
    void pressesStartSuspendAndResumeTheFilling();
    void filledRowsAreWellFormed();
    void newestRowIsBroughtIntoView();
    void rowsStillComeEvery60msAndInputIsAnsweredMeanwhile();
    void sortWhileRandomTxtGivesWayStillFillsTheAppendedRow();
};

void TestList::cleanup() {
    // Back to the sort state the window opens with; rows written through the API go, the
    // thread's rows stay for the next test.
    if (fillThread().State() == Thread::NotRunning)
        list().DeleteAllRows();
    for (int c = 0; c < list().ColumnCount(); ++c)
        list().setColumnSortDirection(c, Listbox::SortAscending);
    list().setHeadingIndex(0);
    list().setSortedColumn(0);
    list().Sort();
}

void TestList::beforeTheFirstPressNothingFills() {
    QCOMPARE(fillButton()->text(), Localization::Btn_RempListe());
    QVERIFY(!fillWheel()->isVisible());
    QCOMPARE(fillThread().State(), int(Thread::NotRunning));
    QCOMPARE(list().RowCount(), 0);
    // Set when the list opened.
    QCOMPARE(list().ColumnAlignment(0), int(Listbox::AlignRight));
    QCOMPARE(list().ColumnAlignment(1), int(Listbox::AlignRight));
    QCOMPARE(list().ColumnAlignment(2), int(Listbox::AlignDefault));
}

void TestList::compareRowsComparesNumberColumnsAsNumbers_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<int>("result");

    QTest::newRow("9 before 10") << 0 << "9"
                                 << "10" << true << -1;
    QTest::newRow("10 after 9") << 0 << "10"
                                << "9" << true << 1;
    QTest::newRow("equal numbers answer -1") << 0 << "65536"
                                             << "65536" << true << -1;
    QTest::newRow("column 1 greater") << 1 << "1000"
                                      << "999" << true << 1;
    QTest::newRow("column 1 smaller") << 1 << "0"
                                      << "537" << true << -1;
    QTest::newRow("column 1 equal") << 1 << "7"
                                    << "7" << true << -1;
    // Column 2 is left to the list's text rule; the result keeps whatever it held.
    QTest::newRow("column 2 declined") << 2 << "b"
                                       << "a" << false << 42;
}

void TestList::compareRowsComparesNumberColumnsAsNumbers() {
    QFETCH(int, column);
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    QFETCH(bool, handled);
    QFETCH(int, result);

    QStringList row1 = {"x", "x", "x"};
    QStringList row2 = row1;
    row1[column] = text1;
    row2[column] = text2;
    addRow(row1[0], row1[1], row1[2]);
    addRow(row2[0], row2[1], row2[2]);
    int answer = 42;
    // The rule the window's CompareRows handler answers with, on the window's list.
    QCOMPARE(compareNumberColumns(list(), 0, 1, column, answer), handled);
    QCOMPARE(answer, result);
}

void TestList::headingClicksSortTheRows_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("expected"); // the sorted column, top to bottom

    // The list opens sorted ascending on column 0, so one click on that heading reverses it.
    // Another heading sorts ascending on its first click and reverses on the second.
    QTest::newRow("column 0 descending") << 0 << 1 << QStringList{"100", "10", "9", "2", "1"};
    QTest::newRow("column 0 ascending") << 0 << 2 << QStringList{"1", "2", "9", "10", "100"};
    // Rows with equal numbers may come in either order, so only the sorted column is compared.
    QTest::newRow("column 1 ascending, ties")
        << 1 << 1 << QStringList{"0", "9", "10", "10", "1000"};
    QTest::newRow("column 1 descending, ties")
        << 1 << 2 << QStringList{"1000", "10", "10", "9", "0"};
    QTest::newRow("column 2 ascending by text, ties")
        << 2 << 1
        << QStringList{"Abcdefghij", "abcdefghij", "abcdefghij", "ABCDEFGHIK", "Zzzzzzzzzz"};
    QTest::newRow("column 2 descending by text, ties")
        << 2 << 2
        << QStringList{"Zzzzzzzzzz", "ABCDEFGHIK", "abcdefghij", "abcdefghij", "Abcdefghij"};
}

void TestList::headingClicksSortTheRows() {
    QFETCH(int, column);
    QFETCH(int, clicks);
    QFETCH(QStringList, expected);

    const QList<QStringList> rows = {{"10", "10", "abcdefghij"},
                                     {"9", "1000", "Zzzzzzzzzz"},
                                     {"100", "0", "abcdefghij"},
                                     {"1", "10", "ABCDEFGHIK"},
                                     {"2", "9", "Abcdefghij"}};
    for (const QStringList& row : rows)
        addRow(row[0], row[1], row[2]);
    for (int i = 0; i < clicks; ++i)
        clickHeading(column);

    QCOMPARE(columnTexts(column), expected);
    QCOMPARE(list().headingView()->sortIndicatorSection(), column);
    // Rows move whole: column 0 still carries its own row's other cells.
    for (int r = 0; r < list().RowCount(); ++r) {
        const auto original = std::find_if(rows.begin(), rows.end(), [&](const QStringList& row) {
            return row[0] == list().Cell(r, 0);
        });
        QVERIFY(original != rows.end());
        QCOMPARE(list().Cell(r, 1), (*original)[1]);
        QCOMPARE(list().Cell(r, 2), (*original)[2]);
    }
}

void TestList::headersTellTheSortOrderInTheProgramsWords() {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&list());
    QAccessibleInterface* first = table->child(0);
    QCOMPARE(first->text(QAccessible::Description), Localization::Program::SortAscending());
    QCOMPARE(table->child(1)->text(QAccessible::Description), QString());
    first->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(first->text(QAccessible::Description), Localization::Program::SortDescending());
    QVERIFY(Localization::Program::SortAscending() != Localization::Program::SortDescending());
}

void TestList::randomTxtOfZeroIsEmpty() {
    toolkit::Task<QString> task = win().randomTextTask(0);
    task.handle().resume(); // no character, so it never gives way
    QVERIFY(task.isDone());
    QCOMPARE(task.await_resume(), QString());
}

void TestList::scrollingByARowPaintsOnlyTheRowScrolledIn() {
    // Every pass of the filling scrolls by one row: the rows already painted are moved, not
    // painted again.
    for (int r = 0; r < 100; ++r)
        addRow(QString::number(r + 1), QString::number(r * 7), QStringLiteral("abcdefghij"));
    list().setScrollPosition(10);
    QWidget* viewport = list().viewport();
    QVERIFY(QTest::qWaitForWindowExposed(&win()));
    QCoreApplication::processEvents();

    PaintRecorder painted;
    viewport->installEventFilter(&painted);
    list().setScrollPosition(11);
    QTRY_VERIFY(!painted.region.isEmpty());
    viewport->removeEventFilter(&painted);
    QVERIFY2(painted.region.boundingRect().height() <= 2 * list().rowHeight(),
             qPrintable(QString::number(painted.region.boundingRect().height())));

    // What the window shows is what a full repaint gives.
    const QImage moved = shownPixels(viewport);
    viewport->repaint();
    QCOMPARE(moved, shownPixels(viewport));
    QCOMPARE(list().Cell(list().rowAt({5, 5}), 0), QStringLiteral("12"));
}

void TestList::pressesStartSuspendAndResumeTheFilling() {
    pressFillButton();
    QCOMPARE(fillButton()->text(), Localization::Btn_Arreter());
    QVERIFY(fillWheel()->isVisible());
    QVERIFY(fillWheel()->isSpinning());
    QVERIFY(isFilling(fillThread().State()));
    QTRY_VERIFY(list().RowCount() >= 3);
    QCOMPARE(columnTexts(0).mid(0, 3), QStringList({"1", "2", "3"}));

    pressFillButton();
    QCOMPARE(fillButton()->text(), Localization::Btn_RempListe());
    QVERIFY(!fillWheel()->isVisible());
    QCOMPARE(fillThread().State(), int(Thread::Suspended));
    const int rows = list().RowCount();
    const QStringList texts = columnTexts(2);
    letEventLoopRun(400); // several rows' worth of time
    QCOMPARE(list().RowCount(), rows);
    QCOMPARE(columnTexts(2), texts);
    QCOMPARE(fillThread().State(), int(Thread::Suspended));

    pressFillButton();
    QCOMPARE(fillButton()->text(), Localization::Btn_Arreter());
    QVERIFY(fillWheel()->isVisible());
    QVERIFY(isFilling(fillThread().State()));
    QTRY_VERIFY(list().RowCount() >= rows + 2);
    // Numbering goes on from where it stood; the earlier rows stay.
    QCOMPARE(list().Cell(rows, 0), QString::number(rows + 1));
    QCOMPARE(list().Cell(rows + 1, 0), QString::number(rows + 2));
    QCOMPARE(list().Cell(0, 0), QStringLiteral("1"));
    QCOMPARE(columnTexts(2).mid(0, rows - 1), texts.mid(0, rows - 1));
}

void TestList::filledRowsAreWellFormed() {
    QTRY_VERIFY(list().RowCount() >= 8);
    // The newest row may still wait for its text.
    const int complete =
        list().Cell(list().RowCount() - 1, 2).isEmpty() ? list().RowCount() - 1 : list().RowCount();
    for (int r = 0; r < complete; ++r) {
        QCOMPARE(list().Cell(r, 0), QString::number(r + 1));
        bool isNumber = false;
        const int draw = list().Cell(r, 1).toInt(&isNumber);
        QVERIFY2(isNumber && draw >= 0 && draw <= 1000, qPrintable(list().Cell(r, 1)));
        QCOMPARE(list().Cell(r, 1), QString::number(draw)); // plain decimal
        QVERIFY2(tenLetters().match(list().Cell(r, 2)).hasMatch(), qPrintable(list().Cell(r, 2)));
    }
}

void TestList::newestRowIsBroughtIntoView() {
    QScrollBar* bar = list().verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0); // more rows than the list shows
    list().setScrollPosition(0);
    // Each pass scrolls once its row is written and the thread has slept; the next pass's row
    // goes below the view again at once, hence the turn-by-turn watch.
    QVERIFY(testing::runUntil([bar] { return list().ScrollPosition() == bar->maximum(); }));
}

void TestList::rowsStillComeEvery60msAndInputIsAnsweredMeanwhile() {
    // The thread gives the event loop a turn only when it sleeps or has kept it a while: rows
    // must keep their pace, input must not wait for them, and a row must cost the event loop
    // a few turns (the wake-up, the paint, the wheel), not one per letter.
    QVERIFY(isFilling(fillThread().State()));
    const int before = list().RowCount();
    QTRY_VERIFY(list().RowCount() > before); // start the clock as a row arrives
    const int first = list().RowCount();
    QElapsedTimer clock;
    clock.start();

    // Input as the window system hands it over: posted events, one every few milliseconds.
    struct Receiver : QObject {
        int posted = 0;
        int answered = 0;
        int rowsAtPost = 0;
        int mostRowsBetween = 0;
        bool event(QEvent* event) override {
            if (event->type() != QEvent::User)
                return QObject::event(event);
            ++answered;
            mostRowsBetween = std::max(mostRowsBetween, list().RowCount() - rowsAtPost);
            return true;
        }
    } receiver;
    QTimer input;
    connect(&input, &QTimer::timeout, &receiver, [&receiver] {
        if (receiver.answered < receiver.posted)
            return; // one in flight at a time
        receiver.rowsAtPost = list().RowCount();
        ++receiver.posted;
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    });
    int turns = 0;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const auto countTurn = [&turns] { ++turns; };
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, countTurn);

    // First the turns the filling alone takes, then the same with input coming in; in the
    // event loop itself, as the program runs.
    const auto runEventLoop = [](int milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    };
    runEventLoop(900);
    const int quietRows = list().RowCount() - first;
    const int quietTurns = turns;
    input.start(5);
    runEventLoop(900);
    input.stop();
    QTRY_COMPARE(receiver.answered, receiver.posted);
    disconnect(dispatcher, nullptr, this, nullptr);
    const int rows = list().RowCount() - first;
    const double msPerRow = double(clock.elapsed()) / rows;

    QVERIFY2(msPerRow > 50 && msPerRow < 200, qPrintable(QString::number(msPerRow)));
    QVERIFY(quietRows > 0);
    QVERIFY2(quietTurns < 8 * quietRows,
             qPrintable(QString("%1 turns for %2 rows").arg(quietTurns).arg(quietRows)));
    QVERIFY(receiver.posted > rows); // several inputs a row
    // Each input was answered before the thread added more than the row under way.
    QVERIFY2(receiver.mostRowsBetween <= 1, qPrintable(QString::number(receiver.mostRowsBetween)));
}

void TestList::sortWhileRandomTxtGivesWayStillFillsTheAppendedRow() {
    // Catch the thread between the row's number and its text: it is inside RandomTxt. Only a
    // body that overstays its time slice gives way there (a busy machine may make it): a slice
    // of 0 makes every Yield give way.
    fillThread().setTimeSlice(std::chrono::microseconds(0));
    QVERIFY(testing::runUntil([] {
        const int rows = list().RowCount();
        return rows > 1 && list().Cell(rows - 1, 2).isEmpty();
    }));
    const int rows = list().RowCount();
    const QString newest = list().Cell(rows - 1, 0);
    QStringList texts = columnTexts(2);

    clickHeading(0); // descending: the newest row moves to the top
    QCOMPARE(list().Cell(0, 0), newest);
    QVERIFY(list().Cell(0, 2).isEmpty());

    QTRY_VERIFY(!list().Cell(0, 2).isEmpty());
    QVERIFY2(tenLetters().match(list().Cell(0, 2)).hasMatch(), qPrintable(list().Cell(0, 2)));
    QCOMPARE(list().Cell(0, 0), newest);
    // No other row was written: the others hold their texts, now in reverse order.
    for (int r = 1; r < rows; ++r)
        QCOMPARE(list().Cell(r, 2), texts[rows - 1 - r]);
    fillThread().setTimeSlice(Thread::defaultTimeSlice);
}

QTEST_MAIN(TestList)
#include "tst_list.moc"
