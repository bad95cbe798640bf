// The secondary windows at a large desktop font (14 pt): each is laid out larger in step with
// the font, so that their buttons' captions stay whole.

#include "testsupport.h"
#include "toolkit/core/fontscale.h"
#include "toolkit/core/window.h"
#include "windows/main/WinMain.h"
#include "windows/secondary/WinDoc.h"
#include "windows/secondary/WinDrawer.h"
#include "windows/secondary/WinFloat.h"
#include "windows/secondary/WinSheet.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace vitrine;

class SecondaryScaling : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The desktop's family, at a larger size.
        QFont font = QApplication::font();
        font.setPointSize(14);
        QApplication::setFont(font);
        testing::startProgram();
        QVERIFY(toolkit::layoutScale() > 1.3);
    }

    void windowGrowsWithTheFontAndItsCaptionsFit_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QSize>("designed");
        QTest::newRow("sheet") << "sheet" << QSize(600, 213);
        QTest::newRow("floating window") << "floating" << QSize(362, 176);
        QTest::newRow("drawer") << "drawer" << QSize(414, 126);
        QTest::newRow("document") << "document" << QSize(608, 740);
    }
    void windowGrowsWithTheFontAndItsCaptionsFit() {
        QFETCH(QString, which);
        QFETCH(QSize, designed);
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
        QCOMPARE(window->content()->size(), toolkit::scaled(designed, toolkit::layoutScale()));
        const auto buttons = window->content()->findChildren<QPushButton*>();
        for (const QPushButton* button : buttons) {
            const QSize caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
            const QRect room = testing::captionRoom(*button);
            QVERIFY2(room.width() >= caption.width() && room.height() >= caption.height(),
                     qPrintable(button->objectName()));
        }
        if (which == QLatin1String("document"))
            window->deleteLater();
    }
};

QTEST_MAIN(SecondaryScaling)
#include "tst_secondary_scaling.moc"
