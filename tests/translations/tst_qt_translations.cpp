// Qt's own texts follow the program's language: started in French, a text field's context menu
// is French; where Qt's translations are missing the program starts all the same.

#include "program/Startup.h"
#include "testsupport.h"
#include "windows/main/WinMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace vitrine;

class QtTranslations : public QObject {
    Q_OBJECT

private slots:
    void frenchProgramHasAFrenchTextFieldMenu() {
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!QFileInfo::exists(folder + QStringLiteral("/qtbase_fr.qm")))
            QSKIP("Qt's translations are not installed (scripts/install-deps installs them)");
        testing::startProgram();
        QVERIFY(WinMain::existing());
        QLineEdit field;
        std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        }
        QCOMPARE(texts, (QStringList{"Annuler", "Rétablir", "Couper", "Copier", "Coller",
                                     "Supprimer", "Tout sélectionner"}));
        Shutdown_();
    }

    // The real binary, given a Qt whose translations folder is empty, starts in English all
    // the same and stays up until it is closed.
    void programStartsWithoutQtTranslations() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString binary = dir.filePath(QStringLiteral("vitrine"));
        QVERIFY(QFile::copy(QStringLiteral(VITRINE_BINARY), binary));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("no-translations")));
        QFile conf(dir.filePath(QStringLiteral("qt.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("[Paths]\nPrefix=%1\nPlugins=%2\nTranslations=%3\n")
                       .arg(QLibraryInfo::path(QLibraryInfo::PrefixPath),
                            QLibraryInfo::path(QLibraryInfo::PluginsPath),
                            dir.filePath(QStringLiteral("no-translations")))
                       .toUtf8());
        conf.close();

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(binary, {});
        QVERIFY(program.waitForStarted());
        // Start-up is over well within this; a failure to start ends the process at once.
        QVERIFY2(!program.waitForFinished(3000), program.readAllStandardError().constData());
        program.kill();
        program.waitForFinished();
    }
};

QTEST_MAIN(QtTranslations)
#include "tst_qt_translations.moc"
