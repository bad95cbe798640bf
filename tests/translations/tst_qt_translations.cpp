// Qt's own texts follow the program's language: started in French, a text field's context menu
// is French.

#include "app/Startup.h"
#include "testsupport.h"
#include "windows/main/WinMain.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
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
};

QTEST_MAIN(QtTranslations)
#include "tst_qt_translations.moc"
