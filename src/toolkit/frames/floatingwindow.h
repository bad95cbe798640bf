// The floating frame.

#pragma once

#include "toolkit/core/window.h"

namespace vitrine::toolkit {

class StayAboveWhileActive;

// A window of the floating frame: a small titled palette owned by another window that stays
// above all the application's windows while the application is active, and not above other
// programs' windows. On macOS the native floating panel.
class FloatingWindow : public Window {
    Q_OBJECT
public:
    explicit FloatingWindow(QWidget* owner = nullptr);
    ~FloatingWindow() override;

    // Whether the window now asks to be kept above the others (always false on macOS, where
    // the panel floats by its kind).
    bool isKeptAbove() const;

private:
    StayAboveWhileActive* m_above = nullptr;
};

} // namespace vitrine::toolkit
