// A translation whose popup text has four lines: the fourth row is a component the swatch does
// not know, so choosing it says so in a message box and leaves the popup's swatch black.
// A program of its own, because the main window reads the popup's rows when it is built.

#include "swatch.h"
#include "testsupport.h"
#include "windows/main/WinMain.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

using namespace vitrine;

namespace {

// Translates only the popup's rows, into four.
class FourRowTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* /*context*/, const char* sourceText,
                      const char* /*disambiguation*/, int /*n*/) const override {
        if (qstrcmp(sourceText, "Localization.PopUpMenu_1") == 0)
            return QStringLiteral("a\rb\rc\rd");
        return {};
    }
};

} // namespace

class TestSwatchFourthRow : public QObject {
    Q_OBJECT

    FourRowTranslator m_translator;
    WinMain* m_window = nullptr;
    // What the message box said; members, since the box is answered from a timer.
    QString m_message;
    bool m_answered = false;

private slots:
    void initTestCase() {
        QCoreApplication::installTranslator(&m_translator);
        testing::startProgram();
        m_window = WinMain::existing();
        QVERIFY(m_window);
        QCOMPARE(m_window->findChild<QComboBox*>("PopupMenu1")->count(), 4);
        QCOMPARE(m_window->findChild<QComboBox*>("PopupMenu1")->itemText(3), QStringLiteral("d"));
    }

    void cleanupTestCase() { QCoreApplication::removeTranslator(&m_translator); }

    void fourthRowSaysSoAndTurnsTheSwatchBlack() {
        QTRY_COMPARE(
            testing::uniformColour(m_window->findChild<toolkit::Canvas*>("CanvasPopupMenu")),
            QColor(QRgb(0xFF0000)));

        testing::whenModalShows([this](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) {
                modal->close();
                return;
            }
            m_message = box->text();
            m_answered = true;
            box->button(QMessageBox::Ok)->click();
        });
        testing::clickPopupRow(m_window->findChild<QComboBox*>("PopupMenu1"), 3);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(m_answered);
        QCOMPARE(m_message, QStringLiteral("Tu as oublié un truc Vok !"));
        QCOMPARE(m_window->findChild<QComboBox*>("PopupMenu1")->currentIndex(), 3);
        QTRY_COMPARE(
            testing::uniformColour(m_window->findChild<toolkit::Canvas*>("CanvasPopupMenu")),
            QColor(QRgb(0x000000)));

        // The window goes on as before.
        testing::clickPopupRow(m_window->findChild<QComboBox*>("PopupMenu1"), 1);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(
            testing::uniformColour(m_window->findChild<toolkit::Canvas*>("CanvasPopupMenu")),
            QColor(QRgb(0x00FF00)));
    }
};

QTEST_MAIN(TestSwatchFourthRow)
#include "tst_swatch_fourth_row.moc"
