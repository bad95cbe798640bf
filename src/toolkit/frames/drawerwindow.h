// The drawer frame.

#pragma once

#include "toolkit/core/window.h"
#include "toolkit/frames/drawerplacement.h"

#include <QPointer>

namespace vitrine::toolkit {

class EdgeSlide;

// A window of the drawer frame: a frameless panel that slides out from under one edge of its
// parent window and back in, and follows the parent when it moves. Between uses it is hidden,
// not closed, so what the user typed in it stays. On Wayland, where a program can neither place
// a window beside another nor learn where it stands, the drawer is drawn in the parent's own
// surface instead: the parent grows by a strip on one edge, the drawer slides into the strip,
// and the parent shrinks back when it goes in; it then follows the parent and takes its keys
// as any part of the window does.
class DrawerWindow : public Window {
    Q_OBJECT
public:
    explicit DrawerWindow(QWidget* owner = nullptr);
    ~DrawerWindow() override;

    // Attaches the drawer to `parent` and slides it out of the parent's edge that `edge` names
    // where it fits on screen there: 1 below, 2 above, 3 right, 4 left; any other code is 1.
    // Where it does not fit there, it goes on the first of below, above, right and left where
    // it does; where it fits on no edge, the parent makes room (see roomForDrawer()) until the
    // drawer goes in again. Drawn in the parent's surface, it comes out on the right for 3 and
    // below for the others, where there is room (see stripPlanFor()). The drawer's Left at the
    // moment of the call is its offset along that edge from the parent's content area.
    void ShowWithin(Window* parent, int edge);
    // The window the drawer was last shown within.
    Window* drawerParent() const { return attachedTo(); }
    // Where the drawer stands on the screen when out of `parent`, and against which edge of the
    // parent's frame, preferring the edge it was last shown with: see placeDrawer().
    DrawerPlacement placeWithin(const Window& parent, int offset) const;

    // Hiding slides the drawer back in.
    void setVisible(bool visible) override;

    // Drawn inside its parent's surface (Wayland): the parent's edge it grew the parent on the
    // last time it came out.
    Qt::Edge stripEdge() const { return m_strip.edge; }
    // How much of the strip the parent's content gave up rather than the parent growing.
    int stripTaken() const { return m_strip.taken; }
    // The parent that made room for the drawer (moved, or its view made smaller), while it
    // keeps that room.
    Window* roomMadeBy() const { return m_roomMadeBy; }
    // Draws the drawer in its parent's surface from now on, whatever the platform (tests).
    void setInParentSurface(bool inSurface) { m_inSurface = inSurface; }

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
    void showInStrip(Window* parent);
    // The drawer's place in the strip, in the parent's coordinates.
    QRect placeInStrip(const Window& parent) const;
    void growParent(Window* parent, bool grow);
    // Chooses the strip's edge for the parent as it stands now, and grows the parent by it.
    void growParentByStrip(Window* parent);
    // The room the compositor sees for the drawer below and to the right of the parent's
    // frame; nothing where it cannot be asked or does not say.
    std::optional<StripRoom> askRoom(const Window& parent) const;
    // Chooses the strip's edge again, the drawer out (the output changed size).
    void restrip();
    // The parent makes room for the drawer beside it, or in its own surface for the strip.
    void makeRoom(Window* parent);
    void makeRoomInSurface(Window* parent, QSize strip);
    // The parent takes back the room it made, if it made any.
    void giveRoomBack();
    void keepFocusInView();

    EdgeSlide* m_slide;
    int m_offset = 0;
    Qt::Edge m_preferredEdge = Qt::BottomEdge;
    bool m_inSurface = false;
    StripPlan m_strip;
    QPointer<Window> m_grown;          // the parent while it holds the strip
    QPointer<Window> m_roomMadeBy;     // the parent while it keeps the room it made
    QPointer<QWidget> m_focusInParent; // the parent's control with the keys as the drawer came
    QMetaObject::Connection m_screenWatch;
};

} // namespace vitrine::toolkit
