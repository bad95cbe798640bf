// The drawer frame.

#pragma once

#include "toolkit/core/window.h"
#include "toolkit/frames/drawerplacement.h"

#include <QPointer>

namespace vitrine::toolkit {

class EdgeSlide;
class PopupKeys;

// A window of the drawer frame: a frameless panel that slides out from under one edge of its
// parent window and back in, and follows the parent when it moves. Between uses it is hidden,
// not closed, so what the user typed in it stays. On Wayland it is a popup of the parent,
// shown without a slide, and takes the keys typed in the parent after a click in it.
class DrawerWindow : public Window {
    Q_OBJECT
public:
    explicit DrawerWindow(QWidget* owner = nullptr);
    ~DrawerWindow() override;

    // Attaches the drawer to `parent` and slides it out of the parent's edge where it fits on
    // screen (below, else above, else beside), whatever `edge` says. The drawer's Left at the
    // moment of the call is its offset along that edge from the parent's content area.
    void ShowWithin(Window* parent, int edge);
    // The window the drawer was last shown within.
    Window* drawerParent() const { return attachedTo(); }
    // Where the drawer stands on the screen when out of `parent`, and against which edge of the
    // parent's frame: see placeDrawer().
    DrawerPlacement placeWithin(const Window& parent, int offset) const;

    // Hiding slides the drawer back in.
    void setVisible(bool visible) override;

signals:
    // The drawer went in on the user's close request (the window manager's close key), not on
    // the program's: whatever shows it out should follow.
    void withdrawnByUser();

protected:
    // A close request from the window manager only slides the drawer in; the program's own
    // Close (quitting) still closes it.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void slideOutAt(const DrawerPlacement& placement);

    EdgeSlide* m_slide;
    PopupKeys* m_popupKeys = nullptr; // on Wayland only, where the drawer is a popup
    int m_offset = 0;
};

} // namespace vitrine::toolkit
