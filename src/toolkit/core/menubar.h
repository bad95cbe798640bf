// The application's menu model and its look-ups.

#pragma once

#include "menuitem.h"

#include <QHash>
#include <functional>
#include <set>

class QMenuBar;
class QWidget;

namespace vitrine::toolkit {

// The root of the menu tree. Look-ups by Name, and by Name and Index, go through an index kept
// as items come and go, so they cost the same with thousands of entries.
class MenuBar : public MenuItem {
    Q_OBJECT
public:
    MenuBar();
    ~MenuBar() override;

    // The first item of that name anywhere in the tree, or none.
    MenuItem* lookup(const QString& name) const;
    // The live member of the family `name` with that Index, or none.
    MenuItem* lookup(const QString& name, int index) const;

    // Places `item` after the existing members of its Name's family, in their menu, and gives it
    // an Index > 0 that no live member holds (the smallest free one, so Indexes stay dense).
    void installClone(MenuItem* item);

    // Calls `visit` for every item of the tree, menus before their children.
    void forEachItem(const std::function<void(MenuItem*)>& visit) const;

    // The QMenuBar that a window shows: its own on most platforms, the one global bar on macOS.
    QMenuBar* widgetFor(QWidget* window);

signals:
    void triggered(vitrine::toolkit::MenuItem* item);
    void aboutToShowMenu();

protected:
    MenuBar* bar() const override { return const_cast<MenuBar*>(this); }

private:
    friend class MenuItem;
    void registerTree(MenuItem* item);
    void unregisterTree(MenuItem* item);
    void registerIndex(MenuItem* item);
    void unregisterIndex(MenuItem* item);
    void addTopLevelMenu(MenuItem* item);

    QHash<QString, std::vector<MenuItem*>> m_byName;
    // Indexes of a family are dense (installClone reuses freed ones), so a vector indexed by
    // Index keeps the Window menu's walks sequential in memory; rare far-out Indexes go aside.
    struct IndexedFamily {
        std::vector<MenuItem*> dense;
        QHash<int, MenuItem*> sparse;
        std::set<int> freeIndexes; // below `highest`, held by no live member
        int highest = 0;
    };
    static constexpr int denseIndexLimit = 1 << 16;
    QHash<QString, IndexedFamily> m_byIndex;
    std::vector<QPointer<QMenuBar>> m_widgets;
};

} // namespace vitrine::toolkit
