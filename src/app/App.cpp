// The application object: the File and Window menus' operations and their enabling rule.

#include "App.h"

#include "MenuBar1.h"
#include "common/Localization.h"
#include "toolkit/core/window.h"

#include <limits>

namespace vitrine {

App::App() {
    DrapMenu = false;
}

App::~App() {
    FenetrFront = nullptr;
}

App& App::instance() {
    return static_cast<App&>(*toolkit::Application::instance());
}

namespace {

// The Window menu's walk: Index from `first` up to a bound that starts at DerMenuF and rises at
// every Index no live entry holds, both Int16 compared as signed numbers.
template <typename Visit> void walkWindowMenu(qint16 first, qint16 derMenuF, Visit visit) {
    qint16 i = first;
    qint16 bound = derMenuF;
    while (i <= bound) {
        if (toolkit::MenuItem* entry = menu::MenuFprin(i)) {
            if (!visit(entry))
                return;
        } else {
            bound = static_cast<qint16>(bound + 1);
        }
        i = static_cast<qint16>(i + 1);
    }
}

} // namespace

void App::Event_EnableMenuItems() {
    for (toolkit::MenuItem* item :
         {menu::FichNouvDoc(), menu::FichFermer(), menu::FichierQuitter()}) {
        if (item)
            item->setEnabled(DrapMenu);
    }
    walkWindowMenu(0, DerMenuF, [this](toolkit::MenuItem* entry) {
        entry->setEnabled(DrapMenu);
        return true;
    });
}

void App::VokMsgBox(const QString& message) {
    DrapMenu = false;
    MsgBox(message);
    DrapMenu = true;
}

bool App::MenuFprin_Action(qint32 index) {
    if (index == 0) {
        if (m_mainWindow)
            m_mainWindow->ShowChosen();
        return false;
    }
    const auto last = static_cast<qint16>(WindowCount() - 1);
    for (qint16 i = 0; i <= last; i = static_cast<qint16>(i + 1)) {
        toolkit::MenuItem* entry = menu::MenuFprin(index);
        toolkit::Window* window = Window(i);
        if (entry && window && entry->Text() == window->Title())
            window->ShowChosen();
    }
    return false;
}

bool App::FichNouvDoc_Action() {
    CreerNouvFdoc();
    return false;
}

bool App::FichFermer_Action() {
    // The window recorded last may have closed since; then there is nothing to close.
    if (FenetrFront && FenetrFront->isOpen())
        FenetrFront->Close();
    return false;
}

void App::CheckWinMenu(const QString& title) {
    walkWindowMenu(0, DerMenuF, [&title](toolkit::MenuItem* entry) {
        entry->setChecked(entry->Text() == title);
        return true;
    });
}

void App::ActuMenuF(const QString& title, bool add) {
    if (add) {
        auto* entry = new MenuFprin; // owned by the Window menu from its construction on
        DerMenuF = static_cast<qint16>(DerMenuF + 1);
        entry->setText(title);
        entry->setAutoEnable(false);
        emit documentWanted(title);
        return;
    }
    bool wasChecked = false;
    walkWindowMenu(1, DerMenuF, [this, &title, &wasChecked](toolkit::MenuItem* entry) {
        if (entry->Text() != title)
            return true;
        wasChecked = entry->Checked();
        DerMenuF = static_cast<qint16>(DerMenuF - 1);
        entry->Close();
        return false;
    });
    if (wasChecked)
        markFrontWindowAfter(title);
}

void App::markFrontWindowAfter(const QString& closingTitle) {
    // The window that goes leaves the mark to the frontmost main or document window still open,
    // even when the window the system activates next is the drawer or the floating window.
    for (int i = 0; i < WindowCount(); ++i) {
        toolkit::Window* window = Window(i);
        if (!window || !window->isOpen() || window->Title() == closingTitle)
            continue;
        if (window == m_mainWindow) {
            CheckWinMenu(menu::MenuFprin(0)->Text());
            return;
        }
        if (window->frame() == toolkit::Window::Frame::Document) {
            CheckWinMenu(window->Title());
            return;
        }
    }
}

void App::setMainWindow(toolkit::Window* window) {
    m_mainWindow = window;
}

void App::setMenusAvailable(bool available) {
    DrapMenu = available;
    EnableMenuItems();
}

void App::windowCameForward(toolkit::Window* window, const QString& entry) {
    if (FenetrFront == window)
        return;
    FenetrFront = window;
    CheckWinMenu(entry);
}

void App::restartDocuments() {
    NoFdoc = 0;
    DerMenuF = 0;
}

void App::CreerNouvFdoc() {
    // The walks count entries in 16 bits: past this many documents the menu could not list
    // another one.
    if (DerMenuF == std::numeric_limits<qint16>::max()) {
        Beep();
        return;
    }
    NoFdoc = static_cast<quint16>(NoFdoc + 1);
    const QString title = Localization::Txt_Doc() + QString::number(NoFdoc);
    ActuMenuF(title, true);
}

} // namespace vitrine
