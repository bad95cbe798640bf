// A text area that shows whole lines only.

#pragma once

#include <QTextEdit>

namespace vitrine::toolkit {

// A text area that, when it cannot scroll, shows whole lines only: a line its lower edge would
// cut is hidden instead of showing the tops of its letters, and that pastes nothing when the
// clipboard holds nothing. Otherwise it is a plain QTextEdit.
class TextArea : public QTextEdit {
    Q_OBJECT

public:
    explicit TextArea(QWidget* parent = nullptr);

protected:
    // Qt 6.4 reads the first format of what is pasted without checking that there is one, and
    // an empty desktop clipboard offers none: such a paste would crash.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showWholeLinesOnly();
};

} // namespace vitrine::toolkit
