// A text area that shows whole lines only.

#pragma once

#include <QTextEdit>

namespace vitrine::toolkit {

// A text area that, when it cannot scroll, shows whole lines only: a line its lower edge would
// cut is hidden instead of showing the tops of its letters. Otherwise it is a plain QTextEdit.
class TextArea : public QTextEdit {
    Q_OBJECT

public:
    explicit TextArea(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showWholeLinesOnly();
};

} // namespace vitrine::toolkit
