// The toolkit's application services: window list, menu enabling and dispatch, quitting.

#include "application.h"

#include "menubar.h"
#include "window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace vitrine::toolkit {
namespace {
Application* s_instance = nullptr;

QWidget* widgetOf(const QWindow* window) {
    if (!window)
        return nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.begin(), windows.end(), [window](QWidget* widget) {
        return widget->windowHandle() == window;
    });
    return found == windows.end() ? nullptr : *found;
}

// The ordinary window a popup (a menu, a submenu, a list's popup) was opened from.
QWidget* ownerOf(QWidget* popup) {
    QWidget* window = popup;
    while (window && window->windowType() == Qt::Popup)
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window;
}
} // namespace

Application::Application() {
    Q_ASSERT(!s_instance);
    s_instance = this;
    // Windows come and go; the main window's Close decides when the program ends.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &Application::followSystemActivation);
}

Application::~Application() {
    if (m_cursor)
        QGuiApplication::restoreOverrideCursor();
    s_instance = nullptr;
}

Application* Application::instance() {
    return s_instance;
}

int Application::WindowCount() const {
    return static_cast<int>(m_windows.size());
}

toolkit::Window* Application::Window(int i) const {
    if (i < 0 || i >= m_windows.size())
        return nullptr;
    return m_windows.at(i);
}

void Application::setMenuBar(MenuBar* bar) {
    if (m_menuBar)
        disconnect(m_menuBar, nullptr, this, nullptr);
    m_menuBar = bar;
    if (!bar)
        return;
    connect(bar, &MenuBar::triggered, this, &Application::dispatch);
    connect(bar, &MenuBar::aboutToShowMenu, this, &Application::EnableMenuItems);
}

void Application::addMenuHandler(const QString& itemName, MenuHandler handler) {
    m_handlers.insert(itemName, std::move(handler));
}

void Application::addEditCommand(const QString& itemName, edit::Command command) {
    m_editCommands.insert(itemName, command);
}

void Application::EnableMenuItems() {
    if (!m_menuBar || m_enabling)
        return;
    m_enabling = true;
    m_menuBar->forEachItem([this](MenuItem* item) {
        item->holdEnabledState();
        applyAutoEnable(item);
    });
    Event_EnableMenuItems();
    m_menuBar->forEachItem([](MenuItem* item) { item->applyEnabledState(); });
    m_enabling = false;
}

void Application::applyAutoEnable(MenuItem* item) {
    if (!item->AutoEnable()) {
        item->setEnabled(false);
        return;
    }
    if (auto command = m_editCommands.constFind(item->Name()); command != m_editCommands.constEnd())
        item->setEnabled(edit::canRun(*command, QApplication::focusWidget()));
    else
        item->setEnabled(!item->isSeparator());
}

void Application::dispatch(MenuItem* item) {
    const QString name = item->Name();
    const int index = item->Index();
    if (auto handler = m_handlers.constFind(name); handler != m_handlers.constEnd()) {
        (*handler)(index);
        return;
    }
    if (item->role() == MenuItem::Role::Quit)
        quitSequence();
    else if (auto command = m_editCommands.constFind(name); command != m_editCommands.constEnd())
        edit::run(*command, QApplication::focusWidget());
}

bool Application::quitSequence() {
    if (m_quitting)
        return false;
    m_quitting = true;
    bool quitting = true;
    QList<QPointer<toolkit::Window>> windows = m_windows;
    // A window already asking whether to close, or a sheet waiting for its answer, answers
    // first, before any other window goes.
    std::stable_partition(windows.begin(), windows.end(), [](const QPointer<toolkit::Window>& w) {
        return w && (w->isClosing() || w->frame() == toolkit::Window::Frame::Sheet);
    });
    for (const QPointer<toolkit::Window>& window : windows) {
        if (window && window->isOpen() && !window->Close()) {
            quitting = false;
            break;
        }
    }
    m_quitting = false;
    if (quitting)
        Quit(0);
    return quitting;
}

void Application::Quit(int code) {
    QCoreApplication::exit(code);
}

void Application::Beep() {
    ++m_beeps;
    QApplication::beep();
    emit beeped();
}

void Application::MsgBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

qint64 Application::Ticks() {
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.nsecsElapsed() * 60 / 1'000'000'000;
}

QString Application::EndOfLine() {
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}

void Application::DoEvents(int milliseconds) {
    if (milliseconds < 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    else
        QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
}

void Application::setMouseCursor(std::optional<Qt::CursorShape> shape) {
    if (shape && m_cursor)
        QGuiApplication::changeOverrideCursor(QCursor(*shape));
    else if (shape)
        QGuiApplication::setOverrideCursor(QCursor(*shape));
    else if (m_cursor)
        QGuiApplication::restoreOverrideCursor();
    m_cursor = shape;
}

void Application::windowCreated(toolkit::Window* window) {
    if (!m_windows.contains(window))
        m_windows.append(window);
}

void Application::windowToFront(toolkit::Window* window) {
    m_windows.removeAll(window);
    m_windows.prepend(window);
}

void Application::windowClosed(toolkit::Window* window) {
    m_windows.removeAll(window);
}

// Qt ignores an activation that comes while a popup is open, and once the popup has closed no
// other comes: the window manager's front window (chosen from a pager, or at another program's
// request) and ours would then differ for good, and the menu would keep the keys.
void Application::followSystemActivation(QWindow* focused) {
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* window = widgetOf(focused);
    if (!popup || !window || window->windowType() == Qt::Popup ||
        window == QApplication::activeWindow())
        return;
    // A click in another window's menu bar activates the window as it opens the menu.
    if (ownerOf(popup) == window)
        return;
    while (QWidget* open = QApplication::activePopupWidget()) {
        open->close();
        if (QApplication::activePopupWidget() == open)
            break; // refused to close
    }
    agreeOnActiveWindow();
}

void Application::agreeOnActiveWindow() {
    if (QApplication::activePopupWidget())
        return;
    QWidget* window = widgetOf(QGuiApplication::focusWindow());
    if (window && window->windowType() != Qt::Popup && window != QApplication::activeWindow()) {
        // The one public call that tells QApplication a window the platform has already
        // focused (deprecated from Qt 6.5, still there up to 6.11): activateWindow() would ask
        // the platform again, which sees no change and says nothing.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(window);
        QT_WARNING_POP
    }
}

bool Application::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Shortcuts of disabled items are not matched: bring the states up to date first.
        EnableMenuItems();
        break;
    case QEvent::Hide:
        // The last popup gone: the activation it held back, if any, is taken now.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->windowType() == Qt::Popup)
            QTimer::singleShot(0, this, &Application::agreeOnActiveWindow);
        break;
    case QEvent::Quit:
        // A quit asked for by the system (session end, the Dock) goes through the windows.
        if (watched == qApp) {
            quitSequence();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vitrine::toolkit
