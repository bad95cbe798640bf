// The disclosure triangle control.

#pragma once

#include <QAbstractButton>

namespace vitrine::toolkit {

// A triangle that folds and unfolds something beside it: pointing right when folded, down when
// unfolded. A click turns it and then emits Action(); setValue() turns it silently.
class DisclosureTriangle : public QAbstractButton {
    Q_OBJECT

public:
    explicit DisclosureTriangle(QWidget* parent = nullptr);

    // True when unfolded.
    bool Value() const { return m_value; }
    void setValue(bool unfolded);

    QSize sizeHint() const override { return {18, 18}; }

signals:
    void Action();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_value = false;
};

} // namespace vitrine::toolkit
