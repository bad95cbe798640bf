// The bevel button control.

#pragma once

#include <QAbstractButton>

namespace vitrine::toolkit {

// A bevel button showing its caption, without menu or icon. Its Value is set by the program
// only: True shows it pressed in. A click does not change Value; it only emits Action().
class BevelButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit BevelButton(QWidget* parent = nullptr);
    explicit BevelButton(const QString& caption, QWidget* parent = nullptr);

    bool Value() const { return m_value; }
    void setValue(bool pressedIn);

    QSize sizeHint() const override;

signals:
    void Action();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_value = false;
};

} // namespace vitrine::toolkit
