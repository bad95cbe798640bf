// The application object and the state that crosses the program's windows.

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
    bool menusAvailable() const { return DrapMenu; }
    // The number given to the last document created.
    quint16 lastDocumentNumber() const { return NoFdoc; }
    // The number of document entries in the Window menu.
    qint16 documentEntryCount() const { return DerMenuF; }

    // The handlers of the Window menu's entries, File > New and File > Close.
    bool MenuFprin_Action(qint32 index);
    bool FichNouvDoc_Action();
    bool FichFermer_Action();
    // Checks the Window-menu entry of that title and unchecks the others.
    void CheckWinMenu(const QString& title);
    // Adds a document (its window and its Window-menu entry) or removes the entry of that title.
    void ActuMenuF(const QString& title, bool add);
    // A message box during which the menu commands are withdrawn.
    void VokMsgBox(const QString& message);
    // Creates the next numbered document.
    void CreerNouvFdoc();

    // What the windows tell.
    // The main window, whose entry is the Window menu's first; set once it exists.
    void setMainWindow(toolkit::Window* window);
    // The menu commands made available or withdrawn, the menus following at once.
    void setMenusAvailable(bool available);
    // A main or document window came to the front; `entry` is its Window-menu entry's text.
    void windowCameForward(toolkit::Window* window, const QString& entry);
    // The main window has opened: documents are numbered from 1 again.
    void restartDocuments();

    // Withdraws the menu commands while it lives (a modal dialog's time), then gives them back
    // as they were. The menus are not redrawn: they read the state when they next open.
    class MenusWithdrawn {
    public:
        explicit MenusWithdrawn(App& app)
            : m_app(app)
            , m_before(app.DrapMenu) {
            app.DrapMenu = false;
        }
        ~MenusWithdrawn() { m_app.DrapMenu = m_before; }
        MenusWithdrawn(const MenusWithdrawn&) = delete;
        MenusWithdrawn& operator=(const MenusWithdrawn&) = delete;

    private:
        App& m_app;
        bool m_before;
    };

signals:
    // A new document of that title is wanted, its entry already in the Window menu: whoever
    // makes the windows makes it and shows it.
    void documentWanted(const QString& title);

protected:
    void Event_EnableMenuItems() override;

private:
    void markFrontWindowAfter(const QString& closingTitle);

    bool DrapMenu = false;
    QPointer<toolkit::Window> FenetrFront;
    quint16 NoFdoc = 0;
    qint16 DerMenuF = 0;

    QPointer<toolkit::Window> m_mainWindow;
};

} // namespace vitrine
