// The up/down arrows control.

#pragma once

#include <QWidget>

class QAbstractButton;

namespace vitrine::toolkit {

// Two stacked arrow buttons that step something up or down, repeating while the mouse is held
// as a spin box's do. They hold no value themselves: the program counts Up() and Down().
// With the focus, the Up and Down keys step them too.
class UpDownArrows : public QWidget {
    Q_OBJECT

public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    // The two halves, for naming them to screen readers; each clicks like a push button.
    QAbstractButton* upButton() const { return m_up; }
    QAbstractButton* downButton() const { return m_down; }

    QSize sizeHint() const override { return {13, 23}; }

    // The number the program steps with the arrows, told to screen readers as the arrows' value
    // (they hold none themselves); readers hear each change.
    int shownValue() const { return m_shownValue; }
    void setShownValue(int value);

signals:
    void Up();
    void Down();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QAbstractButton* m_up;
    QAbstractButton* m_down;
    int m_shownValue = 0;
};

} // namespace vitrine::toolkit
