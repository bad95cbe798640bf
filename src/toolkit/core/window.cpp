// The toolkit's window: frames, placed controls, focus order, and the Open/Close events.

#include "window.h"

#include "application.h"
#include "menubar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <map>

namespace vitrine::toolkit {
namespace {

// Off unless asked for (QT_LOGGING_RULES="vitrine.activation.info=true"): which windows the
// window system would not bring forward.
Q_LOGGING_CATEGORY(lcActivation, "vitrine.activation", QtWarningMsg)

Qt::WindowFlags flagsFor(Window::Frame frame) {
    // No frame of the program's has a maximize button.
    const Qt::WindowFlags decorated = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    switch (frame) {
    case Window::Frame::Floating:
        return Qt::Tool | decorated;
    case Window::Frame::Sheet:
#ifdef Q_OS_MACOS
        return Qt::Sheet;
#else
        // A panel inside its owner's content, so that it can never be left behind it.
        return Qt::Widget;
#endif
    case Window::Frame::Drawer:
        return Qt::Tool | Qt::FramelessWindowHint;
    case Window::Frame::Document:
        break;
    }
    return Qt::Window | decorated | Qt::WindowMinimizeButtonHint;
}

} // namespace

Window::Window(Frame frame, QWidget* owner)
    : QMainWindow(owner, flagsFor(frame))
    , m_frame(frame)
    , m_content(new QWidget(this)) {
    m_content->setObjectName(QStringLiteral("content"));
    setCentralWidget(m_content);
    m_content->installEventFilter(this);
    if (Application* app = Application::instance())
        app->windowCreated(this);
}

Window::~Window() {
    if (Application* app = Application::instance())
        app->windowClosed(this);
}

void Window::build() {
    Layout();
    CreateControls();
    orderFocusChain();
}

void Window::attachTo(Window* parent, QWidget* host) {
    // Inside a host, the window is a plain child widget, whatever flags it was made with.
    const Qt::WindowFlags flags = host ? Qt::WindowFlags(Qt::Widget) : windowFlags();
    if (!host)
        host = parent;
    if (m_attachedTo == parent && parentWidget() == host)
        return;
    if (m_attachedTo)
        m_attachedTo->removeEventFilter(this);
    m_attachedTo = parent;
    if (parentWidget() != host)
        setParent(host, flags);
    if (parent)
        parent->installEventFilter(this);
}

std::vector<Window*> Window::windowRing() {
    Window* owner = this;
    while (auto* above = qobject_cast<Window*>(owner->parentWidget()))
        owner = above;
    std::vector<Window*> ring{owner};
    for (Frame frame : {Frame::Drawer, Frame::Floating}) {
        for (Window* window : owner->findChildren<Window*>(Qt::FindDirectChildrenOnly)) {
            if (window->frame() == frame && window->isVisible() && window->isOpen())
                ring.push_back(window);
        }
    }
    return ring;
}

void Window::focusNextWindow(bool forward) {
    const std::vector<Window*> ring = windowRing();
    const auto here = std::find(ring.begin(), ring.end(), this);
    if (ring.size() < 2 || here == ring.end())
        return;
    const std::size_t count = ring.size();
    const std::size_t at = std::size_t(here - ring.begin());
    Window* next = ring[forward ? (at + 1) % count : (at + count - 1) % count];
    next->raise();
    next->activateWindow();
    // Where the focus was when the window was left, or else its first stop.
    if (QWidget* focus = next->focusWidget())
        focus->setFocus(Qt::ShortcutFocusReason);
    else
        next->focusNextPrevChild(true);
}

bool Window::openFirstMenu() {
#ifdef Q_OS_MACOS
    // The menu bar there is the system's, with its own keys.
    return false;
#else
    auto* bar = qobject_cast<QMenuBar*>(menuWidget());
    if (!bar || bar->isNativeMenuBar() || !bar->isVisible())
        return false;
    for (QAction* action : bar->actions()) {
        if (action->menu() && action->isVisible() && action->isEnabled()) {
            bar->setActiveAction(action);
            return true;
        }
    }
    return false;
#endif
}

void Window::setMenuBarModel(MenuBar* bar) {
    if (!bar)
        return;
    QMenuBar* widget = bar->widgetFor(this);
#ifndef Q_OS_MACOS
    setMenuBar(widget);
    // Qt's bar gives the focus back when Escape leaves it, but not after every path through
    // the menus (a second access key from the bar forgets where the focus was): it would stay
    // on the bar, and Tab start again at the top.
    connect(qApp, &QApplication::focusChanged, widget, [this, widget](QWidget* old, QWidget* now) {
        if (now == widget && old && old != widget && old->window() == this)
            m_focusBeforeMenus = old;
    });
    widget->installEventFilter(this);
#else
    Q_UNUSED(widget);
#endif
}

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

void Window::setMinimumContentSize(int width, int height) {
    m_content->setMinimumSize(width, height);
}

void Window::Show() {
    if (!m_fitted)
        fitToScreen();
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void Window::ShowChosen() {
    const auto showAndCheck = [this] {
        Show();
        // Qt asks for activation with the token of the input that chose the window, where the
        // compositor offers tokens; the answer, if any, comes later.
        QTimer::singleShot(activationGraceMs, this, [this] {
            if (isVisible() && !isActiveWindow()) {
                qCInfo(lcActivation) << "not activated:" << windowTitle() << "asks for attention";
                QApplication::alert(this);
                emit activationRefused();
            }
        });
    };
    // Chosen in a popup menu, the request would name the menu's surface, gone by the time the
    // compositor reads it: it waits until the keys are back in an ordinary window.
    const QWindow* focus = QGuiApplication::focusWindow();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
        (!focus || focus->type() == Qt::Popup || QApplication::activePopupWidget())) {
        QTimer::singleShot(popupGoneMs, this, showAndCheck);
        return;
    }
    showAndCheck();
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

bool Window::Close() {
    // A close asked for while the window is already deciding (a quit arriving while its
    // confirmation is up) can only be answered by asking it again.
    if (m_closing) {
        Application* app = Application::instance();
        return !Event_CancelClose(app && app->isQuitting());
    }
    return close();
}

void Window::Refresh() {
    m_content->update();
}

void Window::place(QWidget* control, int left, int top, int width, int height, Locks locks,
                   int tabIndex) {
    if (!m_designSize.isValid())
        m_designSize = m_content->size();
    Placement placement{control, QRect(left, top, width, height), locks, tabIndex};
    applyPlacement(placement);
    m_placements.push_back(std::move(placement));
}

void Window::resizeControl(QWidget* control, int width, int height) {
    for (Placement& placement : m_placements) {
        if (placement.control == control) {
            placement.rect.setSize(QSize(width, height));
            applyPlacement(placement);
            return;
        }
    }
    control->resize(width, height);
}

QRect Window::placedRect(const QWidget* control) const {
    const QWidget* parent = control->parentWidget();
    if (parent == m_content)
        return control->geometry();
    return QRect(parent->mapTo(m_content, control->pos()), control->size());
}

void Window::applyPlacement(const Placement& placement) const {
    QWidget* control = placement.control;
    if (!control)
        return;
    QRect rect = placement.rect;
    QWidget* parent = control->parentWidget();
    if (parent == m_content) {
        const int dw = m_content->width() - m_designSize.width();
        const int dh = m_content->height() - m_designSize.height();
        const Locks locks = placement.locks;
        if (locks & LockRight) {
            if (locks & LockLeft)
                rect.setWidth(rect.width() + dw);
            else
                rect.translate(dw, 0);
        }
        if (locks & LockBottom) {
            if (locks & LockTop)
                rect.setHeight(rect.height() + dh);
            else
                rect.translate(0, dh);
        }
    } else if (parent) {
        rect.translate(-parent->mapTo(m_content, QPoint(0, 0)));
    }
    control->setGeometry(rect);
}

bool Window::isPlaced(const QWidget* control) const {
    return std::any_of(
        m_placements.begin(), m_placements.end(),
        [control](const Placement& placement) { return placement.control == control; });
}

void Window::orderFocusChain() {
    // The containers that hold controls with a TabIndex, in the order of their first control.
    std::vector<QWidget*> containers;
    std::map<QWidget*, std::vector<const Placement*>> stops;
    for (const Placement& placement : m_placements) {
        if (!placement.control || placement.tabIndex <= 0)
            continue;
        QWidget* container = placement.control->parentWidget();
        if (!stops.count(container))
            containers.push_back(container);
        stops[container].push_back(&placement);
    }
    for (auto& [container, list] : stops)
        std::stable_sort(list.begin(), list.end(), [](const Placement* a, const Placement* b) {
            return a->tabIndex < b->tabIndex;
        });
    // A container's controls follow the placed control it belongs to: itself (a group box) or
    // the nearest placed control above it (a tab panel, for its pages).
    auto ownerOf = [this](QWidget* container) -> QWidget* {
        for (QWidget* widget = container; widget && widget != m_content;
             widget = widget->parentWidget()) {
            if (isPlaced(widget))
                return widget;
        }
        return m_content;
    };
    std::vector<QWidget*> chain;
    std::function<void(QWidget*)> follow = [&](QWidget* owner) {
        for (QWidget* container : containers) {
            if (ownerOf(container) != owner)
                continue;
            for (const Placement* placement : stops[container]) {
                if (placement->control->focusPolicy() & Qt::TabFocus)
                    chain.push_back(placement->control);
                follow(placement->control);
            }
        }
    };
    follow(m_content);
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void Window::relayout() {
    for (const Placement& placement : m_placements)
        applyPlacement(placement);
}

void Window::onControlOpen(std::function<void()> handler) {
    m_controlOpenHandlers.push_back(std::move(handler));
}

void Window::raiseOpen() {
    m_opened = true;
    for (const auto& handler : m_controlOpenHandlers)
        handler();
    Event_Open();
}

bool Window::Event_CancelClose(bool /*appQuitting*/) {
    return false;
}

void Window::Event_Paint(QPainter& /*g*/) {}

bool Window::event(QEvent* event) {
    // F6 goes round a window and its open drawer and floating windows, as on other desktops.
    // Not a shortcut: the owner's and a tool window's would be ambiguous while the tool window
    // is active.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F6 &&
            (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::ShiftModifier)) {
            focusNextWindow(key->modifiers() == Qt::NoModifier);
            return true;
        }
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier && openFirstMenu())
            return true;
    }
    if (event->type() == QEvent::Move && isVisible())
        refitToFrame();
    if (event->type() == QEvent::WindowActivate && m_open) {
        if (Application* app = Application::instance())
            app->windowToFront(this);
        Event_Activate();
    }
    return QMainWindow::event(event);
}

void Window::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The window manager learns the fixed size, and so offers neither resizing nor maximizing,
    // only from the whole window's minimum and maximum, menu bar included.
    refitToFrame();
    if (!m_resizeable && !isMinimized())
        setFixedSize(size());
    // Containers such as tab panels place their pages only once shown.
    relayout();
    if (!m_opened)
        raiseOpen();
}

void Window::closeEvent(QCloseEvent* event) {
    if (!m_open) {
        event->accept();
        return;
    }
    Application* app = Application::instance();
    m_closing = true;
    const bool cancelled = Event_CancelClose(app && app->isQuitting());
    m_closing = false;
    if (cancelled) {
        event->ignore();
        return;
    }
    m_open = false;
    Event_Close();
    if (app)
        app->windowClosed(this);
    event->accept();
}

void Window::returnFocusFromMenus() {
    auto* bar = qobject_cast<QMenuBar*>(menuWidget());
    if (!bar || !bar->hasFocus() || bar->activeAction() || QApplication::activePopupWidget())
        return;
    QWidget* control = m_focusBeforeMenus;
    m_focusBeforeMenus = nullptr;
    if (control && control->window() == this && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::MenuBarFocusReason);
    else
        focusNextPrevChild(true);
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
    if (watched == menuWidget() && event->type() == QEvent::KeyPress) {
        // Once the bar has handled the key.
        QMetaObject::invokeMethod(this, &Window::returnFocusFromMenus, Qt::QueuedConnection);
    }
    if (watched == m_content) {
        if (event->type() == QEvent::Resize) {
            relayout();
        } else if (event->type() == QEvent::Paint) {
            QPainter painter(m_content);
            Event_Paint(painter);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vitrine::toolkit
