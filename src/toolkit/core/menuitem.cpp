// A menu item of the shared menu model and the QAction that shows it.

#include "menuitem.h"

#include "menubar.h"
#include "readerroles.h"

#include <QAction>
#include <QMenu>
#include <utility>

namespace vitrine::toolkit {

MenuItem::MenuItem(Role role)
    : m_role(role)
    , m_action(new QAction(this)) {
    switch (role) {
    case Role::Quit:
        m_action->setMenuRole(QAction::QuitRole);
        break;
    case Role::Preferences:
        m_action->setMenuRole(QAction::PreferencesRole);
        break;
    case Role::Plain:
        // Qt would otherwise guess roles from captions and move items on macOS.
        m_action->setMenuRole(QAction::NoRole);
        break;
    }
    // The menu bar stands for the whole application, as a screen-top bar does.
    m_action->setShortcutContext(Qt::ApplicationShortcut);
    // The program decides the mark: Qt would take it off when the user chooses a checked item.
    connect(m_action, &QAction::toggled, this, [this](bool on) {
        if (on != m_checked)
            m_action->setChecked(m_checked);
    });
    connect(m_action, &QAction::triggered, this, [this] {
        if (MenuBar* root = bar())
            emit root->triggered(this);
    });
}

MenuItem::~MenuItem() {
    // Children go first, while this menu still exists to let go of their actions.
    m_children.clear();
}

void MenuItem::setName(const QString& name) {
    MenuBar* root = bar();
    if (root) {
        root->unregisterIndex(this);
        root->unregisterTree(this);
    }
    m_name = name;
    if (root)
        root->registerTree(this);
}

void MenuItem::setIndex(int index) {
    MenuBar* root = bar();
    if (root)
        root->unregisterIndex(this);
    m_index = index;
    if (root)
        root->registerIndex(this);
}

void MenuItem::setText(const QString& text) {
    m_text = text;
    m_action->setSeparator(text == QLatin1String("-"));
    if (!m_parent) {
        showCaption(withAccessKey(text, {}));
        return;
    }
    // Its letter may now be free for a later sibling, or taken from one.
    m_parent->assignAccessKeys(m_parent->indexOf(this));
}

QString MenuItem::withAccessKey(const QString& caption, const QSet<QChar>& taken) {
    QString escaped = caption;
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
#ifdef Q_OS_MACOS
    // Menus there have no access keys.
    Q_UNUSED(taken);
    return escaped;
#else
    // A letter that starts a word first, then any other letter or digit, in caption order.
    auto pick = [&](bool wordStartsOnly) -> qsizetype {
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar c = caption.at(i);
            if (!c.isLetterOrNumber() || taken.contains(c.toCaseFolded()))
                continue;
            if (!wordStartsOnly || i == 0 || !caption.at(i - 1).isLetterOrNumber())
                return i;
        }
        return -1;
    };
    qsizetype at = pick(true);
    if (at < 0)
        at = pick(false);
    if (at < 0)
        return escaped;
    // Every '&' before it has been doubled.
    const qsizetype shift = caption.left(at).count(QLatin1Char('&'));
    return escaped.insert(at + shift, QLatin1Char('&'));
#endif
}

QChar MenuItem::accessKey(const QString& shown) {
    for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
        if (shown.at(i) != QLatin1Char('&'))
            continue;
        if (shown.at(i + 1) != QLatin1Char('&'))
            return shown.at(i + 1).toCaseFolded();
        ++i;
    }
    return {};
}

void MenuItem::assignAccessKeys(std::size_t first) {
    // Given in menu order, so that an item keeps its letter when a later one comes or goes.
    for (std::size_t i = first; i < m_children.size(); ++i)
        m_childKeys.remove(std::exchange(m_children[i]->m_accessKey, QChar()));
    for (std::size_t i = first; i < m_children.size(); ++i) {
        MenuItem& child = *m_children[i];
        if (child.isSeparator())
            continue;
        const QString shown = withAccessKey(child.m_text, m_childKeys);
        child.showCaption(shown);
        child.m_accessKey = accessKey(shown);
        if (!child.m_accessKey.isNull())
            m_childKeys.insert(child.m_accessKey);
    }
}

void MenuItem::showCaption(const QString& shown) {
    if (m_action->text() != shown)
        m_action->setText(shown);
    if (m_menu && m_menu->title() != shown)
        m_menu->setTitle(shown);
    if (m_menu && m_menu->accessibleName() != m_text)
        m_menu->setAccessibleName(m_text);
}

QKeySequence MenuItem::KeyboardShortcut() const {
    return m_action->shortcut();
}

void MenuItem::setKeyboardShortcut(const QKeySequence& shortcut) {
    m_action->setShortcut(shortcut);
}

bool MenuItem::Enabled() const {
    return m_holding ? m_heldEnabled : m_enabled;
}

void MenuItem::setEnabled(bool on) {
    if (m_holding) {
        m_heldEnabled = on;
        return;
    }
    m_enabled = on;
    m_action->setEnabled(on);
}

void MenuItem::holdEnabledState() {
    m_heldEnabled = m_enabled;
    m_holding = true;
}

void MenuItem::applyEnabledState() {
    m_holding = false;
    if (m_heldEnabled != m_enabled) {
        m_enabled = m_heldEnabled;
        m_action->setEnabled(m_enabled);
    }
}

bool MenuItem::Checked() const {
    return m_checked;
}

void MenuItem::setChecked(bool on) {
    if (on == m_checked)
        return;
    m_checked = on;
    // Only a checked item is checkable, so that every unchecked item looks alike (no empty box).
    if (on) {
        m_action->setCheckable(true);
        m_action->setChecked(true);
    } else {
        m_action->setChecked(false);
        m_action->setCheckable(false);
    }
}

bool MenuItem::isSeparator() const {
    return m_action->isSeparator();
}

void MenuItem::ensureMenu() {
    if (m_menu)
        return;
    m_menu = std::make_unique<QMenu>();
    m_menu->setTitle(m_action->text());
    // Named and told to readers as a menu, so that Orca says "Fichier menu" on the way into
    // its first item: a nameless popup menu it passes over in silence.
    m_menu->setAccessibleName(m_text);
    setReaderRole(m_menu.get(), ReaderRole::Menu);
    m_action->setMenu(m_menu.get());
    connect(m_menu.get(), &QMenu::aboutToShow, this, [this] {
        if (MenuBar* root = bar())
            emit root->aboutToShowMenu();
    });
}

void MenuItem::Append(MenuItem* child) {
    std::unique_ptr<MenuItem> owned(child);
    child->m_parent = this;
    m_children.push_back(std::move(owned));
    if (MenuBar* root = bar(); root == this) {
        root->addTopLevelMenu(child);
    } else {
        ensureMenu();
        m_menu->addAction(child->m_action);
    }
    if (MenuBar* root = bar())
        root->registerTree(child);
    assignAccessKeys(m_children.size() - 1);
}

MenuItem* MenuItem::Child(const QString& name) const {
    for (const auto& child : m_children) {
        if (child->m_name == name)
            return child.get();
    }
    return nullptr;
}

MenuItem* MenuItem::Item(int i) const {
    if (i < 0 || i >= Count())
        return nullptr;
    return m_children[static_cast<size_t>(i)].get();
}

std::size_t MenuItem::indexOf(const MenuItem* child) const {
    // Entries come and go mostly at the end of a menu: look from there.
    for (std::size_t i = m_children.size(); i-- > 0;) {
        if (m_children[i].get() == child)
            return i;
    }
    return m_children.size();
}

std::unique_ptr<MenuItem> MenuItem::detach(MenuItem* child) {
    const std::size_t at = indexOf(child);
    if (at == m_children.size())
        return nullptr;
    std::unique_ptr<MenuItem> owned = std::move(m_children[at]);
    m_children.erase(m_children.begin() + std::ptrdiff_t(at));
    if (m_menu)
        m_menu->removeAction(child->m_action);
    child->m_parent = nullptr;
    // Only a letter given back can change what the later items show.
    if (!child->m_accessKey.isNull()) {
        m_childKeys.remove(std::exchange(child->m_accessKey, QChar()));
        assignAccessKeys(at);
    }
    return owned;
}

void MenuItem::Close() {
    if (!m_parent)
        return;
    if (MenuBar* root = bar())
        root->unregisterTree(this);
    std::unique_ptr<MenuItem> self = m_parent->detach(this);
    // The item may be the sender of the signal being handled: let it go once control returns.
    self.release()->deleteLater();
}

MenuBar* MenuItem::bar() const {
    return m_parent ? m_parent->bar() : nullptr;
}

} // namespace vitrine::toolkit
