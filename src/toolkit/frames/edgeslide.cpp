// The slide of a frameless panel out through one side of its place, and back in.

#include "edgeslide.h"

#include <QEasingCurve>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QVariantAnimation>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace vitrine::toolkit {
namespace {

// Moves a panel across one edge of its place behind a mask, so that just the part past that edge
// shows, and plays the way back with a picture of it. frameAt turns a fraction of the way out into
// a position and a mask, and both animations feed it their values. slideOut records the place,
// which moveTo may change mid-slide; slideIn reads how far out the panel stands before it stops
// that slide. The override kept here belongs to no single slide: it is shared by the whole
// program.
std::optional<bool>& animationsOverride() {
    static std::optional<bool> enabled;
    return enabled;
}

// The picture of a panel going back in. It takes no input and no focus, and the window
// manager leaves it alone, so it can never be in anyone's way: a click lands on what is under it.
class SlidePicture : public QWidget {
public:
    // A top-level panel leaves a top-level picture; a panel inside its owner, a child of it.
    SlidePicture(QWidget* owner, QPixmap picture, bool topLevel)
        : QWidget(owner, topLevel
                             ? Qt::ToolTip | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                                   Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus
                             : Qt::Widget)
        , m_picture(std::move(picture)) {
        setObjectName(QStringLiteral("slidePicture"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        // The input flag above works for a top-level picture; this one covers the picture that is
        // a child of its owner.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, m_picture); }

private:
    QPixmap m_picture;
};

// The mask is in the widget's own coordinates and travels with the geometry, so both must come
// from the same frame.
void applyFrame(QWidget* window, const EdgeSlide::Frame& frame) {
    window->setGeometry(frame.geometry);
    window->setMask(QRegion(frame.visible));
}

} // namespace

// Example: a 200x300 place with its top at 50, Qt::TopEdge, shown 0.25. hidden is 225, the
// window's top goes to -175 and the mask starts at row 225, which is 50 on the screen again.
EdgeSlide::Frame EdgeSlide::frameAt(const QRect& place, Qt::Edge edge, qreal shown) {
    const bool across = edge == Qt::TopEdge || edge == Qt::BottomEdge;
    const int extent = across ? place.height() : place.width();
    // At least one line stays visible: an empty mask would show the whole window.
    const int hidden = std::clamp(qRound(extent * (1.0 - std::clamp(shown, 0.0, 1.0))), 0,
                                  std::max(0, extent - 1));
    Frame frame{place, QRect(QPoint(0, 0), place.size())};
    switch (edge) {
    case Qt::TopEdge:
        frame.geometry.translate(0, -hidden);
        frame.visible.setTop(hidden);
        break;
    case Qt::BottomEdge:
        frame.geometry.translate(0, hidden);
        // QRect's bottom is inclusive, hence the -1: a height of 300 with 225 hidden ends at row
        // 74, leaving 75 rows.
        frame.visible.setBottom(place.height() - 1 - hidden);
        break;
    case Qt::LeftEdge:
        frame.geometry.translate(-hidden, 0);
        frame.visible.setLeft(hidden);
        break;
    case Qt::RightEdge:
        frame.geometry.translate(hidden, 0);
        frame.visible.setRight(place.width() - 1 - hidden);
        break;
    }
    return frame;
}

bool EdgeSlide::animationsEnabled() {
    if (animationsOverride())
        return *animationsOverride();
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    // Being set is enough: an empty value turns animations off too.
    return !qEnvironmentVariableIsSet("VITRINE_NO_ANIMATIONS");
}

void EdgeSlide::setAnimationsEnabled(bool enabled) {
    animationsOverride() = enabled;
}

EdgeSlide::EdgeSlide(QWidget* window, Qt::Edge edge)
    : QObject(window)
    , m_window(window)
    , m_edge(edge) {}

EdgeSlide::~EdgeSlide() = default;

bool EdgeSlide::isSliding() const {
    return m_out && m_out->state() == QAbstractAnimation::Running;
}

void EdgeSlide::show(qreal shown) {
    applyFrame(m_window, frameAt(m_place, m_edge, shown));
}

void EdgeSlide::slideOut(const QRect& place) {
    m_place = place;
    // Deleting a running slide does not emit finished, so its end handler cannot clear the mask of
    // the new one.
    delete m_out;
    if (!animationsEnabled()) {
        m_window->clearMask();
        m_window->setGeometry(place);
        m_window->show();
        return;
    }
    // Masked before it is shown, or the whole panel would flash up first.
    show(0.0);
    m_window->show();
    m_out = new QVariantAnimation(this);
    m_out->setDuration(durationMs);
    m_out->setStartValue(0.0);
    m_out->setEndValue(1.0);
    m_out->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_out, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { show(value.toReal()); });
    connect(m_out, &QVariantAnimation::finished, this, [this] {
        m_window->clearMask();
        // m_place is read now, not captured at the start, so a moveTo during the slide ends at the
        // new place.
        m_window->setGeometry(m_place);
    });
    m_out->start(QAbstractAnimation::DeleteWhenStopped);
}

void EdgeSlide::moveTo(const QRect& place) {
    m_place = place;
    if (!isSliding() && m_window->isVisible())
        m_window->setGeometry(place);
}

void EdgeSlide::slideIn() {
    qreal shown = 1.0;
    // Must be read before the delete below, which also clears m_out.
    if (isSliding())
        shown = m_out->currentValue().toReal();
    delete m_out;
    QWidget* owner = m_window->parentWidget();
    if (!m_window->isVisible() || !owner || !owner->isVisible() || !animationsEnabled())
        return;
    const QRect place = m_place.isValid() ? m_place : m_window->geometry();
    // Owned by the parent window.
    auto* picture = new SlidePicture(owner, m_window->grab(), m_window->isWindow());
    applyFrame(picture, frameAt(place, m_edge, shown));
    picture->show();
    picture->raise();

    auto* animation = new QVariantAnimation(picture);
    // A slide caught at 0.4 of the way out goes back in 80 ms.
    animation->setDuration(qRound(durationMs * shown));
    animation->setStartValue(shown);
    animation->setEndValue(0.0);
    animation->setEasingCurve(QEasingCurve::InCubic);
    // Copies, so that a later setEdge or slideOut does not redirect a picture already on its way.
    const Qt::Edge edge = m_edge;
    connect(animation, &QVariantAnimation::valueChanged, picture,
            [picture, place, edge](const QVariant& value) {
                applyFrame(picture, frameAt(place, edge, value.toReal()));
            });
    connect(animation, &QVariantAnimation::finished, picture, &QObject::deleteLater);
    animation->start();
}

} // namespace vitrine::toolkit
