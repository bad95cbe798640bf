// The menu model's root: its QMenuBar per window and the look-up of items by name and index.

#include "menubar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace vitrine::toolkit {

// Holds the root of the menu tree, finds items by name or by name and Index, and gives the
// windows' bars the same top-level actions. Two hashes mirror the tree: registerTree adds an item
// and its descendants once it has a parent, and unregisterTree takes them out before it is
// detached. A change of name or Index must unregister first and register after, since entries are
// found by the item's current values. The pointers in the hashes own nothing; the parents' child
// lists do.
MenuBar::MenuBar() = default;

MenuBar::~MenuBar() {
    // A bar may have died with its window, hence the null test. Those left drop the actions here,
    // before the items that own them are destroyed.
    for (const auto& widget : m_widgets) {
        if (widget)
            widget->clear();
    }
}

MenuItem* MenuBar::lookup(const QString& name) const {
    auto it = m_byName.constFind(name);
    if (it == m_byName.constEnd() || it->empty())
        return nullptr;
    return it->front();
}

MenuItem* MenuBar::lookup(const QString& name, int index) const {
    auto family = m_byIndex.constFind(name);
    if (family == m_byIndex.constEnd() || index < 0)
        return nullptr;
    if (index < denseIndexLimit) {
        const auto slot = static_cast<size_t>(index);
        return slot < family->dense.size() ? family->dense[slot] : nullptr;
    }
    return family->sparse.value(index, nullptr);
}

void MenuBar::installClone(MenuItem* item) {
    const QString name = item->Name();
    const auto members = m_byName.constFind(name);
    MenuItem* menu = this;
    if (members != m_byName.constEnd() && !members->empty() && members->front()->parentItem())
        menu = members->front()->parentItem();

    IndexedFamily& family = m_byIndex[name];
    int index;
    if (!family.freeIndexes.empty()) {
        // With Indexes 1, 2 and 3 in use and 2 then closed, the next clone takes 2 and the one
        // after it 4.
        index = *family.freeIndexes.begin();
        family.freeIndexes.erase(family.freeIndexes.begin());
    } else {
        index = ++family.highest;
    }
    // Set directly, as the item is not in the tree yet; Append registers it under this Index.
    item->m_index = index;
    menu->Append(item);
}

void MenuBar::forEachItem(const std::function<void(MenuItem*)>& visit) const {
    std::function<void(const MenuItem*)> walk = [&](const MenuItem* parent) {
        // The child list is being iterated, so `visit` must not append items to it or close items
        // in it.
        for (const auto& child : parent->m_children) {
            visit(child.get());
            walk(child.get());
        }
    };
    walk(this);
}

QMenuBar* MenuBar::widgetFor(QWidget* window) {
#ifdef Q_OS_MACOS
    // One bar at the top of the screen serves every window.
    if (!m_widgets.empty() && m_widgets.front())
        return m_widgets.front();
    window = nullptr;
#endif
    auto* widget = new QMenuBar(window);
#ifdef Q_OS_MACOS
    widget->setParent(nullptr);
#endif
    for (const auto& child : m_children)
        widget->addAction(child->action());
    m_widgets.emplace_back(widget);
    return widget;
}

void MenuBar::addTopLevelMenu(MenuItem* item) {
    item->ensureMenu();
    for (const auto& widget : m_widgets) {
        if (widget)
            widget->addAction(item->action());
    }
}

void MenuBar::registerTree(MenuItem* item) {
    if (!item->Name().isEmpty())
        m_byName[item->Name()].push_back(item);
    registerIndex(item);
    for (const auto& child : item->m_children)
        registerTree(child.get());
}

void MenuBar::unregisterTree(MenuItem* item) {
    for (const auto& child : item->m_children)
        unregisterTree(child.get());
    unregisterIndex(item);
    auto it = m_byName.find(item->Name());
    if (it != m_byName.end()) {
        std::erase(*it, item);
        if (it->empty())
            m_byName.erase(it);
    }
}

void MenuBar::registerIndex(MenuItem* item) {
    if (item->Index() < 0 || item->Name().isEmpty() || !item->m_parent)
        return;
    IndexedFamily& indexed = m_byIndex[item->Name()];
    if (item->Index() < denseIndexLimit) {
        const auto slot = static_cast<size_t>(item->Index());
        if (slot >= indexed.dense.size())
            indexed.dense.resize(slot + 1, nullptr);
        indexed.dense[slot] = item;
    } else {
        indexed.sparse.insert(item->Index(), item);
    }
    indexed.freeIndexes.erase(item->Index());
    // `highest` never comes down. An Index of 70000 goes to `sparse`, and the next clone then gets
    // 70001 unless a freed one is waiting.
    indexed.highest = std::max(indexed.highest, item->Index());
}

void MenuBar::unregisterIndex(MenuItem* item) {
    if (item->Index() < 0)
        return;
    auto family = m_byIndex.find(item->Name());
    if (family == m_byIndex.end())
        return;
    if (item->Index() < denseIndexLimit) {
        const auto slot = static_cast<size_t>(item->Index());
        // Only the item that holds the slot may empty it, so the second call that setName causes
        // through unregisterTree changes nothing.
        if (slot >= family->dense.size() || family->dense[slot] != item)
            return;
        family->dense[slot] = nullptr;
    } else {
        auto entry = family->sparse.find(item->Index());
        if (entry == family->sparse.end() || entry.value() != item)
            return;
        family->sparse.erase(entry);
    }
    // 0 is not offered again, because clones are promised an Index above 0.
    if (item->Index() > 0)
        family->freeIndexes.insert(item->Index());
}

} // namespace vitrine::toolkit
