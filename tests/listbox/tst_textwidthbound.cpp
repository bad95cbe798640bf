// The quick bound painting uses to skip measuring a cell is never narrower than the shaped text,
// so a text that needs eliding is always measured.

#include "toolkit/listbox/textwidthbound.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRandomGenerator>
#include <QTest>

using vitrine::toolkit::TextWidthBound;

class TextWidthBoundTest : public QObject {
    Q_OBJECT

private slots:
    void neverNarrowerThanTheShapedText_data() {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<bool>("bold");
        QTest::newRow("9 pt") << 9 << false;
        QTest::newRow("14 pt bold") << 14 << true;
        QTest::newRow("30 pt") << 30 << false;
    }
    void neverNarrowerThanTheShapedText() {
        QFETCH(int, pointSize);
        QFETCH(bool, bold);
        QFont font;
        font.setPointSize(pointSize);
        font.setBold(bold);
        const QFontMetricsF metrics(font);
        TextWidthBound bound;
        bound.reset(metrics);

        // Pairs fonts kern or join, then random printable ASCII like the list's cells.
        QStringList texts = {"AV", "To", "WAVE", "LT", "ffi", "Yo.", "r,", "W W W", "65536", ""};
        QRandomGenerator random(20261214);
        for (int n = 0; n < 500; ++n) {
            QString text;
            for (int k = 0, length = random.bounded(1, 40); k < length; ++k)
                text += QChar(char16_t(random.bounded(0x20, 0x7f)));
            texts << text;
        }
        for (const QString& text : std::as_const(texts)) {
            const qreal shaped = metrics.horizontalAdvance(text);
            const qreal quick = bound.of(text);
            QVERIFY2(quick >= shaped,
                     qPrintable(QString("\"%1\": %2 < %3").arg(text).arg(quick).arg(shaped)));
            // Loose enough to be useful: no more than the slack above the plain sum.
            QVERIFY2(quick <= shaped + 2 * metrics.averageCharWidth() + 2, qPrintable(text));
        }
    }

    void unknownTextsAskForMeasuring_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("accent") << QString("Fermé");
        QTest::newRow("tab") << QString("a\tb");
        QTest::newRow("delete") << QString(QChar(0x7f));
        QTest::newRow("emoji") << QString::fromUtf8("ok \xF0\x9F\x98\x80");
    }
    void unknownTextsAskForMeasuring() {
        QFETCH(QString, text);
        TextWidthBound bound;
        bound.reset(QFontMetricsF(QFont()));
        QCOMPARE(bound.of(text), qreal(-1));
    }

    void unknownUntilReset() { QCOMPARE(TextWidthBound().of(u"abc"), qreal(-1)); }
};

QTEST_MAIN(TextWidthBoundTest)
#include "tst_textwidthbound.moc"
