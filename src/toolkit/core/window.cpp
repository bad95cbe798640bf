// The toolkit's window: frames, showing and closing, menus, and the Open/Close events. Its
// geometry, placed controls and own keys each have a file: windowgeometry.cpp,
// windowplacement.cpp, windowkeys.cpp.

#include "window.h"

#include "application.h"
#include "menubar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QWindow>

namespace vitrine::toolkit {

Q_LOGGING_CATEGORY(lcActivation, "vitrine.activation", QtWarningMsg)

namespace {

Window::ActivationRequest s_activationRequest = nullptr;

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

void Window::setActivationRequest(ActivationRequest request) {
    s_activationRequest = request;
}

void Window::ShowChosen() {
    const auto showAndCheck = [this] {
        // On Wayland a window already shown is asked for with the keyboard's own serial: the
        // one Qt names may be refused.
        if (isVisible() && !isMinimized() && s_activationRequest &&
            s_activationRequest(windowHandle()))
            raise();
        else
            Show();
        // Asked with a token of the input that chose the window, where the compositor offers
        // tokens; the answer, if any, comes later.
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
    if (event->type() == QEvent::Resize && isVisible() && !m_resizeable)
        QMetaObject::invokeMethod(this, &Window::keepFixedSize, Qt::QueuedConnection);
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
    m_sizeRefusals = 0;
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
