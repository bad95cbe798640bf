// The canvas control: a surface the program draws on, repainted from what it keeps.

#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

namespace vitrine::toolkit {

class Canvas;

// What a program draws on a Canvas with. Drawing is recorded, not done at once, so that a
// window may draw into its canvases from its own paint handler; the canvas replays the record
// clipped to itself. Rectangles may reach beyond the canvas.
class CanvasGraphics {
public:
    struct Op {
        enum class Kind { Clear, Fill };
        Kind kind;
        QRect rect;
        QColor colour; // invalid for Clear
        bool operator==(const Op&) const = default;
    };

    explicit CanvasGraphics(Canvas& canvas);
    CanvasGraphics(const CanvasGraphics&) = delete;
    CanvasGraphics& operator=(const CanvasGraphics&) = delete;

    // Back to the canvas's background (its parent shows through).
    void ClearRect(int x, int y, int w, int h);
    // In ForeColor.
    void FillRect(int x, int y, int w, int h);

    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor& colour) { m_foreColor = colour; }

    // The display list, oldest first.
    const std::vector<Op>& ops() const { return m_ops; }

private:
    void record(const Op& op);

    Canvas& m_canvas;
    std::vector<Op> m_ops;
    QColor m_foreColor = Qt::black;
};

// A plain area the program paints through Graphics(). It takes no focus and shows the last
// record drawn into it, repainting only when that record has changed.
class Canvas : public QWidget {
    Q_OBJECT

public:
    explicit Canvas(QWidget* parent = nullptr);

    CanvasGraphics& Graphics() { return m_graphics; }

    // What the canvas shows, in words, for those who cannot see it: its name for screen readers,
    // who are told of each change although the canvas never has the focus.
    QString spokenName() const { return m_spokenName; }
    void setSpokenName(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class CanvasGraphics;
    void scheduleCompare();

    CanvasGraphics m_graphics;
    std::vector<CanvasGraphics::Op> m_committed; // the list the last update() was for
    bool m_comparePending = false;
    QString m_spokenName;
};

} // namespace vitrine::toolkit
