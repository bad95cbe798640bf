// Sliding a frameless panel out of its place through one side, and back in.

#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class QVariantAnimation;
class QWidget;

namespace vitrine::toolkit {

// Slides a frameless top-level window, or a panel inside its parent, out through one side of
// its place and back in, as a drawer leaves its cabinet: only the part already past that side
// shows. Places are in screen coordinates for a window, in the parent's for a panel. Visibility
// never waits
// for the animation: the window is shown at once and takes input while it moves into place, and
// it is hidden at once while a picture of it goes back in.
class EdgeSlide : public QObject {
    Q_OBJECT
public:
    static constexpr int durationMs = 200;

    // Where the window stands and which part of it shows, `shown` (0 to 1) of the way out.
    struct Frame {
        QRect geometry; // on the screen
        QRect visible;  // in the window's own coordinates
        bool operator==(const Frame&) const = default;
    };
    // `edge` is the side of `place` the window comes out through: Qt::TopEdge for a panel that
    // comes down out of the line its top stands on.
    static Frame frameAt(const QRect& place, Qt::Edge edge, qreal shown);

    // Off on the offscreen and minimal platforms and when VITRINE_NO_ANIMATIONS is set, unless a
    // program says otherwise.
    static bool animationsEnabled();
    static void setAnimationsEnabled(bool enabled);

    // The slide is a child of `window` and follows its life.
    EdgeSlide(QWidget* window, Qt::Edge edge);
    ~EdgeSlide() override;

    // The side the window slides through from now on.
    void setEdge(Qt::Edge edge) { m_edge = edge; }
    Qt::Edge edge() const { return m_edge; }

    // Shows the window at `place`, sliding out.
    void slideOut(const QRect& place);
    // Moves the window's place; a slide under way carries on towards the new place.
    void moveTo(const QRect& place);
    // Plays the window going back in from where it stands now. Call it just before hiding the
    // window: a picture of it slides in above its parent's other windows, or other children.
    void slideIn();

    QRect place() const { return m_place; }
    bool isSliding() const;

private:
    void show(qreal shown);

    QPointer<QWidget> m_window;
    Qt::Edge m_edge;
    QRect m_place;
    QPointer<QVariantAnimation> m_out;
};

} // namespace vitrine::toolkit
