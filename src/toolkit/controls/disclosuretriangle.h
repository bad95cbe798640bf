// The disclosure triangle control.

#pragma once

#include "toolkit/controls/valuebutton.h"

namespace vitrine::toolkit {

// A triangle that folds and unfolds something beside it: pointing in the reading direction when
// folded, down when unfolded. A click turns it and then emits Action(); setValue() turns it
// without Action().
class DisclosureTriangle : public ValueButton {
    Q_OBJECT

public:
    explicit DisclosureTriangle(QWidget* parent = nullptr);

    // Value: true when unfolded.
    void setValue(bool unfolded);

    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vitrine::toolkit
