// The application-wide services the windows rely on.

#pragma once

#include "editcommands.h"

#include <QCursor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QWindow;

namespace vitrine::toolkit {

class MenuBar;
class MenuItem;
class Window;

// The application-wide services the windows expect: the list of open windows front to back,
// menu enabling, menu handlers by item name, the quit sequence, beeps and ticks. One instance
// per process, made after the QApplication and living inside it.
class Application : public QObject {
    Q_OBJECT
public:
    using MenuHandler = std::function<bool(int index)>;

    Application();
    ~Application() override;
    static Application* instance();

    // Open windows, front to back.
    int WindowCount() const;
    toolkit::Window* Window(int i) const;

    MenuBar* menuBar() const { return m_menuBar; }
    void setMenuBar(MenuBar* bar); // not owned
    // Registers the handler of every menu item of that Name; it receives the item's Index.
    void addMenuHandler(const QString& itemName, MenuHandler handler);
    // Makes the items of that Name run a standard editing command on the focused text control,
    // enabled (when AutoEnable) only while the command can act there.
    void addEditCommand(const QString& itemName, edit::Command command);

    // Brings the menus' enabled states up to date: AutoEnable items by the toolkit's rules,
    // the others disabled, then the application's own rule.
    void EnableMenuItems();

    // The quit sequence: every open window is asked to close with appQuitting true, front to
    // back; one refusal stops it. Returns whether the application is quitting.
    bool quitSequence();
    bool isQuitting() const { return m_quitting; }
    // Ends the event loop with that exit code.
    void Quit(int code);

    void Beep();
    int beepCount() const { return m_beeps; }
    void MsgBox(const QString& text);
    // The tick counter: sixtieths of a second from a monotonic clock.
    static qint64 Ticks();
    // The platform's line end.
    static QString EndOfLine();
    // Handles pending events; with a time in milliseconds, waits for events up to that long.
    void DoEvents(int milliseconds = -1);
    // The application-wide cursor; none gives every widget its own cursor back.
    void setMouseCursor(std::optional<Qt::CursorShape> shape);
    std::optional<Qt::CursorShape> MouseCursor() const { return m_cursor; }

    // Bookkeeping called by Window.
    void windowCreated(toolkit::Window* window);
    void windowToFront(toolkit::Window* window);
    void windowClosed(toolkit::Window* window);

signals:
    void beeped();

protected:
    virtual void Event_EnableMenuItems() {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dispatch(MenuItem* item);
    void applyAutoEnable(MenuItem* item);
    void followSystemActivation(QWindow* focused);
    void agreeOnActiveWindow();

    QList<QPointer<toolkit::Window>> m_windows;
    MenuBar* m_menuBar = nullptr;
    QHash<QString, MenuHandler> m_handlers;
    QHash<QString, edit::Command> m_editCommands;
    bool m_quitting = false;
    bool m_enabling = false;
    int m_beeps = 0;
    std::optional<Qt::CursorShape> m_cursor;
};

} // namespace vitrine::toolkit
