#include "app/Startup.h"

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#if defined(Q_OS_UNIX)
#include <langinfo.h>
#endif

namespace {

// Qt's own message when no display can be opened is a dump about platform plugins; say plainly
// what is missing instead.
bool displayAvailable() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

void sayNoDisplay() {
    std::fputs("Vitrine needs a graphical display and none was found (neither DISPLAY nor "
               "WAYLAND_DISPLAY is set, or the display they name cannot be reached): run it "
               "from a desktop session, or under a virtual one with 'xvfb-run -a'.\n",
               stderr);
}

// While the application connects to the display, a fatal message can only mean that the display
// named by the environment cannot be reached (a stale remote session): Qt would abort with a
// core dump and advice to reinstall.
void displayUnreachable(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtFatalMsg)
        return;
    sayNoDisplay();
    std::_Exit(1);
}

// Qt takes all 8-bit text for UTF-8 whatever the locale, but under the plain C locale (LANG=C)
// Xlib still reads it as ASCII, and the window titles it sets for older tools lose their
// accents. That locale asks for no language, not for 7-bit text: keep it, in UTF-8.
void useUtf8UnderTheCLocale() {
#if defined(Q_OS_UNIX)
    if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
#endif
}

} // namespace

int main(int argc, char** argv) {
    if (!displayAvailable()) {
        sayNoDisplay();
        return 1;
    }
    const QtMessageHandler previous = qInstallMessageHandler(displayUnreachable);
    QApplication application(argc, argv); // sets the C library's locale from the environment
    qInstallMessageHandler(previous);
    useUtf8UnderTheCLocale();
    return vitrine::_Main();
}
