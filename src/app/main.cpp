// The program's entry point.

#include "app/Startup.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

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

} // namespace

int main(int argc, char** argv) {
    if (!displayAvailable()) {
        std::fputs("Vitrine needs a graphical display and none was found (neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set): run it from a desktop session, or under a virtual "
                   "one with 'xvfb-run -a'.\n",
                   stderr);
        return 1;
    }
    QApplication application(argc, argv);
    return vitrine::Main_();
}
