#pragma once

#include "toolkit/core/menuitem.h"

namespace vitrine {

// The per-window accessors of the named menu items, for the windows that carry the menu bar.
// Each searches the window's menu bar (the application's one) at the moment of the call.
class MenuAccessors {
public:
    toolkit::MenuItem* MenuWin() const;
    toolkit::MenuItem* MenuFprin(qint32 index) const;
    toolkit::MenuItem* EditMenu() const;
    toolkit::MenuItem* EditSelectAll() const;
    toolkit::MenuItem* UntitledMenu0() const;
    toolkit::MenuItem* EditClear() const;
    toolkit::MenuItem* EditPaste() const;
    toolkit::MenuItem* EditCopy() const;
    toolkit::MenuItem* EditCut() const;
    toolkit::MenuItem* FileMenu() const;
    toolkit::MenuItem* FichierQuitter() const;
    toolkit::MenuItem* FichierPrefs() const;
    toolkit::MenuItem* FichFermer() const;
    toolkit::MenuItem* FichNouvDoc() const;

protected:
    ~MenuAccessors() = default;
};

} // namespace vitrine
