// The application's one menu bar and the Window menu's document entries.

#pragma once

#include "toolkit/core/menubar.h"

namespace vitrine {

// The application's menu bar: File, Edit and Window. One instance serves the application and
// every window that carries a menu bar.
class MenuBar1 : public toolkit::MenuBar {
    Q_OBJECT
public:
    // The single instance, made and filled on first use.
    static MenuBar1& instance();
    // Lets the instance go when the application ends.
    static void release();

    void Untitled0();
    void Untitled1();
    void Untitled2();

private:
    MenuBar1();
};

// An entry of the Window menu standing for a document window. Entry 0, the main window's, is a
// plain item of the same name.
class MenuFprin : public toolkit::MenuItem {
    Q_OBJECT
public:
    // Installs itself in the Window menu with a fresh Index, showing the main window's caption
    // until its creator gives it its own.
    MenuFprin();
};

// Look-ups in the application's menu bar, made at the moment of use; none when nothing matches.
namespace menu {
toolkit::MenuItem* MenuFprin(qint32 index);
toolkit::MenuItem* FichNouvDoc();
toolkit::MenuItem* FichFermer();
toolkit::MenuItem* FichierQuitter();
toolkit::MenuItem* find(const QString& name);
} // namespace menu

} // namespace vitrine
