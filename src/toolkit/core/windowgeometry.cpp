// The window's place and size on the screen: the content area's coordinates, and fitting a
// fixed-size window to a screen too small for it.

#include "window.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

namespace vitrine::toolkit {

static QPoint contentOffset(const QMainWindow* window, const QWidget* content) {
    // Before the first show the layout has not placed the content below the menu bar yet.
    if (!window->testAttribute(Qt::WA_WState_Created) || content->pos().isNull()) {
        const QMenuBar* bar = qobject_cast<const QMenuBar*>(window->menuWidget());
        if (bar && !bar->isNativeMenuBar())
            return {0, bar->sizeHint().height()};
        return {};
    }
    return content->mapTo(window, QPoint(0, 0));
}

int Window::Left() const {
    return geometry().x() + contentOffset(this, m_content).x();
}

int Window::Top() const {
    return geometry().y() + contentOffset(this, m_content).y();
}

int Window::Width() const {
    return m_content->width();
}

int Window::Height() const {
    return m_content->height();
}

void Window::setLeft(int left) {
    QRect frame = geometry();
    frame.moveLeft(left - contentOffset(this, m_content).x());
    setGeometry(frame);
}

void Window::setTop(int top) {
    QRect frame = geometry();
    frame.moveTop(top - contentOffset(this, m_content).y());
    setGeometry(frame);
}

void Window::setContentSize(int width, int height) {
    // The locks measure from the size the controls were placed for.
    if (m_placements.empty())
        m_designSize = QSize(width, height);
    m_content->resize(width, height);
    resize(QSize(width, height) + QSize(0, contentOffset(this, m_content).y()));
}

void Window::setResizeable(bool resizeable) {
    m_resizeable = resizeable;
    if (resizeable) {
        m_content->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        const QSize size = m_designSize.isValid() ? m_designSize : m_content->size();
        m_content->setFixedSize(size);
    }
}

void Window::keepFixedSize() {
    // Qt's Wayland plugin (6.4 to 6.11) takes a title bar of its own from the content when the
    // compositor's first configure asks for client-side decorations (kwin without a decoration
    // theme does): it applies the size the window had before the bar. Qt 6.8 also tells the
    // compositor that smaller size, which then keeps it, cut at the bottom. A fixed-size window
    // turns such sizes down; a window manager that insists gets its way after a few.
    constexpr int refusalsAtMost = 3;
    const QSize fixed = minimumSize();
    if (m_resizeable || fixed != maximumSize() || size() == fixed || !isVisible() ||
        (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) ||
        m_sizeRefusals >= refusalsAtMost)
        return;
    ++m_sizeRefusals;
    resize(fixed);
}

void Window::setMinimumContentSize(int width, int height) {
    m_content->setMinimumSize(width, height);
}

int Window::menuBarHeight() const {
    const QMenuBar* bar = qobject_cast<const QMenuBar*>(menuWidget());
    return bar && !bar->isNativeMenuBar() ? bar->sizeHint().height() : 0;
}

void Window::fitToScreen() {
    if (const QScreen* screen = this->screen())
        fitWithin(screen->availableGeometry());
}

static QMargins frameMarginsOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

void Window::refitToFrame() {
    // The frame is unknown until the window manager has framed the window; it takes room too.
    if (m_fitted && frameMarginsOf(this) != m_fittedFrame)
        fitWithin(m_fitArea);
}

void Window::fitWithin(const QRect& available) {
    // A window the user can resize is made smaller by hand; its locks take care of the rest.
    if (m_resizeable || m_frame != Frame::Document)
        return;
    m_fitted = true;
    m_fitArea = available;
    m_fittedFrame = frameMarginsOf(this);
    const int bar = menuBarHeight();
    const QSize room = available.size().shrunkBy(m_fittedFrame) - QSize(0, bar);
    const QSize content = m_content->size();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Each scroll bar takes room from the other direction.
    bool acrossScrolls = false;
    bool downScrolls = false;
    for (int pass = 0; pass < 2; ++pass) {
        acrossScrolls = content.width() + (downScrolls ? extent : 0) > room.width();
        downScrolls = content.height() + (acrossScrolls ? extent : 0) > room.height();
    }
    scrollContent(acrossScrolls || downScrolls);
    QSize view = content;
    if (m_scroller) {
        view = QSize(std::min(content.width() + (downScrolls ? extent : 0), room.width()),
                     std::min(content.height() + (acrossScrolls ? extent : 0), room.height()));
    }
    const QSize size = view + QSize(0, bar);
    if (testAttribute(Qt::WA_WState_Visible))
        setFixedSize(size);
    else
        resize(size);
    // Its frame on the screen, where the window manager has not placed it there already. A
    // window's position is its frame's.
    const QRect placed(pos(), size.grownBy(m_fittedFrame));
    const QRect within = placed.translated(
        qBound(available.left(), placed.left(), available.right() - placed.width() + 1) -
            placed.left(),
        qBound(available.top(), placed.top(), available.bottom() - placed.height() + 1) -
            placed.top());
    if (within != placed)
        move(within.topLeft());
}

void Window::scrollContent(bool scrolls) {
    if (scrolls == (m_scroller != nullptr))
        return;
    if (!scrolls) {
        takeCentralWidget();
        m_scroller->takeWidget();
        setCentralWidget(m_content);
        m_content->show(); // taken out of the scroll area, it was hidden
        delete m_scroller;
        m_scroller = nullptr;
        return;
    }
    m_scroller = new QScrollArea;
    m_scroller->setObjectName(QStringLiteral("contentScroller"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setFocusPolicy(Qt::NoFocus);
    m_scroller->setWidgetResizable(false);
    takeCentralWidget();
    m_scroller->setWidget(m_content);
    setCentralWidget(m_scroller); // owns it from here
    // Tab already scrolls to the control it reaches; a click, a shortcut or the program moving
    // the focus does not.
    connect(qApp, &QApplication::focusChanged, m_scroller, [this](QWidget*, QWidget* now) {
        if (now && m_scroller && m_content->isAncestorOf(now))
            m_scroller->ensureWidgetVisible(now);
    });
}

} // namespace vitrine::toolkit
