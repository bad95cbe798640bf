// Diagnosing a failed start, and a display lost while running, through Qt's message handler.

#include "StartDiagnosis.h"

#include "Startup.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace vitrine {
namespace {

// The display each platform would use, as named by the command line or the environment.
QString displayNamedFor(const QString& platform, const CommandLineRequest& request) {
    if (platform.startsWith(u"xcb"))
        return !request.display.isEmpty() ? request.display : qEnvironmentVariable("DISPLAY");
    if (platform.startsWith(u"wayland")) {
        const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
        return name.isEmpty() ? QStringLiteral("wayland-0") : name;
    }
    return {};
}

// Returns the name forgotten.
QString forgetUnreachableWaylandDisplay() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty() || qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return {};
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString socket = QDir::isAbsolutePath(name) ? name
                           : runtime.isEmpty()        ? QString()
                                                      : QDir(runtime).filePath(name);
    if (socket.isEmpty() || !QFileInfo::exists(socket)) {
        qunsetenv("WAYLAND_DISPLAY");
        return name;
    }
#endif
    return {};
}

void sayNoDisplay() {
    std::fputs("Vitrine needs a graphical display and none was found (neither DISPLAY nor "
               "WAYLAND_DISPLAY is set): run it from a desktop session, or under a virtual one "
               "with 'xvfb-run -a'.\n",
               stderr);
}

// Message handlers are plain functions: the one of the start reaches its diagnosis here while
// the application object is being made.
StartDiagnosis* s_holding = nullptr;

// Once running, a lost display connection makes Qt say so and call exit(1) from inside the
// event loop (X11), or _exit(1) (Wayland). Qt's line is replaced by ours, and what Qt says
// after it is only the same loss again. The windows, menus and application object go first
// thing in exit(), before any static is destroyed: a function registered with atexit() then
// runs before everything registered earlier, Qt's statics included, and outside the message
// handler, where Qt would print what the shutdown says past any handler.
struct Running {
    QtMessageHandler forward = nullptr;
    QString displayName;
    bool displayLost = false;
};
Running s_running;

void shutDownAfterLostDisplay() {
    Shutdown_();
}

void watchForLostDisplayMessage(QtMsgType type, const QMessageLogContext& context,
                                const QString& text) {
    if (s_running.displayLost)
        return;
    const bool lost = type == QtWarningMsg &&
                      (text.startsWith(u"The X11 connection broke") ||
                       text.startsWith(u"The Wayland connection broke") ||
                       text.startsWith(u"The Wayland connection experienced a fatal error"));
    if (!lost) {
        s_running.forward(type, context, text);
        return;
    }
    s_running.displayLost = true;
    print(stderr, QStringLiteral("vitrine: the connection to the display \"%1\" was lost; "
                                 "Vitrine ends.\n")
                      .arg(s_running.displayName));
    std::fflush(stderr);
    if (QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread())
        std::atexit(shutDownAfterLostDisplay);
}

} // namespace

StartDiagnosis::StartDiagnosis(const CommandLineRequest& request)
    : m_request(request)
    , m_forgottenWayland(forgetUnreachableWaylandDisplay()) {
    m_displayNamed = !request.display.isEmpty() || qEnvironmentVariableIsSet("DISPLAY") ||
                     qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || !m_forgottenWayland.isEmpty();
}

bool StartDiagnosis::displayWorthTrying() const {
    if (!m_displayNamed && m_request.platform.isEmpty() &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        sayNoDisplay();
        return false;
    }
    return true;
}

std::unique_ptr<QApplication> StartDiagnosis::connectToDisplay(int& argc, char** argv) {
    s_holding = this;
    m_previous = qInstallMessageHandler(holdWhileStarting);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(m_previous);
    // The messages kept back, for a start that went well after all.
    for (const HeldMessage& message : std::as_const(m_held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category);
        m_previous(message.type, context, message.text);
    }
    m_held.clear();
    s_holding = nullptr;
    return application;
}

void StartDiagnosis::watchForLostDisplay() const {
    s_running.displayName = displayNamedFor(QGuiApplication::platformName(), m_request);
    s_running.forward = qInstallMessageHandler(watchForLostDisplayMessage);
}

void StartDiagnosis::holdWhileStarting(QtMsgType type, const QMessageLogContext& context,
                                       const QString& text) {
    if (type != QtFatalMsg) {
        s_holding->m_held.append({type, context.category, text});
        return;
    }
    s_holding->sayWhyNoStart(text);
    std::_Exit(NoDisplayExit);
}

void StartDiagnosis::sayWhyNoStart(const QString& fatal) const {
    QString missing;
    QString refused;
    static const QRegularExpression plugin(QStringLiteral("Qt platform plugin \"([^\"]*)\""));
    for (const HeldMessage& message : m_held) {
        const QRegularExpressionMatch match = plugin.match(message.text);
        if (!match.hasMatch())
            continue;
        if (message.text.contains(u"Could not find"))
            missing = match.captured(1);
        else
            refused = match.captured(1);
    }
    if (!missing.isEmpty() && refused.isEmpty()) {
        const qsizetype at = fatal.indexOf(u"Available platform plugins are: ");
        const QString available =
            at < 0 ? QString() : fatal.mid(at + 32).section(u'.', 0, 0).trimmed();
        print(stderr, QStringLiteral("vitrine: Qt has no platform \"%1\"%2.\n")
                          .arg(missing, available.isEmpty()
                                            ? QString()
                                            : QStringLiteral(" (it has: %1)").arg(available)));
        return;
    }
    // Qt's Wayland platform has a display even unnamed: "wayland-0".
    const QString display = displayNamedFor(refused, m_request);
    if (!display.isEmpty()) {
        print(stderr, QStringLiteral("vitrine: the platform \"%1\" cannot open the display "
                                     "\"%2\".\n")
                          .arg(refused, display));
    } else if (!m_forgottenWayland.isEmpty()) {
        print(stderr, QStringLiteral("vitrine: the Wayland display \"%1\" cannot be reached.\n")
                          .arg(m_forgottenWayland));
    } else if (!m_displayNamed || refused.isEmpty()) {
        sayNoDisplay();
    } else {
        print(stderr,
              QStringLiteral("vitrine: the platform \"%1\" could not start.\n").arg(refused));
    }
}

} // namespace vitrine
