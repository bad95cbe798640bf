#pragma once

#include "toolkit/core/application.h"

#include <QPointer>
#include <QString>

namespace vitrine {

namespace toolkit = vitrine::toolkit;

// The application object: the state that crosses windows (whether the menu commands are
// available, the window File > Close acts on, document numbering, the Window menu's size) and
// the operations of the File and Window menus.
class App : public toolkit::Application {
    Q_OBJECT
public:
    App();
    ~App() override;
    // The application object registered at start-up.
    static App& instance();

    // True while the menu commands are available.
    bool DrapMenu = false;
    // The main or document window that last came to the front. Not cleared when it closes;
    // a window that has gone reads as none.
    QPointer<toolkit::Window> FenetrFront;
    // The number given to the last document created.
    quint16 NoFdoc = 0;
    // The number of document entries in the Window menu.
    qint16 DerMenuF = 0;

    bool MenuFprin_Action(qint32 index);
    bool FichNouvDoc_Action();
    bool FichFermer_Action();
    void CheckWinMenu(const QString& title);
    void ActuMenuF(const QString& title, bool add);
    void VokMsgBox(const QString& message);
    void CreerNouvFdoc();

protected:
    void Event_EnableMenuItems() override;
};

} // namespace vitrine
