// The floating window: a tool window kept above the application's windows.

#include "floatingwindow.h"

#include "stayabovewhileactive.h"

namespace vitrine::toolkit {

FloatingWindow::FloatingWindow(QWidget* owner)
    : Window(Frame::Floating, owner) {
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
