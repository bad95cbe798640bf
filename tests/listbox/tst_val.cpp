// Val reads the number at the start of a text, as the list's sort handler relies on.

#include "toolkit/listbox/val.h"

#include <QTest>
#include <cmath>
#include <limits>

using vitrine::toolkit::Val;

// Compares Val's result with an expected double for many short texts, then for very long or
// borderline numbers, then for slices of a longer string. The first two groups are table driven:
// Qt Test calls the slot ending in _data to fill the rows, then runs the slot of the same name
// once per row, where QFETCH picks up the columns by name. A new case there needs only a new row.
// Text that holds no number is expected to give 0.
class TestVal : public QObject {
    Q_OBJECT

private slots:
    void readsTheLeadingNumber_data();
    void readsTheLeadingNumber();
    void roundsLongNumbersCorrectly_data();
    void roundsLongNumbersCorrectly();
    void readsOnlyTheViewItIsGiven();
};

void TestVal::readsTheLeadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("whole number") << "537" << 537.0;
    QTest::newRow("largest row number") << "65536" << 65536.0;
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("leading spaces and tab") << "  \t42" << 42.0;
    QTest::newRow("plus sign") << "+5" << 5.0;
    QTest::newRow("minus sign") << "-12" << -12.0;
    QTest::newRow("fraction") << "3.25" << 3.25;
    QTest::newRow("fraction without whole part") << ".5" << 0.5;
    QTest::newRow("negative fraction") << "-.5" << -0.5;
    QTest::newRow("point without fraction") << "5." << 5.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("negative capital exponent") << "1E-2" << 0.01;
    QTest::newRow("fraction and signed exponent") << "2.5e+2" << 250.0;
    QTest::newRow("one tenth is correctly rounded") << "0.1" << 0.1;
    QTest::newRow("stops at letters") << "12abc" << 12.0;
    QTest::newRow("stops at trailing space") << "7 8" << 7.0;
    QTest::newRow("comma is not a decimal mark") << "1,5" << 1.0;
    QTest::newRow("second point ends the number") << "1.2.3" << 1.2;
    // An exponent mark counts only when digits follow it; otherwise the number ends before it and
    // keeps its value, here 1 rather than 0.
    QTest::newRow("exponent without digits is left out") << "1e" << 1.0;
    QTest::newRow("signed exponent without digits is left out") << "4e+" << 4.0;
    // The value lies above 2^53, so not every integer of this size has a double of its own.
    QTest::newRow("digits past the fast path") << "123456789012345678" << 123456789012345678.0;
    QTest::newRow("many fraction digits") << "0.333333333333333333333" << 1.0 / 3.0;
    QTest::newRow("overflow gives infinity") << "1e400" << inf;
    QTest::newRow("negative overflow") << "-1e400" << -inf;
    QTest::newRow("underflow gives zero") << "1e-400" << 0.0;
    // The exponent itself is too large for a signed 64-bit integer, so adding up its digits
    // unchecked would overflow.
    QTest::newRow("huge exponent does not wrap") << "1e99999999999999999999" << inf;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters only") << "abc" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("space after sign") << "- 5" << 0.0;
    QTest::newRow("two signs") << "--1" << 0.0;
    QTest::newRow("hexadecimal is not read") << "0x1F" << 0.0;
    // This character is a digit to Unicode-aware tests such as QChar::isDigit, yet only ASCII
    // digits may count here.
    QTest::newRow("other scripts' digits are not read") << QString::fromUtf8("\u0663") << 0.0;
}

void TestVal::readsTheLeadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Val(text), expected);
}

void TestVal::roundsLongNumbersCorrectly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    // 2^53 + 1 lies halfway between two doubles and must round to the even one.
    QTest::newRow("halfway rounds to even") << "9007199254740993" << 9007199254740992.0;
    QTest::newRow("just above halfway")
        << "9007199254740993.0000000000000000001" << 9007199254740994.0;
    // A power of ten applied in one step would not do: 1e-324 is itself rounded to zero as a
    // double.
    QTest::newRow("smallest subnormal") << "4.9406564584124654e-324" << 4.9406564584124654e-324;
    QTest::newRow("largest double") << "1.7976931348623157e308" << 1.7976931348623157e308;
    // Past the digits kept for rounding, a dropped non-zero digit must still tip a tie upwards.
    QTest::newRow("tie broken by the 800th digit")
        << QString("9007199254740993.") + QString(770, u'0') + "1" << 9007199254740994.0;
    QTest::newRow("800 digits before the point")
        << QString("1") + QString(799, u'0') << std::numeric_limits<double>::infinity();
    QTest::newRow("400 zeros after the point") << QString("0.") + QString(400, u'0') + "1" << 0.0;
    // 300 zeros and then 125 make 125 x 10^-303, or 1.25e-301. Leading zeros set the scale but are
    // not significant digits.
    QTest::newRow("long zeros then a normal number")
        << QString("0.") + QString(300, u'0') + "125" << 1.25e-301;
}

void TestVal::roundsLongNumbersCorrectly() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Val(text), expected);
}

void TestVal::readsOnlyTheViewItIsGiven() {
    const QString text = "12345";
    // The view ends at "12" while the string goes on with 3, so reading past the view's length
    // would give a larger number.
    QCOMPARE(Val(QStringView(text).left(2)), 12.0);
    QCOMPARE(Val(QStringView(text).mid(1, 3)), 234.0);
}

// Val needs no window, so the test runs on a QCoreApplication and without a display.
QTEST_GUILESS_MAIN(TestVal)
#include "tst_val.moc"
