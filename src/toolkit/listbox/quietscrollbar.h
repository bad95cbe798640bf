// A scroll bar that repaints only when what it shows changes.

#pragma once

#include <QScrollBar>

namespace vitrine::toolkit {

// A scroll bar that repaints only when what it shows changes: the handle's place and size, and
// whether it stands at either end, compared once the changes of one event-loop turn are done.
// A list that grows by one row and scrolls to it moves the handle by less than a pixel, and
// repainting the whole bar for nothing was the larger part of the cost of filling it.
class QuietScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit QuietScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look {
        QRect handle;
        bool atMinimum = false;
        bool atMaximum = false;
        bool enabled = true;
        bool operator==(const Look&) const = default;
    };
    Look look() const;

    // What the last paint showed.
    Look m_shown;
    bool m_checkQueued = false;
};

} // namespace vitrine::toolkit
