// Keeping a window above the application's other windows, and only while it is active.

#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace vitrine::toolkit {

// Keeps a top-level window above every other window of the application while the application
// is active, as a floating palette stays above the documents, and lets it drop back among the
// other programs' windows while another program is active. Being owned by a window is not
// enough for that on X11: the window manager then keeps it above its owner only.
class StayAboveWhileActive : public QObject {
    Q_OBJECT
public:
    // The helper is a child of `window` and follows its life.
    explicit StayAboveWhileActive(QWidget* window);

    // Whether the window now asks the window system to keep it on top.
    bool isAbove() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();

    QPointer<QWidget> m_window;
};

} // namespace vitrine::toolkit
