// Keeping a tool window tied to whichever of the application's windows is active.

#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace vitrine::toolkit {

// Makes a tool window (the floating window, the drawer) belong to the whole application rather
// than to the one window that owns it, so that the window system keeps it shown and above
// whichever of the application's ordinary windows is active.
//
// On X11 the window becomes transient for the application's window group (Qt names the client
// leader): window managers that hide a utility window while its main window is inactive
// (kwin) then keep it while any window of the application is active. On Wayland a toplevel is
// only kept above its parent, so the window's parent follows the active window of the
// application, re-parented as activation moves. Elsewhere the window keeps its owner.
class TransientForActive : public QObject {
    Q_OBJECT
public:
    enum class Mode { KeepOwner, WindowGroup, FollowActive };

    // The helper is a child of `window` and follows its life. The mode comes from the
    // platform unless given.
    explicit TransientForActive(QWidget* window);
    TransientForActive(QWidget* window, Mode mode);

    Mode mode() const { return m_mode; }
    static Mode modeForPlatform();

    // The window the tool window is now transient for; null for the whole application.
    QWindow* transientParent() const;

    // How long the compositor has to give the keys to a window pressed while the tool window,
    // its child, has them; past that it is taken for one that gives a parent's clicks to its
    // child, and tool windows keep no parent any more.
    static constexpr int clickGraceMs = 300;
    static bool parentClicksGoToChild() { return s_parentClicksGoToChild; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWindow* active);
    void checkPressIn(QWindow* pressed);
    // Whether `window` is one of the application's ordinary windows (not a tool window, a
    // popup or the tool window itself), the kind a tool window is kept above.
    bool isOrdinaryWindow(const QWindow* window) const;

    QPointer<QWidget> m_window;
    Mode m_mode;
    static bool s_parentClicksGoToChild;
};

} // namespace vitrine::toolkit
