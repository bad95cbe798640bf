// The implicit single instance of a window class.

#pragma once

#include <QPointer>

namespace vitrine::toolkit {

// The implicit single instance of a window class: made on first use, forgotten once its window
// has closed. `W` derives from this and from Window.
template <typename W> class SingleInstance {
public:
    // The open instance, or none; never makes one.
    static W* existing() {
        W* window = slot();
        return window && window->isOpen() ? window : nullptr;
    }

protected:
    // The open instance, made by `make` when there is none.
    template <typename Make> static W& instanceMadeBy(Make make) {
        QPointer<W>& window = slot();
        if (!window || !window->isOpen())
            window = make();
        return *window;
    }

private:
    static QPointer<W>& slot() {
        static QPointer<W> window;
        return window;
    }
};

} // namespace vitrine::toolkit
