// The floating window: a tool window kept above the application's windows.

#include "floatingwindow.h"

#include "stayabovewhileactive.h"
#include "transientforactive.h"

#include <QGuiApplication>

namespace vitrine::toolkit {

FloatingWindow::FloatingWindow(QWidget* owner)
    : Window(Frame::Floating, owner) {
    // Above whichever of the application's windows is active, not its owner only.
    new TransientForActive(this); // owned by the window
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Wayland has no keeping above, and compositors centre tool windows on the screen: an
        // ordinary window with a transient parent is placed by the compositor next to it, kept
        // above it, and takes keys and clicks as any window.
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
        return;
    }
#ifndef Q_OS_MACOS
    // A tool window is kept above its owner only; the documents would cover it.
    m_above = new StayAboveWhileActive(this);
#endif
}

FloatingWindow::~FloatingWindow() = default;

bool FloatingWindow::isKeptAbove() const {
    return m_above && m_above->isAbove();
}

} // namespace vitrine::toolkit
