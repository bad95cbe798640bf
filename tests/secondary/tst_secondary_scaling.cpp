// The secondary windows at the desktop's font and at larger sizes of it (11 and 14 pt): each is
// laid out larger in step with the font, so that their buttons' captions stay whole.

#include "testsupport.h"
#include "toolkit/core/fontscale.h"
#include "toolkit/core/window.h"
#include "windows/main/WinMain.h"
#include "windows/secondary/WinDoc.h"
#include "windows/secondary/WinDrawer.h"
#include "windows/secondary/WinFloat.h"
#include "windows/secondary/WinSheet.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace vitrine;

// Twelve rows run through one test: four windows at three point sizes. Each row sets the
// application font, then obtains its window, and compares the content area with the designed size
// taken through the layout scale. It then measures each button's caption and each label's text
// against the room they have.
class SecondaryScaling : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        testing::startProgram();
        // Rows replace the application's font and do not put it back, so each starts from this
        // copy and changes only the point size.
        m_platformFont = QApplication::font();
    }

    void windowGrowsWithTheFontAndItsCaptionsFit_data() {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<QString>("which");
        QTest::addColumn<QSize>("designed");
        for (int pointSize : {9, 11, 14}) {
            QTest::addRow("sheet at %d pt", pointSize) << pointSize << "sheet" << QSize(600, 213);
            QTest::addRow("floating window at %d pt", pointSize)
                << pointSize << "floating" << QSize(362, 176);
            QTest::addRow("drawer at %d pt", pointSize) << pointSize << "drawer" << QSize(414, 126);
            QTest::addRow("document at %d pt", pointSize)
                << pointSize << "document" << QSize(608, 740);
        }
    }
    void windowGrowsWithTheFontAndItsCaptionsFit() {
        QFETCH(int, pointSize);
        QFETCH(QString, which);
        QFETCH(QSize, designed);
        // The desktop's family at this size; each window made afresh at it.
        QFont font = m_platformFont;
        font.setPointSize(pointSize);
        QApplication::setFont(font);
        // Were the scale stuck at 1, the size comparison below would still hold, since both sides
        // would be the designed size.
        if (pointSize >= 14)
            QVERIFY(toolkit::layoutScale() > 1.3);
        toolkit::Window* window = nullptr;
        if (which == QLatin1String("sheet"))
            window = &WinSheet::instance();
        else if (which == QLatin1String("floating"))
            window = &WinFloat::instance(&WinMain::instance());
        else if (which == QLatin1String("drawer"))
            window = &WinDrawer::instance();
        else
            window = WinDoc::create();
        QVERIFY(window);
        const QPointer<toolkit::Window> made = window;
        // The guard also runs when a failing check returns early, so that no window laid out at
        // one size is left for the next row. Through the QPointer, a window that has already gone
        // makes this a delete of null, which does nothing.
        const auto forget = qScopeGuard([&] { delete made.data(); });
        QCOMPARE(window->content()->size(), toolkit::scaled(designed, toolkit::layoutScale()));
        const auto buttons = window->content()->findChildren<QPushButton*>();
        for (const QPushButton* button : buttons) {
            // With this flag an ampersand is measured as the mnemonic mark it becomes, not as a
            // character.
            const QSize caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
            const QRect room = testing::captionRoom(*button);
            QVERIFY2(room.width() >= caption.width() && room.height() >= caption.height(),
                     qPrintable(button->objectName()));
        }
        // Its texts are whole too.
        for (const QLabel* label : window->content()->findChildren<QLabel*>()) {
            // The text is wrapped at the label's width, so a text too long for it shows up as a
            // rectangle reaching past the bottom. Passing the alignment puts that rectangle where
            // the label draws, which matters because contains() compares position as well as size.
            const QRect needed = label->fontMetrics().boundingRect(
                label->contentsRect(), int(label->alignment()) | Qt::TextWordWrap, label->text());
            QVERIFY2(label->contentsRect().contains(needed), qPrintable(label->objectName()));
        }
    }

private:
    QFont m_platformFont;
};

QTEST_MAIN(SecondaryScaling)
#include "tst_secondary_scaling.moc"
