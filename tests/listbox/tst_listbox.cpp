// The list box: headings, cells, scrolling, and sorting through the CompareRows event.

#include "testsupport.h"
#include "toolkit/listbox/columnwidths.h"
#include "toolkit/listbox/listbox.h"
#include "toolkit/listbox/listboxaccessible.h"
#include "toolkit/listbox/val.h"
#include "toolkit/thread/thread.h"
#include "windows/main/NumberColumns.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <numeric>

using vitrine::toolkit::Listbox;
using vitrine::toolkit::ListboxModel;
using vitrine::toolkit::resolveColumnWidths;
using vitrine::toolkit::Val;

namespace {

// The main window's rule: numbers in columns 0 and 1, equal numbers answer -1 both ways.
Listbox::CompareRowsHandler numericHandler(const Listbox& list) {
    // The list is captured by reference, so it must outlive the handler; the tests here install
    // the handler in the very list it reads, which keeps the two lifetimes together. The returned
    // bool says whether the rule answered at all: on false, as for column 2, the list falls back
    // to its own text rule.
    return [&list](int row1, int row2, int column, int& result) {
        return vitrine::compareNumberColumns(list, row1, row2, column, result);
    };
}

// Each row goes in the way a program fills it: AddRow with the first text, then setCell at
// LastIndex() for the rest. A row of two texts therefore makes one insertion and one cell write, a
// count the screen reader test relies on. An empty row still adds a row, since value(0) gives an
// empty string, and a short row leaves its later cells untouched.
void addRows(Listbox& list, const QList<QStringList>& rows) {
    for (const QStringList& row : rows) {
        list.AddRow(row.value(0));
        for (int c = 1; c < row.size(); ++c)
            list.setCell(list.LastIndex(), c, row[c]);
    }
}

// Gives back copies of the texts, so a result taken before a sort still shows the old order
// afterwards.
QStringList column(const Listbox& list, int c) {
    QStringList texts;
    for (int r = 0; r < list.RowCount(); ++r)
        texts << list.Cell(r, c);
    return texts;
}

// True when the column's numbers follow `direction` (ties in any order).
bool numbersOrdered(const Listbox& list, int c, int direction) {
    // Compares neighbours only, which is enough because order between neighbours carries along the
    // whole column. Starting at row 1 makes an empty list and a list of one row count as ordered.
    // With direction -1, a 5 followed by a 7 fails, while two 7s pass in either direction.
    for (int r = 1; r < list.RowCount(); ++r) {
        const double before = Val(list.cellView(r - 1, c));
        const double after = Val(list.cellView(r, c));
        if (direction > 0 ? before > after : before < after)
            return false;
    }
    return true;
}

// What a screen reader is told about one list: events as (type, child) and the table changes
// as (change, first row, last row).
struct HeardEvent {
    // The three table fields stay at -1 unless the event is a table change, so a -1 there means
    // "not told" and not a row. The child is -1 when the event concerns the object as a whole.
    QAccessible::Event type;
    int child = -1;
    int change = -1;
    int firstRow = -1;
    int lastRow = -1;
};

// The update handler is a plain function pointer and can't carry captures, so what it hears is
// kept in a static. The reference lets a test clear the events between two steps.
QList<HeardEvent>& heard() {
    static QList<HeardEvent> events;
    return events;
}

// Returns a reference to the pointer so that ScreenReader can assign through the call. It is null
// while no ScreenReader is alive.
QObject*& listened() {
    static QObject* object = nullptr;
    return object;
}

// Installed by ScreenReader as the event handler. It keeps only events about the object being
// listened to, so those of other widgets don't upset the counts in the tests.
void recordEvent(QAccessibleEvent* event) {
    if (event->object() != listened())
        return;
    HeardEvent e{event->type(), event->child()};
    if (event->type() == QAccessible::TableModelChanged) {
        // The cast depends on the type check just above: Qt sends TableModelChanged with this
        // event class, and only that class has the row range.
        const auto* change = static_cast<QAccessibleTableModelChangeEvent*>(event);
        e.change = change->modelChangeType();
        e.firstRow = change->firstRow();
        e.lastRow = change->lastRow();
    }
    heard().append(e);
}

// Listens to `object` as a screen reader would, for the scope's life.
class ScreenReader {
public:
    // Empties the events and names the object before the recorder goes in, so nothing from an
    // earlier test is counted. Both are shared statics, so only one reader can be in use at a
    // time. Declare it after the list it listens to: it is then destroyed first, and the previous
    // handler is back before the list goes.
    explicit ScreenReader(QObject* object) {
        heard().clear();
        listened() = object;
        // The offscreen platform has no reader, so QAccessible's own handler hears nothing.
        m_previous = vitrine::toolkit::installListboxEventRecorder(recordEvent);
    }
    // Puts the previous handler back first and forgets the object afterwards, so no pointer to a
    // list that is about to be destroyed stays behind for the next test.
    ~ScreenReader() {
        vitrine::toolkit::installListboxEventRecorder(m_previous);
        listened() = nullptr;
    }
    // Filters into a new list. The result is a copy, so it stays usable after heard().clear().
    QList<HeardEvent> changes() const {
        QList<HeardEvent> found;
        for (const HeardEvent& e : heard()) {
            if (e.type == QAccessible::TableModelChanged)
                found << e;
        }
        return found;
    }
    // Gives the child numbers in the order they were announced, with repeats kept. A focus event
    // for the list as a whole shows up as -1.
    QList<int> focusedChildren() const {
        QList<int> found;
        for (const HeardEvent& e : heard()) {
            if (e.type == QAccessible::Focus)
                found << e.child;
        }
        return found;
    }

private:
    QAccessible::UpdateHandler m_previous = nullptr;
};

// Relies on the headers being the table's first children, numbered like the columns. A child that
// is missing or has another role reads as "(none)", so a comparison fails with a readable list
// instead of following a null pointer.
QStringList headerNames(QAccessibleInterface* table) {
    QStringList names;
    for (int c = 0; c < table->tableInterface()->columnCount(); ++c) {
        QAccessibleInterface* header = table->child(c);
        names << (header && header->role() == QAccessible::ColumnHeader
                      ? header->text(QAccessible::Name)
                      : QStringLiteral("(none)"));
    }
    return names;
}

// The point is in the coordinates of the heading view's viewport, so clicks have to be sent to
// that viewport. The middle of a section keeps well clear of its edges, where a header view may
// take a press as the start of a resize.
QPoint headingCentre(const Listbox& list, int section) {
    const QHeaderView* header = list.headingView();
    return {header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
            header->height() / 2};
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a matching _data
// slot once for each of its data rows. No list is handed on from one test to the next. The one
// state that outlives a test is in heard() and listened(), which ScreenReader resets when it is
// made.
class TestListbox : public QObject {
    Q_OBJECT

private slots:
    // What the program's application object does before any window makes a list.

    void headingsComeFromTheTabSeparatedInitialValue();
    void oneHeadingPerColumnWhateverTheLineGives_data();
    void oneHeadingPerColumnWhateverTheLineGives();
    void linesAfterTheHeadingsBecomeRows();
    void addRowFillsTheFirstCellAndLeavesTheOthersEmpty();
    void cellsOutsideTheListReadEmptyAndIgnoreWrites();
    void manyRewritesOfACellKeepEveryCell();
    void numericSortUsesTheHandler_data();
    void numericSortUsesTheHandler();
    void handlerSeesRowIndicesOfTheUnsortedList();
    void cellNumbersReadDuringASortAreTheCellsOwn();
    void defaultTextSortIgnoresCaseThenBreaksTiesByCase_data();
    void defaultTextSortIgnoresCaseThenBreaksTiesByCase();
    void defaultTextRule_data();
    void defaultTextRule();
    void defaultRuleSortAgreesWithTheRuleOnRewrittenLongTexts();
    void sortingEmptyListShowsTheIndicator();
    void headingClickSortsAndSecondClickReverses();
    void rowsAppendedAfterASortGoToTheEnd();
    void selectionAndLastIndexFollowTheirRowsThroughASort();
    void scrollPositionPastTheEndShowsTheLastRow();
    void deleteAllRowsEmptiesTheList();
    void columnWidthsShareTheWidth_data();
    void columnWidthsShareTheWidth();
    void columnWidthsFollowTheListsWidth();
    void columnAlignmentPlacesTheText_data();
    void columnAlignmentPlacesTheText();
    void clickOnARowSelectsIt();
    void screenReaderReadsTheListAsATable();
    void screenReaderHearsRowsAddedSortedAndCleared();
    void headerPressSortsAsAClickAndTellsTheOrder();
    void headingClaimsAnOrderOnlyWhileTheRowsAreInIt_data();
    void headingClaimsAnOrderOnlyWhileTheRowsAreInIt();
    void pressOnAHeadingTellsTheNewOrderOnce_data();
    void pressOnAHeadingTellsTheNewOrderOnce();
    void rowTheUserIsOnIsReadWhereverTheViewIs();
    void keyboardWalksTheHeadingsThenTheRows();
    void rowFilledAcrossASortByAThreadStaysWhole();
    void fullListWithManyTiesSortsThroughMinusOneForEqual();
    void selfContradictingHandlerStillYieldsEveryRowOnce();
};

// Reads each heading twice, from the list and from the model behind the heading view, so that a
// text stored but not passed on to what is painted fails here.
void TestListbox::headingsComeFromTheTabSeparatedInitialValue() {
    Listbox list;
    list.setColumnCount(3);
    list.setInitialValue("Col 1\tCol 2\tCol 3");
    QCOMPARE(list.RowCount(), 0);
    QCOMPARE(list.headingView()->count(), 3);
    for (int c = 0; c < 3; ++c) {
        const QString expected = QString("Col %1").arg(c + 1);
        QCOMPARE(list.Heading(c), expected);
        QCOMPARE(list.headingView()->model()->headerData(c, Qt::Horizontal).toString(), expected);
    }
}

// Three columns against lines giving none, two and ten headings: absent ones are expected empty,
// and those beyond the third are dropped without adding columns.
void TestListbox::oneHeadingPerColumnWhateverTheLineGives_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no heading") << "" << QStringList{"", "", ""};
    QTest::newRow("two") << "A\tB" << QStringList{"A", "B", ""};
    QTest::newRow("ten") << "A\tB\tC\tD\tE\tF\tG\tH\tI\tJ" << QStringList{"A", "B", "C"};
}

void TestListbox::oneHeadingPerColumnWhateverTheLineGives() {
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    Listbox list;
    list.setColumnCount(3);
    // Gives the last column a heading first, so the short lines must clear it: for "A\tB" column 2
    // has to end up empty, not still reading "before".
    list.setHeading(2, "before");
    list.setInitialValue(line);
    QCOMPARE(list.ColumnCount(), 3);
    QCOMPARE(list.headingView()->count(), 3);
    QCOMPARE(list.RowCount(), 0);
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(list.Heading(c), expected[c]);
        QCOMPARE(list.headingView()->model()->headerData(c, Qt::Horizontal).toString(),
                 expected[c]);
    }
    // Column 3 is one past the last, and asking for its heading gives an empty text.
    QCOMPARE(list.Heading(3), QString());
}

void TestListbox::linesAfterTheHeadingsBecomeRows() {
    Listbox list;
    list.setColumnCount(2);
    // Mixes three line endings on purpose. "\r" ends the headings, "\r\n" ends the first row and
    // counts once, and the final "\n" starts no further row, so exactly two rows come out.
    list.setInitialValue("A\tB\r1\tone\r\n2\ttwo\n");
    QCOMPARE(list.Heading(1), QString("B"));
    QCOMPARE(list.RowCount(), 2);
    QCOMPARE(column(list, 1), QStringList({"one", "two"}));
}

void TestListbox::addRowFillsTheFirstCellAndLeavesTheOthersEmpty() {
    Listbox list;
    list.setColumnCount(3);
    // With no rows LastIndex() is -1, which is also an index that setCell ignores.
    QCOMPARE(list.LastIndex(), -1);
    list.AddRow("1");
    list.AddRow("2");
    QCOMPARE(list.RowCount(), 2);
    QCOMPARE(list.LastIndex(), 1);
    QCOMPARE(list.Cell(1, 0), QString("2"));
    QCOMPARE(list.Cell(1, 2), QString());

    // Writes to the last row and then goes back to the first, since cells needn't be filled in
    // order. The checks after it also read a neighbour that was not written, to see that no write
    // spills over.
    list.setCell(1, 1, "537");
    list.setCell(1, 2, "AbCdEfGhIj");
    list.setCell(0, 2, "x");
    QCOMPARE(list.Cell(1, 1), QString("537"));
    QCOMPARE(list.cellView(1, 2), QStringView(u"AbCdEfGhIj"));
    QCOMPARE(list.Cell(0, 2), QString("x"));
    QCOMPARE(list.Cell(0, 0), QString("1"));
}

void TestListbox::cellsOutsideTheListReadEmptyAndIgnoreWrites() {
    Listbox list;
    list.setColumnCount(2);
    list.AddRow("a");
    // Tries the first index past the rows, the first past the columns and a negative row. None of
    // them may grow the list or change the one cell it has.
    list.setCell(1, 0, "nowhere");
    list.setCell(0, 2, "nowhere");
    list.setCell(-1, 0, "nowhere");
    QCOMPARE(list.RowCount(), 1);
    QCOMPARE(list.Cell(0, 0), QString("a"));
    QCOMPARE(list.Cell(1, 0), QString());
    QCOMPARE(list.Cell(0, 2), QString());
    QVERIFY(list.cellView(-1, 0).isEmpty());
}

void TestListbox::manyRewritesOfACellKeepEveryCell() {
    // Growing rewrites leave dead text behind until the pool is compacted; every cell must
    // survive that.
    Listbox list;
    list.setColumnCount(2);
    for (int r = 0; r < 100; ++r) {
        list.AddRow(QString::number(r));
        list.setCell(r, 1, "x");
    }
    // The letter count is round % 7 + 1: 2 in round 1, 7 in round 6, then 1 in round 7. Cells thus
    // grow for several rounds and shrink again, over and over. The row number at the end makes
    // every text different, so a cell that picked up another's text would be noticed.
    for (int round = 1; round <= 60; ++round) {
        for (int r = 0; r < 100; ++r)
            list.setCell(r, 1, QString(round % 7 + 1, QChar(u'a' + r % 26)) + QString::number(r));
    }
    // Checks only after all rounds. The last, 60, leaves 60 % 7 + 1 = 5 letters, so row 27, whose
    // letter is 'b', must read "bbbbb27". Column 0 was never rewritten and must have survived all
    // the same.
    for (int r = 0; r < 100; ++r) {
        QCOMPARE(list.Cell(r, 0), QString::number(r));
        QCOMPARE(list.Cell(r, 1), QString(60 % 7 + 1, QChar(u'a' + r % 26)) + QString::number(r));
    }
}

void TestListbox::numericSortUsesTheHandler_data() {
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("expected");

    // Column 1 has ties (7 twice): those rows may come in either order, so only column 1's
    // texts are compared.
    QTest::newRow("column 0 ascending")
        << 0 << 1 << QStringList({"1", "2", "9", "10", "11", "100"});
    // Sorted as text, this column would give 9, 2, 11, 100, 10, 1, so the expected order can come
    // only from comparing numbers.
    QTest::newRow("column 0 descending")
        << 0 << -1 << QStringList({"100", "11", "10", "9", "2", "1"});
    QTest::newRow("column 1 ascending")
        << 1 << 1 << QStringList({"0", "7", "7", "9", "10", "1000"});
    QTest::newRow("column 1 descending")
        << 1 << -1 << QStringList({"1000", "10", "9", "7", "7", "0"});
}

void TestListbox::numericSortUsesTheHandler() {
    QFETCH(int, sortColumn);
    QFETCH(int, direction);
    QFETCH(QStringList, expected);

    Listbox list;
    list.setColumnCount(3);
    list.setCompareRowsHandler(numericHandler(list));
    // Column 2 tags each row with its column 0, so that rows are seen to move whole.
    addRows(list, {{"10", "7", "r10"},
                   {"9", "1000", "r9"},
                   {"100", "0", "r100"},
                   {"1", "10", "r1"},
                   {"11", "7", "r11"},
                   {"2", "9", "r2"}});
    // The direction and the column only choose the order; it is Sort() that moves the rows.
    list.setColumnSortDirection(sortColumn, direction);
    list.setSortedColumn(sortColumn);
    list.Sort();

    QCOMPARE(column(list, sortColumn), expected);
    // A tag that no longer matches its row's column 0 means that cells were moved without the rest
    // of their row. This check also covers the tied rows, whose order the expected texts can't
    // tell apart.
    for (int r = 0; r < list.RowCount(); ++r)
        QCOMPARE(list.Cell(r, 2), "r" + list.Cell(r, 0));
}

void TestListbox::handlerSeesRowIndicesOfTheUnsortedList() {
    Listbox list;
    list.setColumnCount(2);
    addRows(list, {{"3", "c"}, {"1", "a"}, {"2", "b"}, {"5", "e"}, {"4", "d"}});
    // A copy of column 1 in the starting order. The handler compares what it reads during the sort
    // with this copy, so it notices if rows already moved while comparisons were still being made.
    const QStringList before = column(list, 1);
    int calls = 0;
    bool consistent = true;
    list.setCompareRowsHandler([&](int row1, int row2, int c, int& result) {
        ++calls;
        // The cells the handler reads must be those of the list as it was before the sort.
        consistent = consistent && c == 0 && row1 >= 0 && row1 < 5 && row2 >= 0 && row2 < 5 &&
                     list.Cell(row1, 1) == before[row1] && list.Cell(row2, 1) == before[row2];
        // Never answers 0, which is fine here because the five numbers all differ. Returning true
        // tells the list that the handler has decided and that the text rule isn't wanted.
        result = Val(list.cellView(row1, 0)) > Val(list.cellView(row2, 0)) ? 1 : -1;
        return true;
    });
    list.setSortedColumn(0);
    list.Sort();
    // Five rows can't be put in order with fewer than four comparisons, so a lower count would
    // mean the handler was bypassed and `consistent` had proved nothing.
    QVERIFY(calls >= 4);
    QVERIFY(consistent);
    QCOMPARE(column(list, 1), QStringList({"a", "b", "c", "d", "e"}));
}

void TestListbox::cellNumbersReadDuringASortAreTheCellsOwn() {
    Listbox list;
    list.setColumnCount(2);
    // Texts that read as numbers in different ways: an exponent, a leading space, a negative, and
    // plain letters. "1e2" counts as 100 and so comes after "10", and "abc" comes before " 4".
    addRows(list, {{"10", "7"}, {"9", "x"}, {"1e2", "3.5"}, {" 4", "-2"}, {"abc", "0"}});
    int mismatches = 0;
    int asked = 0;
    list.setCompareRowsHandler([&](int row1, int row2, int column, int& result) {
        for (int c = 0; c < 2; ++c) {
            for (int row : {row1, row2}) {
                // Twice: the second read comes from what the first kept.
                for (int pass = 0; pass < 2; ++pass) {
                    ++asked;
                    // Exact equality is intended: both sides must come from the same reading of
                    // the same text, so there is no rounding to allow for.
                    if (list.cellNumber(row, c) != Val(list.cellView(row, c)))
                        ++mismatches;
                }
            }
        }
        // Sorts by the very numbers being checked, so a wrong one shows up in the row order as
        // well as in the mismatch count.
        result = list.cellNumber(row1, column) > list.cellNumber(row2, column) ? 1 : -1;
        return true;
    });
    list.setSortedColumn(0);
    list.Sort();
    QCOMPARE(column(list, 0), QStringList({"abc", " 4", "9", "10", "1e2"}));
    // Rewritten between two sorts: the second sort reads the new texts.
    list.setCell(0, 0, "1000");
    // After the first sort row 0 is "abc". Having become "1000", it must move from first to last;
    // a number kept from the earlier sort would leave it at the top.
    list.Sort();
    QCOMPARE(column(list, 0), QStringList({" 4", "9", "10", "1e2", "1000"}));
    QCOMPARE(list.cellNumber(4, 0), 1000.0);
    // Guards the next check, since zero mismatches would mean nothing if the handler had never
    // been asked.
    QVERIFY(asked > 0);
    QCOMPARE(mismatches, 0);
}

void TestListbox::defaultTextSortIgnoresCaseThenBreaksTiesByCase_data() {
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("expected");
    // The two "pear" rows are equal: a stable sort keeps them in their order both ways.
    QTest::newRow("ascending") << 1
                               << QStringList({"Apple", "apple", "Banana", "banana", "cherry",
                                               "pear 1", "pear 2", "Zebra"});
    // Not simply the ascending list backwards: "pear 1" still precedes "pear 2", because reversing
    // the direction must not reverse equal rows. Words that differ only by case aren't equal, so
    // "banana" and "Banana" do change places.
    QTest::newRow("descending") << -1
                                << QStringList({"Zebra", "pear 1", "pear 2", "cherry", "banana",
                                                "Banana", "apple", "Apple"});
}

void TestListbox::defaultTextSortIgnoresCaseThenBreaksTiesByCase() {
    QFETCH(int, direction);
    QFETCH(QStringList, expected);

    Listbox list;
    list.setColumnCount(3);
    list.setCompareRowsHandler(numericHandler(list)); // declines column 2
    // Column 2 gets the bare word and is the one sorted. Column 1 gets the same word with the
    // pears numbered as they are added, so reading column 1 afterwards tells which of the two
    // equal rows came first.
    const QStringList words = {"banana", "pear",   "Zebra", "apple",
                               "cherry", "Banana", "pear",  "Apple"};
    int pears = 0;
    for (const QString& word : words) {
        list.AddRow(QString::number(list.RowCount()));
        list.setCell(list.LastIndex(), 2, word);
        list.setCell(list.LastIndex(), 1, word == "pear" ? QString("pear %1").arg(++pears) : word);
    }
    list.setColumnSortDirection(2, direction);
    list.setSortedColumn(2);
    list.Sort();
    QCOMPARE(column(list, 1), expected);
}

// The rule folds case first and looks at case only when the folded texts are the same. The data
// covers each way of deciding: a letter, case alone, length, and no difference at all.
void TestListbox::defaultTextRule_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");
    QTest::newRow("case is ignored first") << "apple"
                                           << "Banana" << -1;
    QTest::newRow("upper case first on a tie") << "Abc"
                                               << "abc" << -1;
    // Folded, the two texts are equal. Position 1 is the first place where they differ, and there
    // "B" comes before "b", so the capital "C" further on in the other text no longer counts.
    QTest::newRow("first case difference decides") << "aBc"
                                                   << "abC" << -1;
    QTest::newRow("identical") << "abc"
                               << "abc" << 0;
    // Folded, "ab" is the beginning of "abc", so the shorter text comes first. Case isn't
    // consulted, although on its own it would put "A" before "a".
    QTest::newRow("prefix first") << "ab"
                                  << "ABC" << -1;
    QTest::newRow("letters after digits") << "a"
                                          << "9" << 1;
    QTest::newRow("accented capital folds")
        << QString::fromUtf8("ÉCOLE") << QString::fromUtf8("école") << -1;
    QTest::newRow("empty first") << ""
                                 << "a" << -1;
}

void TestListbox::defaultTextRule() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    QCOMPARE(ListboxModel::compareText(a, b), expected);
    // Asking the other way round must give the opposite sign, as sorting needs. Both checks
    // compare exact values, so compareText has to answer -1, 0 or 1 and not just any negative or
    // positive number.
    QCOMPARE(ListboxModel::compareText(b, a), -expected);
}

void TestListbox::defaultRuleSortAgreesWithTheRuleOnRewrittenLongTexts() {
    // Few letters, mixed case and lengths around the cells kept inline: many shared
    // beginnings, ties settled by case, texts rewritten in place and moved to the pool.
    const QString alphabet = QString::fromUtf8("aAbBéÉ");
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(77);
    auto randomText = [&] {
        QString text;
        // bounded(13) gives 0 to 12, so empty texts are among them.
        const int length = int(random.bounded(13));
        for (int i = 0; i < length; ++i)
            text += alphabet[int(random.bounded(alphabet.size()))];
        return text;
    };
    Listbox list;
    list.setColumnCount(2);
    QStringList texts;
    for (int r = 0; r < 3000; ++r) {
        texts << randomText();
        list.AddRow(texts.last());
        // Column 1 records the row's starting position, which later identifies the row even when
        // several have the same text.
        list.setCell(r, 1, QString::number(r));
    }
    // Rewrites the even rows only, so the sort meets fresh and rewritten texts side by side. The
    // `texts` list is updated in step, as the expected order is worked out from it.
    for (int r = 0; r < 3000; r += 2) {
        texts[r] = randomText();
        list.setCell(r, 0, texts[r]);
    }

    // Works out the expected order apart from the list, by sorting row numbers with the same rule.
    // It has to be a stable sort: equal texts are frequent with so few letters, and the check
    // below wants the exact row at each place.
    QList<int> expected(3000);
    std::iota(expected.begin(), expected.end(), 0);
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
        return ListboxModel::compareText(texts[a], texts[b]) < 0;
    });
    list.setSortedColumn(0);
    list.Sort();
    for (int r = 0; r < 3000; ++r)
        QCOMPARE(list.Cell(r, 1).toInt(), expected[r]);
}

void TestListbox::sortingEmptyListShowsTheIndicator() {
    Listbox list;
    list.setColumnCount(3);
    QCOMPARE(list.HeadingIndex(), -1);
    QCOMPARE(list.headingView()->sortIndicatorSection(), -1);

    // Chooses the sort before there are any rows. Sort() then has nothing to move but must still
    // put the indicator on the heading, which is how a list can open already marked as sorted.
    list.setHeadingIndex(0);
    list.setColumnSortDirection(0, 1);
    list.setSortedColumn(0);
    list.Sort();
    QCOMPARE(list.RowCount(), 0);
    QCOMPARE(list.HeadingIndex(), 0);
    QCOMPARE(list.SortedColumn(), 0);
    QCOMPARE(list.headingView()->sortIndicatorSection(), 0);
    QCOMPARE(list.headingView()->sortIndicatorOrder(), Qt::AscendingOrder);

    // Changing the direction of the column sorted on turns the arrow at once, with no new Sort().
    list.setColumnSortDirection(0, -1);
    QCOMPARE(list.headingView()->sortIndicatorOrder(), Qt::DescendingOrder);
}

void TestListbox::headingClickSortsAndSecondClickReverses() {
    Listbox list;
    list.setColumnCount(3);
    list.setInitialValue("Col 1\tCol 2\tCol 3");
    list.setCompareRowsHandler(numericHandler(list));
    list.resize(400, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    addRows(list, {{"1", "30"}, {"2", "10"}, {"3", "20"}});
    QWidget* headings = list.headingView()->viewport();

    // The first click on a heading that isn't the sorted one sorts by it in its current direction,
    // here ascending.
    QTest::mouseClick(headings, Qt::LeftButton, {}, headingCentre(list, 1));
    QCOMPARE(list.SortedColumn(), 1);
    QCOMPARE(list.HeadingIndex(), 1);
    QCOMPARE(list.ColumnSortDirection(1), 1);
    QCOMPARE(column(list, 1), QStringList({"10", "20", "30"}));
    QCOMPARE(list.headingView()->sortIndicatorSection(), 1);
    QCOMPARE(list.headingView()->sortIndicatorOrder(), Qt::AscendingOrder);

    // Far enough apart not to make a double click.
    QTest::mouseClick(headings, Qt::LeftButton, {}, headingCentre(list, 1), 600);
    // A second click on the same heading flips that column to -1 and sorts again.
    QCOMPARE(list.ColumnSortDirection(1), -1);
    QCOMPARE(column(list, 1), QStringList({"30", "20", "10"}));
    QCOMPARE(list.headingView()->sortIndicatorOrder(), Qt::DescendingOrder);

    // Moving to another heading takes that column's own direction, so column 0 sorts ascending
    // although column 1 was last left descending.
    QTest::mouseClick(headings, Qt::LeftButton, {}, headingCentre(list, 0), 600);
    QCOMPARE(list.SortedColumn(), 0);
    QCOMPARE(list.HeadingIndex(), 0);
    QCOMPARE(column(list, 0), QStringList({"1", "2", "3"}));
    QCOMPARE(list.headingView()->sortIndicatorSection(), 0);
    QCOMPARE(list.headingView()->sortIndicatorOrder(), Qt::AscendingOrder);
}

void TestListbox::rowsAppendedAfterASortGoToTheEnd() {
    Listbox list;
    list.setColumnCount(2);
    list.setCompareRowsHandler(numericHandler(list));
    addRows(list, {{"1"}, {"2"}, {"3"}});
    list.setColumnSortDirection(0, -1);
    list.setSortedColumn(0);
    list.Sort();
    // AddRow doesn't look for a sorted place. In descending order "4" would belong at the top, yet
    // it goes below "1", and "0" follows it.
    list.AddRow("4");
    list.AddRow("0");
    QCOMPARE(column(list, 0), QStringList({"3", "2", "1", "4", "0"}));
    QCOMPARE(list.LastIndex(), 4);
}

void TestListbox::selectionAndLastIndexFollowTheirRowsThroughASort() {
    Listbox list;
    list.setColumnCount(2);
    list.setCompareRowsHandler(numericHandler(list));
    addRows(list, {{"5"}, {"3"}, {"4"}, {"1"}});
    list.setListIndex(0); // "5"
    list.setSortedColumn(0);
    list.Sort();
    // The selection belongs to the row and not to the index. Sorted, the column reads 1, 3, 4, 5,
    // so the selected "5" goes from index 0 to index 3.
    QCOMPARE(list.Cell(list.ListIndex(), 0), QString("5"));
    QCOMPARE(list.ListIndex(), 3);
    // The row added last ("1") moved to the top; its column 1 can still be written there.
    QCOMPARE(list.LastIndex(), 0);
    list.setCell(list.LastIndex(), 1, "late");
    QCOMPARE(list.Cell(0, 0), QString("1"));
    QCOMPARE(list.Cell(0, 1), QString("late"));
}

void TestListbox::scrollPositionPastTheEndShowsTheLastRow() {
    Listbox list;
    list.setColumnCount(2);
    list.resize(300, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    for (int r = 0; r < 100; ++r)
        list.AddRow(QString::number(r + 1));

    list.setScrollPosition(10);
    QCOMPARE(list.ScrollPosition(), 10);

    list.setScrollPosition(100);
    // The scroll position is the index of the row at the top, so this is where the last row ends,
    // in viewport pixels. The two checks below hold it in a band one row high. If rows were 20
    // pixels high in a viewport of 190, the top row would be 91: the end falls at 180, which fits,
    // and one more row would not.
    const int lastRowBottom = (list.RowCount() - list.ScrollPosition()) * list.rowHeight();
    QVERIFY(list.ScrollPosition() > 10);
    QVERIFY2(lastRowBottom <= list.viewport()->height(), "the last row is cut off");
    QVERIFY2(lastRowBottom + list.rowHeight() > list.viewport()->height(),
             "scrolled short of the end");
    // Two pixels above that edge is still inside the last row, so hit testing must agree with the
    // scroll position.
    QCOMPARE(list.rowAt({5, lastRowBottom - 2}), 99);
    QVERIFY(list.verticalScrollBar()->isVisible());

    // A list that fits shows its first row at the top whatever is asked.
    list.DeleteAllRows();
    list.AddRow("only");
    list.setScrollPosition(5);
    // One row fits in the view, so there is nothing to scroll and the asked 5 becomes 0.
    QCOMPARE(list.ScrollPosition(), 0);
}

void TestListbox::deleteAllRowsEmptiesTheList() {
    Listbox list;
    list.setColumnCount(3);
    addRows(list, {{"1", "2", "x"}, {"2", "3", "y"}});
    list.setListIndex(1);
    list.DeleteAllRows();
    QCOMPARE(list.RowCount(), 0);
    QCOMPARE(list.LastIndex(), -1);
    QCOMPARE(list.ListIndex(), -1);
    QCOMPARE(list.Cell(0, 0), QString());
    // Only the rows go; the columns stay set up for the next filling.
    QCOMPARE(list.ColumnCount(), 3);
    list.AddRow("1");
    QCOMPARE(list.LastIndex(), 0);
    // The new row takes the index that "x" was stored under, so this catches old text showing
    // through in a cell that has not been written yet.
    QCOMPARE(list.Cell(0, 2), QString());
}

void TestListbox::columnWidthsShareTheWidth_data() {
    QTest::addColumn<QString>("widthsText");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("available");
    QTest::addColumn<QList<int>>("expected");
    // The shares add up to 1 + 1 + 3 = 5, so 500 pixels make 100 a share.
    QTest::newRow("one one three") << "*,*,3*" << 3 << 500 << QList<int>{100, 100, 300};
    QTest::newRow("shares round without a lost pixel")
        << "*,*,3*" << 3 << 321 << QList<int>{64, 64, 193};
    // Fixed sizes are taken off first: 300 - 100 leaves 200 for the star. A percentage is of the
    // full width, so in the next row 25% of 400 is 100.
    QTest::newRow("pixels then the rest") << "100,*" << 2 << 300 << QList<int>{100, 200};
    QTest::newRow("percentage then the rest") << "25%,*" << 2 << 400 << QList<int>{100, 300};
    // A third of 301 is 100.33. Rounding the running edges gives 100, 201 and 301, hence widths of
    // 100, 101 and 100 that still add up to 301.
    QTest::newRow("missing entries share equally") << "" << 3 << 301 << QList<int>{100, 101, 100};
    // A column without an entry acts as a star and takes what the others leave, here 300 - 100.
    QTest::newRow("fewer entries than columns") << "50,50" << 3 << 300 << QList<int>{50, 50, 200};
    QTest::newRow("pixels beyond the width are cut") << "400,*" << 2 << 300 << QList<int>{300, 0};
    QTest::newRow("unreadable entry is a share") << "x,*" << 2 << 200 << QList<int>{100, 100};
}

void TestListbox::columnWidthsShareTheWidth() {
    QFETCH(QString, widthsText);
    QFETCH(int, columns);
    QFETCH(int, available);
    QFETCH(QList<int>, expected);
    const std::vector<int> widths = resolveColumnWidths(widthsText, columns, available);
    QCOMPARE(QList<int>(widths.begin(), widths.end()), expected);
}

void TestListbox::columnWidthsFollowTheListsWidth() {
    Listbox list;
    list.setColumnCount(3);
    list.setColumnWidths("*,*,3*");
    list.resize(342, 322);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    for (int width : {342, 600}) {
        list.resize(width, 322);
        const QHeaderView* header = list.headingView();
        // Measured on the viewport, not the list, since the frame around it isn't available to
        // columns.
        const int available = list.viewport()->width();
        QCOMPARE(header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2),
                 available);
        // The sum above must be exact, but a single column may be a pixel off its share: the
        // integer division here drops the fraction, while the list has to give the odd pixels to
        // some column.
        QVERIFY(qAbs(header->sectionSize(0) - available / 5) <= 1);
        QVERIFY(qAbs(header->sectionSize(2) - 3 * available / 5) <= 1);
    }
}

void TestListbox::columnAlignmentPlacesTheText_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("onTheRight");
    QTest::newRow("default") << 0 << false;
    QTest::newRow("left") << 1 << false;
    QTest::newRow("right") << 3 << true;
}

void TestListbox::columnAlignmentPlacesTheText() {
    QFETCH(int, code);
    QFETCH(bool, onTheRight);

    Listbox list;
    list.setColumnCount(1);
    list.resize(300, 100);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.AddRow("8");
    list.setColumnAlignment(0, code);
    QCOMPARE(list.ColumnAlignment(0), code);

    const QImage image = list.viewport()->grab().toImage();
    // Takes the background from the middle of the row, where a single "8" placed at either side
    // leaves nothing painted. Any pixel of another colour then counts as part of the text.
    const QRgb background = image.pixel(image.width() / 2, list.rowHeight() / 2);
    // Both limits start beyond the opposite edge, so the first text pixel sets both. If nothing is
    // painted inkRight stays at -1, which the check after the loops reports.
    int inkLeft = image.width();
    int inkRight = -1;
    for (int y = 0; y < list.rowHeight(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    }
    QVERIFY2(inkRight >= 0, "nothing painted");
    // Both ends of the text must lie on the same side of the middle, so text that straddles it
    // fails for every alignment tried here.
    QCOMPARE(inkLeft > image.width() / 2, onTheRight);
    QCOMPARE(inkRight > image.width() / 2, onTheRight);
}

void TestListbox::clickOnARowSelectsIt() {
    Listbox list;
    list.setColumnCount(1);
    list.resize(300, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    addRows(list, {{"a"}, {"b"}, {"c"}});
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      {10, list.rowHeight() + list.rowHeight() / 2});
    QCOMPARE(list.ListIndex(), 1);
    // The arrow key carries on from the row the click selected, so mouse and keyboard share one
    // current row.
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.ListIndex(), 2);
    // Below the last row nothing is selected.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, {10, 4 * list.rowHeight() + 2}, 600);
    // Three rows end at three row heights and the click was below four, so it hits no row. It must
    // clear the selection rather than keep row 2 or pick the nearest.
    QCOMPARE(list.ListIndex(), -1);
}

void TestListbox::screenReaderReadsTheListAsATable() {
    Listbox list;
    list.setColumnCount(3);
    list.setInitialValue("Col 1\tCol 2\tCol 3");
    list.setAccessibleName("Random rows");
    addRows(list, {{"1", "537", "AbCdEfGhIj"}, {"2", "0", "zz"}});
    list.setListIndex(1);

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&list);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Table);
    QCOMPARE(iface->text(QAccessible::Name), QString("Random rows"));
    QAccessibleTableInterface* table = iface->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(iface->childCount(), 3 + 2 * 3); // the headers, then the cells row by row
    QCOMPARE(headerNames(iface), QStringList({"Col 1", "Col 2", "Col 3"}));
    QCOMPARE(table->columnDescription(1), QString("Col 2"));

    QAccessibleInterface* cell = table->cellAt(0, 2);
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), QString("AbCdEfGhIj"));
    QCOMPARE(table->cellAt(1, 1)->text(QAccessible::Name), QString("0"));
    // Children are numbered with the three headers first and then the cells row by row, so row 1,
    // column 1 is child 3 + 1 * 3 + 1 = 7. The comparison is of pointers: both ways of asking must
    // give the same object. The next line checks the way back, from object to number.
    QCOMPARE(iface->child(3 + 1 * 3 + 1), table->cellAt(1, 1));
    QCOMPARE(iface->indexOfChild(cell), 3 + 0 * 3 + 2);
    QCOMPARE(iface->indexOfChild(iface->child(1)), 1);
    // One past the last row, and below one past the last column, must give null and not an object
    // for a cell that doesn't exist.
    QCOMPARE(table->cellAt(2, 0), nullptr);
    QCOMPARE(table->cellAt(0, 3), nullptr);

    // Each cell names its row, its column and the header over it.
    QAccessibleTableCellInterface* cellPart = cell->tableCellInterface();
    QVERIFY(cellPart);
    QCOMPARE(cellPart->rowIndex(), 0);
    QCOMPARE(cellPart->columnIndex(), 2);
    QCOMPARE(cellPart->columnHeaderCells().value(0), iface->child(2));
    QCOMPARE(cellPart->table(), iface);

    QCOMPARE(table->selectedRows(), QList<int>({1}));
    QCOMPARE(table->selectedRowCount(), 1);
    QVERIFY(table->isRowSelected(1));
    // Selection is by whole row. Row 1 is selected, so this cell of row 0 must not say it is,
    // while any cell of row 1 may be asked for it.
    QVERIFY(!cell->state().selected);
    QVERIFY(table->cellAt(1, 0)->state().selected);
    QVERIFY(table->cellAt(1, 0)->tableCellInterface()->isSelected());
    QCOMPARE(iface->focusChild(), table->cellAt(1, 0));
    // Goes the other way: a selection made through the accessible table must reach the list
    // itself.
    QVERIFY(table->selectRow(0));
    QCOMPARE(list.ListIndex(), 0);

    list.DeleteAllRows();
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(iface->childCount(), 3);
    QCOMPARE(table->selectedRows(), QList<int>());
    QCOMPARE(table->cellAt(0, 0), nullptr);
    // The headers stay, read without any row.
    QCOMPARE(headerNames(iface), QStringList({"Col 1", "Col 2", "Col 3"}));

    list.setHasHeading(false);
    // With the rows gone and the headings off, neither kind of child is left.
    QCOMPARE(iface->childCount(), 0);
    QCOMPARE(iface->child(0), nullptr);
}

void TestListbox::screenReaderHearsRowsAddedSortedAndCleared() {
    Listbox list;
    list.setColumnCount(2);
    list.setInitialValue("Col 1\tCol 2");
    list.setCompareRowsHandler(numericHandler(list));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&list);
    ScreenReader reader(&list);

    addRows(list, {{"3", "c"}, {"1", "a"}, {"2", "b"}});
    using Change = QAccessibleTableModelChangeEvent;
    QList<HeardEvent> changes = reader.changes();
    // `changes` is a copy taken after the filling, with the events of row r at 2 * r and 2 * r +
    // 1. The headings were set before the reader was made, so they add nothing to the count.
    QCOMPARE(changes.size(), 6); // per row: inserted, then its second cell written
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(changes[2 * row].change, int(Change::RowsInserted));
        QCOMPARE(changes[2 * row].firstRow, row);
        QCOMPARE(changes[2 * row].lastRow, row);
        QCOMPARE(changes[2 * row + 1].change, int(Change::DataChanged));
        QCOMPARE(changes[2 * row + 1].firstRow, row);
    }

    // A cell read before the sort reads the row now in its place.
    QAccessibleInterface* first = table->tableInterface()->cellAt(0, 0);
    QCOMPARE(first->text(QAccessible::Name), QString("3"));
    heard().clear();
    // A sort is told as one change covering rows 0 to 2, not as one event per moved row.
    list.pressHeading(0);
    changes = reader.changes();
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes[0].change, int(Change::DataChanged));
    QCOMPARE(changes[0].firstRow, 0);
    QCOMPARE(changes[0].lastRow, 2);
    QCOMPARE(first->text(QAccessible::Name), QString("1"));
    // The sorted header's description changed with it.
    QVERIFY(std::any_of(heard().cbegin(), heard().cend(), [](const HeardEvent& e) {
        return e.type == QAccessible::DescriptionChanged && e.child == 0;
    }));

    // Takes the id while the cell object still exists. After DeleteAllRows the pointer `first`
    // must not be used any more, but an id can still be looked up and gives null once its object
    // is gone.
    const QAccessible::Id firstId = QAccessible::uniqueId(first);
    heard().clear();
    list.DeleteAllRows();
    changes = reader.changes();
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes[0].change, int(Change::ModelReset));
    // Cells made for the rows that went are gone with them.
    QCOMPARE(QAccessible::accessibleInterface(firstId), nullptr);
    QCOMPARE(table->tableInterface()->rowCount(), 0);
}

void TestListbox::headerPressSortsAsAClickAndTellsTheOrder() {
    // Two lists alike: one sorted by clicks on its headings, the other by its headers' press
    // action; they must agree after every step.
    Listbox clicked;
    Listbox pressed;
    for (Listbox* list : {&clicked, &pressed}) {
        list->setColumnCount(3);
        list->setInitialValue("Col 1\tCol 2\tCol 3");
        // Each list gets a handler bound to itself. Sharing one would make the second list sort by
        // the first one's cells.
        list->setCompareRowsHandler(numericHandler(*list));
        list->resize(400, 300);
        addRows(*list, {{"1", "30", "b"}, {"2", "10", "c"}, {"3", "20", "a"}});
    }
    // Only the list that is clicked needs to be on screen. The other is never shown, so the press
    // action must work without a visible window.
    clicked.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clicked));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&pressed);
    QAccessibleInterface* header1 = table->child(1);
    QAccessibleActionInterface* action = header1->actionInterface();
    QVERIFY(action);
    QCOMPARE(action->actionNames(), QStringList({QAccessibleActionInterface::pressAction()}));
    // Not sorted on yet: no order to tell.
    QCOMPARE(header1->text(QAccessible::Description), QString());

    // Column 1 goes ascending, then descending. After a turn on column 2 it comes back as
    // descending, because each column keeps its own direction and only a press on the heading
    // already sorted by flips it.
    const struct {
        int column;
        QString order;
    } steps[] = {{1, "ascending"}, {1, "descending"}, {2, "ascending"}, {1, "descending"}};
    for (const auto& step : steps) {
        QTest::mouseClick(clicked.headingView()->viewport(), Qt::LeftButton, {},
                          headingCentre(clicked, step.column), 600);
        table->child(step.column)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        for (int c = 0; c < 3; ++c)
            QCOMPARE(column(pressed, c), column(clicked, c));
        QCOMPARE(pressed.HeadingIndex(), clicked.HeadingIndex());
        QCOMPARE(pressed.ColumnSortDirection(step.column),
                 clicked.ColumnSortDirection(step.column));
        QCOMPARE(table->child(step.column)->text(QAccessible::Description), step.order);
        // The steps use only columns 1 and 2, so 3 - step.column is the other one. It must claim
        // no order, even if it was sorted by a step earlier.
        QCOMPARE(table->child(3 - step.column)->text(QAccessible::Description), QString());
    }
    QCOMPARE(column(pressed, 1), QStringList({"30", "20", "10"}));

    // The names are looked up when the description is read, so new ones show without another sort.
    pressed.setSortOrderNames("croissant", "décroissant");
    QCOMPARE(header1->text(QAccessible::Description), QString("décroissant"));
}

void TestListbox::headingClaimsAnOrderOnlyWhileTheRowsAreInIt_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<bool>("claimed");

    // Sorted while empty, then filled, as the main window does.
    QTest::newRow("numbers appended in the first column's order")
        << 0 << 1 << QList<QStringList>{{"1", "30"}, {"2", "10"}, {"10", "20"}} << true;
    // The 10 after the 30 breaks the ascending order, so the claim must go, even though column 0
    // happens to run in order.
    QTest::newRow("second column out of its order")
        << 1 << 1 << QList<QStringList>{{"1", "30"}, {"2", "10"}, {"3", "20"}} << false;
    QTest::newRow("second column in its order")
        << 1 << 1 << QList<QStringList>{{"1", "10"}, {"2", "20"}, {"3", "30"}} << true;
    // From 3 to 2 the descending order holds; the 5 that follows breaks it. A claim can thus be
    // lost at a later row and not only at the second one.
    QTest::newRow("descending, a row out of order")
        << 0 << -1 << QList<QStringList>{{"3", ""}, {"2", ""}, {"5", ""}} << false;
    // The handler answers -1 for equal numbers whichever way it is asked. The claim has to survive
    // that, so a tie must not be taken for a step in the wrong direction.
    QTest::newRow("equal rows keep any order")
        << 1 << -1 << QList<QStringList>{{"1", "5"}, {"2", "5"}} << true;
}

void TestListbox::headingClaimsAnOrderOnlyWhileTheRowsAreInIt() {
    QFETCH(int, column);
    QFETCH(int, direction);
    QFETCH(QList<QStringList>, rows);
    QFETCH(bool, claimed);

    Listbox list;
    list.setColumnCount(2);
    list.setInitialValue("Col 1\tCol 2");
    list.setCompareRowsHandler(numericHandler(list));
    list.setColumnSortDirection(column, direction);
    list.setSortedColumn(column);
    // With no rows the order holds trivially, so the heading may claim it from the start. The rows
    // added later then either keep the claim or end it.
    list.Sort();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&list);
    const QString order = direction > 0 ? "ascending" : "descending";
    QCOMPARE(table->child(column)->text(QAccessible::Description), order);

    ScreenReader reader(&list);
    heard().clear();
    addRows(list, rows);
    QCOMPARE(table->child(column)->text(QAccessible::Description), claimed ? order : QString());
    // Only the shown heading ever claims an order.
    QCOMPARE(table->child(1 - column)->text(QAccessible::Description), QString());
    // Readers are told when the claim goes.
    const bool toldOfTheChange =
        std::any_of(heard().cbegin(), heard().cend(), [column](const HeardEvent& e) {
            return e.type == QAccessible::DescriptionChanged && e.child == column;
        });
    // Told exactly when the claim was lost: rows that arrive in order must not make the reader
    // announce the heading again.
    QCOMPARE(toldOfTheChange, !claimed);

    // Sorting again makes the claim true again.
    list.Sort();
    // Whatever order the rows came in, they now follow the chosen column and direction, so the
    // description is back.
    QCOMPARE(table->child(column)->text(QAccessible::Description), order);
}

void TestListbox::pressOnAHeadingTellsTheNewOrderOnce_data() {
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("order");

    const QList<QStringList> rows{{"3", "c"}, {"1", "a"}, {"2", "b"}};
    // The first column is sorted ascending beforehand, as the main window opens.
    QTest::newRow("sorted heading reversed") << 0 << rows << "descending";
    // With nothing to move, the press must still reverse the heading's order and announce it.
    QTest::newRow("sorted heading reversed, no rows") << 0 << QList<QStringList>{} << "descending";
    QTest::newRow("another heading") << 1 << rows << "ascending";
}

void TestListbox::pressOnAHeadingTellsTheNewOrderOnce() {
    QFETCH(int, pressed);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, order);

    Listbox list;
    list.setColumnCount(2);
    list.setInitialValue("Col 1\tCol 2");
    list.setCompareRowsHandler(numericHandler(list));
    list.setHeadingIndex(0);
    list.setColumnSortDirection(0, 1);
    list.setSortedColumn(0);
    list.Sort();
    // Filled after the sort with 3, 1, 2, so column 0 is out of order before the press. The reader
    // is made only afterwards, so announcements made while filling aren't counted.
    addRows(list, rows);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&list);

    ScreenReader reader(&list);
    heard().clear();
    list.pressHeading(pressed);
    QCOMPARE(table->child(pressed)->text(QAccessible::Description), order);
    // Each heading whose order changed is told once, with what it says at the end.
    for (int column = 0; column < 2; ++column) {
        const auto told =
            std::count_if(heard().cbegin(), heard().cend(), [column](const HeardEvent& e) {
                return e.type == QAccessible::DescriptionChanged && e.child == column;
            });
        // The condition covers both comparisons before the question mark. Heading 0 is expected
        // once in every case, as it held the sort before the press: it is either reversed or gives
        // way to heading 1. Heading 1 is told only when it is the one pressed.
        QCOMPARE(told, column == pressed || column == 0 ? 1 : 0);
    }
}

void TestListbox::rowTheUserIsOnIsReadWhereverTheViewIs() {
    Listbox list;
    list.setColumnCount(2);
    list.setInitialValue("Col 1\tCol 2");
    list.resize(300, 120);
    for (int r = 1; r <= 200; ++r)
        addRows(list, {{QString::number(r), QStringLiteral("cell %1").arg(r)}});
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setFocus();
    list.setListIndex(1);
    // The view goes on following the newest row, away from the user's row.
    list.setScrollPosition(list.RowCount());
    // Makes sure the view really moved past row 1; otherwise the checks below would pass without
    // testing anything.
    QVERIFY(list.ScrollPosition() > 1);

    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(&list)->tableInterface();
    for (int c = 0; c < 2; ++c) {
        // Row 1 is scrolled out of sight but is the current row, so its cells must not be reported
        // as offscreen: a reader could otherwise pass over the very row the user is on. Row 2,
        // just as far out of view, shows the ordinary answer.
        QAccessibleInterface* cell = table->cellAt(1, c);
        QVERIFY(!cell->state().offscreen);
        QCOMPARE(cell->text(QAccessible::Name), c == 0 ? QString("2") : QString("cell 2"));
    }
    // Other rows out of view are said to be so.
    QVERIFY(table->cellAt(2, 0)->state().offscreen);
}

void TestListbox::keyboardWalksTheHeadingsThenTheRows() {
    // The fields on either side of the list give Tab somewhere to come from and go to. Without
    // setTabOrder, Qt follows the order in which the widgets are made, so they must be created as
    // before, list, after.
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* list = new Listbox(&window);
    auto* after = new QLineEdit(&window);
    list->setColumnCount(3);
    list->setInitialValue("Col 1\tCol 2\tCol 3");
    list->setCompareRowsHandler(numericHandler(*list));
    list->setGeometry(0, 30, 400, 200);
    after->move(0, 240);
    addRows(*list, {{"1", "30", "b"}, {"2", "10", "c"}, {"3", "20", "a"}});
    vitrine::testing::FocusFrameRecorder style;
    // A style set on a widget doesn't pass to its children, so the heading view needs it as well;
    // otherwise frames drawn there would go unrecorded.
    list->setStyle(&style);
    list->headingView()->setStyle(&style);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus(Qt::OtherFocusReason);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    ScreenReader reader(list);

    // Tab comes in on the first heading.
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(list->hasFocus());
    QCOMPARE(list->headingFocus(), 0);
    // After the focus event Qt sends for the list as a whole.
    QTRY_COMPARE(reader.focusedChildren().value(reader.focusedChildren().size() - 1, -2), 0);
    // Marks how many focus events came with Tab, so that the comparison below sees only those
    // caused by the arrow keys.
    const qsizetype seen = reader.focusedChildren().size();
    QTest::keyClick(list, Qt::Key_Right);
    QTest::keyClick(list, Qt::Key_Right);
    QTest::keyClick(list, Qt::Key_Right); // no further than the last
    QCOMPARE(list->headingFocus(), 2);
    QTest::keyClick(list, Qt::Key_Left);
    QCOMPARE(list->headingFocus(), 1);
    // The third Right can't move any further, yet it announces heading 2 again, hence the two 2s
    // before Left returns to 1.
    QCOMPARE(reader.focusedChildren().mid(seen), QList<int>({1, 2, 2, 1}));
    QVERIFY(table->child(1)->state().focused);
    QVERIFY(!table->child(0)->state().focused);
    QCOMPARE(table->focusChild(), table->child(1));

    // The focused heading, and only it, is framed.
    style.framed.clear();
    // repaint() paints before it returns, so the recorder is filled by the next lines; update()
    // would only queue the painting.
    list->headingView()->viewport()->repaint();
    list->viewport()->repaint();
    // A set, because the same frame may be drawn by more than one paint. What matters is how many
    // different places were framed.
    QSet<QPair<const QWidget*, QRect>> framed(style.framed.cbegin(), style.framed.cend());
    QCOMPARE(framed.size(), 1); // however many times it was painted
    QCOMPARE(style.framed[0].first, list->headingView());
    // The frame must lie between the start of section 1 and the start of section 2, so that it
    // marks heading 1 and touches neither neighbour.
    QVERIFY(list->headingView()->sectionPosition(1) <= style.framed[0].second.left());
    QVERIFY(style.framed[0].second.right() < list->headingView()->sectionPosition(2));

    // Space sorts, Return reverses, as clicks on the heading do.
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(list->SortedColumn(), 1);
    QCOMPARE(column(*list, 1), QStringList({"10", "20", "30"}));
    // The Space before it made column 1 the sorted one, so this press finds it sorted already and
    // reverses it.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(column(*list, 1), QStringList({"30", "20", "10"}));
    QCOMPARE(list->headingFocus(), 1);

    // Tab goes on to the rows, within the list; the current row is framed.
    list->setListIndex(0);
    // The list is one stop with two parts. Tab on a heading moves to the rows while the widget
    // keeps the focus, and headingFocus() turns to -1 to say the rows have it.
    QTest::keyClick(list, Qt::Key_Tab);
    QVERIFY(list->hasFocus());
    QCOMPARE(list->headingFocus(), -1);
    QVERIFY(!table->child(1)->state().focused);
    QVERIFY(table->tableInterface()->cellAt(0, 0)->state().focused);
    style.framed.clear();
    list->headingView()->viewport()->repaint();
    list->viewport()->repaint();
    framed = QSet(style.framed.cbegin(), style.framed.cend());
    QCOMPARE(framed.size(), 1); // however many times it was painted
    QCOMPARE(style.framed[0].first, list);
    // The frame spans the full width of the viewport and not just one cell. It begins at y = 0
    // because row 0 is at the top.
    QCOMPARE(style.framed[0].second, QRect(0, 0, list->viewport()->width(), list->rowHeight()));

    // Up from the first row goes back to the heading left last; Down returns to the rows.
    QTest::keyClick(list, Qt::Key_Up);
    // Heading 1 and not 0: the list remembers which heading had the focus last. The current row
    // stays at 0 while the focus is on the headings.
    QCOMPARE(list->headingFocus(), 1);
    QCOMPARE(list->ListIndex(), 0);
    // The first Down only leaves the headings and doesn't move the current row. It takes the
    // second to go from row 0 to row 1.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->headingFocus(), -1);
    QCOMPARE(list->ListIndex(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->ListIndex(), 1);

    // Shift+Tab from the rows goes back to the headings, then out of the list.
    QTest::keyClick(list, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(list->hasFocus());
    QCOMPARE(list->headingFocus(), 1);
    // From the headings Shift+Tab leaves the list, mirroring Tab, which leaves it from the rows.
    QTest::keyClick(list, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(before->hasFocus());
    // Shift+Tab into the list comes in on the rows; Tab from the rows leaves it.
    after->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(list->hasFocus());
    QCOMPARE(list->headingFocus(), -1);
    QTest::keyClick(list, Qt::Key_Tab);
    QVERIFY(after->hasFocus());
}

void TestListbox::rowFilledAcrossASortByAThreadStaysWhole() {
    // A filling thread gives way between a row's cells; a heading click may sort meanwhile.
    // Writing the rest of the row at LastIndex() still reaches that row.
    using vitrine::toolkit::Task;
    using vitrine::toolkit::Thread;
    Listbox list;
    list.setColumnCount(3);
    list.setCompareRowsHandler(numericHandler(list));
    addRows(list, {{"1", "50", "r1"}, {"2", "10", "r2"}});
    Thread thread;
    bool halfway = false;
    // The coroutine captures the test's locals by reference and goes on using them after each
    // pause, so they must last until it ends. The wait for NotRunning further down makes sure of
    // that.
    thread.setRunHandler([&]() -> Task<void> {
        list.AddRow("3");
        list.setCell(list.LastIndex(), 1, "5");
        halfway = true;
        thread.Suspend(); // hold it here until the test has sorted
        co_await thread.Yield();
        // LastIndex() must be asked again after the pause. The sort puts the rows in the order 3,
        // 2, 1, so an index of 2 kept from before would write "r3" into row "1"; LastIndex() now
        // gives 0.
        list.setCell(list.LastIndex(), 2, "r3");
    });
    thread.Run();
    QTRY_VERIFY(halfway);
    // Sorts while the row is half filled. Its 5 is below 10 and 50, so it goes to the top with its
    // third cell still empty.
    list.setSortedColumn(1);
    list.Sort();
    QCOMPARE(list.Cell(0, 2), QString()); // row 3 moved to the top, its last cell unwritten
    thread.Resume();
    QTRY_COMPARE(thread.State(), int(Thread::NotRunning));
    QCOMPARE(column(list, 1), QStringList({"5", "10", "50"}));
    // A late cell that went into the wrong row would show here as two tags that don't match.
    for (int r = 0; r < list.RowCount(); ++r)
        QCOMPARE(list.Cell(r, 2), "r" + list.Cell(r, 0));
}

void TestListbox::fullListWithManyTiesSortsThroughMinusOneForEqual() {
    // A "less" that answers true both ways for equal numbers breaks std::sort outright; this is
    // the list the program builds, at its full size.
    Listbox list;
    list.setColumnCount(3);
    list.setCompareRowsHandler(numericHandler(list));
    QRandomGenerator random(1234);
    for (int i = 0; i < 65536; ++i) {
        // The list starts empty and nothing sorts while it is filled, so the new row's index is i
        // and LastIndex() isn't needed.
        list.AddRow(QString::number(i + 1));
        // bounded(1001) gives 0 to 1000, so about 65 rows share each value and ties turn up
        // throughout the sort.
        list.setCell(i, 1, QString::number(random.bounded(1001)));
        list.setCell(i, 2, "r" + QString::number(i + 1));
    }
    // Each sort starts from the order the one before it left. The last is column 0 descending,
    // which is why the first cell must read 65536 at the end.
    for (int sortColumn : {1, 0}) {
        for (int direction : {1, -1}) {
            list.setColumnSortDirection(sortColumn, direction);
            list.setSortedColumn(sortColumn);
            list.Sort();
            QVERIFY2(numbersOrdered(list, sortColumn, direction),
                     qPrintable(QString("column %1, direction %2").arg(sortColumn).arg(direction)));
        }
    }
    // Column 0 is different in every row, so a set of 65536 texts shows that no row was lost or
    // doubled over the four sorts. The tag check in the loop shows that rows were moved whole.
    QSet<QString> seen;
    for (int r = 0; r < list.RowCount(); ++r) {
        QCOMPARE(list.Cell(r, 2), "r" + list.Cell(r, 0));
        seen.insert(list.Cell(r, 0));
    }
    QCOMPARE(seen.size(), 65536);
    QCOMPARE(list.Cell(0, 0), QString("65536"));
}

void TestListbox::selfContradictingHandlerStillYieldsEveryRowOnce() {
    Listbox list;
    list.setColumnCount(1);
    for (int i = 0; i < 1000; ++i)
        list.AddRow(QString::number(i));
    // With such answers no order is right, so none is checked. What must still hold is that the
    // sort ends and that all 1000 different texts are there afterwards.
    list.setCompareRowsHandler([](int, int, int, int& result) {
        result = 1; // "greater" whichever way it is asked
        return true;
    });
    list.setSortedColumn(0);
    list.Sort();
    QSet<QString> seen;
    for (int r = 0; r < list.RowCount(); ++r)
        seen.insert(list.Cell(r, 0));
    QCOMPARE(seen.size(), 1000);
}

// Supplies main(): it makes the application object that widgets need and runs the test class. The
// moc file is included below it because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_MAIN(TestListbox)
#include "tst_listbox.moc"
