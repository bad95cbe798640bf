// A scroll bar that repaints only when what it shows changes.

#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QScrollBar>

namespace vitrine::toolkit {

// A scroll bar that repaints only when what it shows changes: the handle's place and size, and
// whether it stands at either end, compared once the changes of one event-loop turn are done.
// A list that grows by one row and scrolls to it moves the handle by less than a pixel, and
// repainting the whole bar for nothing was the larger part of the cost of filling it.
// Saves ~30 % of the program's processor time while the list fills (fill_bench BM_FillCpu).
class QuietScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit QuietScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Moves the bar where the program puts it (a list following its newest row), telling
    // screen readers the new value at a calmer pace: at once when the last such news is older
    // than valueNewsInterval, else once at the end of it, with the value then. Orca answers each
    // value change with some twenty questions to the program, while nobody follows a bar that
    // moves every 60 ms by ear; its value stays readable at any time. A user's own moves (keys,
    // wheel, drag) are told at once, as by any scroll bar.
    void setValueCalmly(int value);
    static constexpr int valueNewsInterval = 1000; // ms

    // Whether readers are being kept from hearing of the value change under way.
    bool holdingValueNews() const { return m_holdingValueNews; }

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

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

    void tellValue();
    bool m_holdingValueNews = false;
    QElapsedTimer m_valueToldAt;
    QBasicTimer m_valueNews;
};

} // namespace vitrine::toolkit
