// Quit from the menu: no question, every window closes. (Its own program: it ends the run.)

#include "app/App.h"
#include "app/MenuBar1.h"
#include "testsupport.h"
#include "windows/main/WinMain.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace vitrine;

class QuitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::startProgram(); }

    void quitFromTheMenuClosesEveryWindowWithoutAsking() {
        App& app = App::instance();
        app.CreerNouvFdoc();
        app.CreerNouvFdoc();
        QCOMPARE(app.WindowCount(), 3);
        bool asked = false;
        testing::whenModalShows(
            [&](QWidget* modal) {
                asked = true;
                modal->close();
            },
            500);
        int exitCode = -1;
        QTimer::singleShot(0, this, [&] {
            app.EnableMenuItems();
            QVERIFY(menu::FichierQuitter()->Enabled());
            menu::FichierQuitter()->action()->trigger();
        });
        QEventLoop loop; // Quit(0) ends this loop as it would end the application's
        exitCode = loop.exec();
        QCOMPARE(exitCode, 0);
        QCOMPARE(app.WindowCount(), 0);
        QCOMPARE(app.documentEntryCount(), qint16(0));
        QVERIFY(!WinMain::existing());
        QTest::qWait(600);
        QVERIFY(!asked);
    }
};

QTEST_MAIN(QuitTest)
#include "tst_quit.moc"
