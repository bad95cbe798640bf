/*
 * Answers each menu item accessor by looking up a fixed name in the shared MenuBar1 instance,
 * keeping no pointer between calls, so the class has no state to refresh.
 */
#include "MenuAccessors.h"

#include "app/MenuBar1.h"

namespace vitrine {
namespace {
// Wraps the literal without copying it and returns whatever the lookup gives. The compiler doesn't
// check the spelling, so renaming an item means changing its string here too.
toolkit::MenuItem* named(const char* name) {
    return MenuBar1::instance().lookup(QLatin1String(name));
}
} // namespace

toolkit::MenuItem* MenuAccessors::MenuWin() const {
    return named("MenuWin");
}
// Bypasses named(), which takes no index: here the name and index together pick the item.
toolkit::MenuItem* MenuAccessors::MenuFprin(qint32 index) const {
    return MenuBar1::instance().lookup(QStringLiteral("MenuFprin"), index);
}
toolkit::MenuItem* MenuAccessors::EditMenu() const {
    return named("EditMenu");
}
toolkit::MenuItem* MenuAccessors::EditSelectAll() const {
    return named("EditSelectAll");
}
toolkit::MenuItem* MenuAccessors::UntitledMenu0() const {
    return named("UntitledMenu0");
}
toolkit::MenuItem* MenuAccessors::EditClear() const {
    return named("EditClear");
}
toolkit::MenuItem* MenuAccessors::EditPaste() const {
    return named("EditPaste");
}
toolkit::MenuItem* MenuAccessors::EditCopy() const {
    return named("EditCopy");
}
toolkit::MenuItem* MenuAccessors::EditCut() const {
    return named("EditCut");
}
toolkit::MenuItem* MenuAccessors::FileMenu() const {
    return named("FileMenu");
}
toolkit::MenuItem* MenuAccessors::FichierQuitter() const {
    return named("FichierQuitter");
}
toolkit::MenuItem* MenuAccessors::FichierPrefs() const {
    return named("FichierPrefs");
}
toolkit::MenuItem* MenuAccessors::FichFermer() const {
    return named("FichFermer");
}
toolkit::MenuItem* MenuAccessors::FichNouvDoc() const {
    return named("FichNouvDoc");
}

} // namespace vitrine
