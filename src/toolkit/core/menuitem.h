// A menu title, command or separator of the shared menu model.

#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <cstddef>
#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace vitrine::toolkit {

class MenuBar;

// A menu title, command or separator of the application's one menu model. Every window's
// QMenuBar shows the same QActions, so an item found through any window is this object.
class MenuItem : public QObject {
    Q_OBJECT
public:
    enum class Role : quint8 { Plain, Quit, Preferences };

    explicit MenuItem(Role role = Role::Plain);
    ~MenuItem() override;

    const QString& Name() const { return m_name; }
    void setName(const QString& name);
    int Index() const { return m_index; } // -1: not a member of an indexed family
    void setIndex(int index);
    const QString& Text() const { return m_text; }
    void setText(const QString& text); // "-" makes the item a separator line
    QKeySequence KeyboardShortcut() const;
    void setKeyboardShortcut(const QKeySequence& shortcut);
    bool AutoEnable() const { return m_autoEnable; }
    void setAutoEnable(bool on) { m_autoEnable = on; }
    bool Enabled() const;
    void setEnabled(bool on);
    // While the menus are brought up to date, Enabled is kept here and handed to the QAction
    // once at the end, so that an item disabled and enabled again costs Qt no update.
    void holdEnabledState();
    void applyEnabledState();
    bool Checked() const;
    void setChecked(bool on);
    Role role() const { return m_role; }
    bool isSeparator() const;

    // Adds `child` at the end of this menu and takes ownership of it.
    void Append(MenuItem* child);
    // The direct child of that name, or none.
    MenuItem* Child(const QString& name) const;
    int Count() const { return static_cast<int>(m_children.size()); }
    MenuItem* Item(int i) const;
    MenuItem* parentItem() const { return m_parent; }
    // Takes the item out of its menu and destroys it.
    void Close();

    QAction* action() const { return m_action; }

    // The caption as menus show it: with an underlined access key, a letter or digit of the
    // caption not in `taken` (case-folded), word starts first; none on macOS. Text() stays the
    // caption itself.
    static QString withAccessKey(const QString& caption, const QSet<QChar>& taken);
    // The access key of a shown caption, case-folded; null when it has none.
    static QChar accessKey(const QString& shown);
    QMenu* menu() const { return m_menu.get(); }

protected:
    virtual MenuBar* bar() const;

private:
    friend class MenuBar;
    void ensureMenu();
    // Gives the items of this menu from `first` on an access key unique within it; those
    // before keep theirs, so that a change near the end costs only what follows it.
    void assignAccessKeys(std::size_t first);
    void showCaption(const QString& shown);
    // Where `child` stands among this menu's items; Count() when it is not one of them.
    std::size_t indexOf(const MenuItem* child) const;
    std::unique_ptr<MenuItem> detach(MenuItem* child);

    // What the walks over the menus read comes first.
    QString m_text;
    int m_index = -1;
    Role m_role;
    bool m_autoEnable = true;
    // What the QAction shows, kept here so that an update touches only items that change.
    bool m_enabled = true;
    bool m_checked = false;
    bool m_holding = false;
    bool m_heldEnabled = true;
    MenuItem* m_parent = nullptr;
    std::vector<std::unique_ptr<MenuItem>> m_children;
    QSet<QChar> m_childKeys; // the access keys its items show
    QChar m_accessKey;       // the one this item shows, case-folded; null when none
    QString m_name;
    QAction* m_action;             // owned through the QObject tree
    std::unique_ptr<QMenu> m_menu; // parentless: it pops up from several windows' bars
};

} // namespace vitrine::toolkit
