// The border of a frameless panel.

#pragma once

#include <QWidget>

namespace vitrine::toolkit {

// A one-pixel line around a frameless panel, drawn above its controls, so that a sheet or a
// drawer stands apart from the window it is attached to. It takes no input.
class PanelBorder : public QWidget {
    Q_OBJECT
public:
    // The border is a child of `window` and follows its size.
    explicit PanelBorder(QWidget* window);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace vitrine::toolkit
