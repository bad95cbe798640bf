// The toolkit's top-level window, which every window of the program derives from.

#pragma once

#include <QLoggingCategory>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <vector>

class QPainter;
class QScrollArea;
class QWindow;

namespace vitrine::toolkit {

// Off unless asked for (QT_LOGGING_RULES="vitrine.activation.info=true"): how windows are
// brought forward, and which ones the window system would not.
Q_DECLARE_LOGGING_CATEGORY(lcActivation)

class MenuBar;

// A top-level window built the way the program's windows expect: a content area of a given
// size in which controls sit at pixel positions, the events Open, Activate, CancelClose, Close
// and Paint, and a close that always passes through CancelClose.
class Window : public QMainWindow {
    Q_OBJECT
public:
    // How the window is framed, and so how it behaves beside the others.
    enum class Frame {
        Document, // a titled top-level window with a minimize button, no maximize button
        Floating, // a titled tool window that stays above its owner
        Sheet,    // a dialog panel inside its owner's content (a native sheet on macOS)
        Drawer,   // a frameless tool panel that slides out from under an edge of its owner
    };
    enum Lock { LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };
    Q_DECLARE_FLAGS(Locks, Lock)

    explicit Window(Frame frame = Frame::Document, QWidget* owner = nullptr);
    ~Window() override;

    Frame frame() const { return m_frame; }
    // The area the controls are placed in; positions in the tables are relative to it.
    QWidget* content() const { return m_content; }

    QString Title() const { return windowTitle(); }
    // The title is also the name a minimized window goes by: without it, screen readers and
    // taskbars find a minimized window nameless.
    void setTitle(const QString& title) {
        setWindowTitle(title);
        setWindowIconText(title);
    }

    // Position of the content area on the screen, and its size.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int left);
    void setTop(int top);
    void setContentSize(int width, int height);
    // Fixed size: the content area can be neither smaller nor larger than it is now.
    void setResizeable(bool resizeable);
    void setMinimumContentSize(int width, int height);

    // Makes the window visible and brings it to the front.
    void Show();
    // Show(), for the user's own choice of this window (the Window menu): where the window
    // system refuses to activate it (a Wayland compositor without activation, or one that
    // turns the request down), the window asks for the user's attention instead.
    void ShowChosen();
    // How long the window system has to activate a window before it counts as refused.
    static constexpr int activationGraceMs = 1000;
    // How long a popup menu's going takes on Wayland, before the request can be made.
    static constexpr int popupGoneMs = 100;
    // How ShowChosen() asks again for a window already shown, where the window system wants
    // more than Qt gives (Wayland's keyboard serial); true when it asked. The core knows no
    // display protocol: the layer that speaks one sets it, from above. None: the window is
    // shown again as Show() shows it.
    using ActivationRequest = bool (*)(QWindow* window);
    static void setActivationRequest(ActivationRequest request);
    // Sizes a fixed-size window to the room `available` (a screen's area) leaves it, frame
    // included: where the window does not fit, its content scrolls; where it fits, the window
    // keeps its size and has no scroll area. Show() does it for the window's screen.
    void fitWithin(const QRect& available);
    // The scroll area around the content while the window is smaller than it; else none.
    QScrollArea* contentScroller() const { return m_scroller; }
    // Asks the window to close: CancelClose, then Close. Returns whether it closed.
    bool Close();
    // Repaints the whole window.
    void Refresh();
    // True from creation until the window has closed.
    bool isOpen() const { return m_open; }
    // True while the window is deciding whether to close (its CancelClose is running).
    bool isClosing() const { return m_closing; }

    // Places `control` at content-area coordinates, whatever container it sits in; the locks
    // keep its distances to the content's edges when the window is resized. A TabIndex above 0
    // gives the control its place in the keyboard order of its container.
    void place(QWidget* control, int left, int top, int width, int height,
               Locks locks = Locks(LockLeft | LockTop), int tabIndex = 0);
    void place(QWidget* control, const QRect& rect, Locks locks = Locks(LockLeft | LockTop),
               int tabIndex = 0) {
        place(control, rect.x(), rect.y(), rect.width(), rect.height(), locks, tabIndex);
    }
    // Gives a placed control a new size, keeping its place and its locks.
    void resizeControl(QWidget* control, int width, int height);
    // The control's rectangle in content-area coordinates.
    QRect placedRect(const QWidget* control) const;

    // Handlers that controls raise when the window opens, before the window's own Open.
    void onControlOpen(std::function<void()> handler);

signals:
    // ShowChosen() found the window not active in time and asked for attention instead.
    void activationRefused();

protected:
    // The two-step build: a subclass's constructor calls build() once it is ready. Once the
    // controls exist, the keyboard focus follows their TabIndex: each container's controls in
    // that order, a container's own controls right after the container itself.
    void build();
    virtual void Layout() {}
    virtual void CreateControls() {}

    virtual void Event_Open() {}
    virtual void Event_Activate() {}
    // True cancels the close.
    virtual bool Event_CancelClose(bool appQuitting);
    virtual void Event_Close() {}
    virtual void Event_Paint(QPainter& g);

    // Makes this window a child of `parent` (so it stays above it, is blocked with it and goes
    // with it) and watches `parent`'s events through eventFilter, e.g. to follow it as it moves.
    // With a `host` inside `parent`, the window becomes a plain child widget of that host.
    void attachTo(Window* parent, QWidget* host = nullptr);
    Window* attachedTo() const { return m_attachedTo; }

    // Moves the keyboard focus on to the next window of this one's ring: the owner window, then
    // its open drawers, then its floating windows, then back (F6); backwards, Shift+F6.
    void focusNextWindow(bool forward = true);
    // What F10 does on the Linux and Windows desktops: the menu bar's first menu opens.
    bool openFirstMenu();
    // Once the keyboard has left the menus with the menu bar still holding the focus, the
    // control that had it before gets it back.
    void returnFocusFromMenus();

    // Installs the application's menu bar on this window.
    void setMenuBarModel(MenuBar* bar);

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placement {
        QPointer<QWidget> control;
        QRect rect; // in content coordinates, for the content size below
        Locks locks;
        int tabIndex;
    };
    void applyPlacement(const Placement& placement) const;
    bool isPlaced(const QWidget* control) const;
    void orderFocusChain();
    std::vector<Window*> windowRing();
    void relayout();
    void raiseOpen();
    void fitToScreen();
    void refitToFrame();
    void keepFixedSize();
    void scrollContent(bool scrolls);
    int menuBarHeight() const;

    Frame m_frame;
    QWidget* m_content;
    std::vector<Placement> m_placements;
    QSize m_designSize;
    std::vector<std::function<void()>> m_controlOpenHandlers;
    QPointer<Window> m_attachedTo;
    // The control that had the focus when the keyboard went into the menu bar.
    QPointer<QWidget> m_focusBeforeMenus;
    QScrollArea* m_scroller = nullptr;
    QRect m_fitArea;        // the screen area the window was last fitted to
    QMargins m_fittedFrame; // and the frame it had then
    bool m_fitted = false;
    int m_sizeRefusals = 0; // sizes the window system offered and the window turned down
    bool m_resizeable = true;
    bool m_closing = false;
    bool m_open = true;
    bool m_opened = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Window::Locks)

} // namespace vitrine::toolkit
