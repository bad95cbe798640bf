// Why the program could not start, or had to end: one line of its own that names the platform
// and the display, in place of what Qt says (a dump about plugins and advice to reinstall).

#pragma once

#include "CommandLine.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <memory>

namespace vitrine {

// The exit code of a start without a display (none, or the platform or the display refused,
// or it went away), as the manual page lists it.
constexpr int NoDisplayExit = 1;

// Watches the start through Qt's messages: from before the application object to the end.
class StartDiagnosis {
public:
    // Forgets a Wayland display that is named but not there, since the Wayland library would
    // print its own error before Qt tries X11: X11 or our own message is all the user sees.
    explicit StartDiagnosis(const CommandLineRequest& request);

    // False, having said so, when no display is named and no platform is asked for: one that
    // needs no display (offscreen, vnc...) is worth a try without one.
    bool displayWorthTrying() const;

    // The application object, made while what Qt says is held back: a start that fails ends
    // the program here, with NoDisplayExit and one line saying why; one that goes well passes
    // Qt's messages on.
    std::unique_ptr<QApplication> connectToDisplay(int& argc, char** argv);

    // From then on a lost display connection is said in one line, and the program ends
    // without Qt's words after it.
    void watchForLostDisplay() const;

private:
    // What Qt says while the application object connects to the display.
    struct HeldMessage {
        QtMsgType type;
        const char* category;
        QString text;
    };

    static void holdWhileStarting(QtMsgType type, const QMessageLogContext& context,
                                  const QString& text);
    void sayWhyNoStart(const QString& fatal) const;

    const CommandLineRequest& m_request;
    QString m_forgottenWayland;
    bool m_displayNamed = false;
    QtMessageHandler m_previous = nullptr;
    QList<HeldMessage> m_held;
};

} // namespace vitrine
