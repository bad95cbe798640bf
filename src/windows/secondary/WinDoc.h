// The numbered document windows.

#pragma once

#include "SecondaryWindow.h"

class QPushButton;
class QTextEdit;

namespace vitrine {

// A numbered document window: an editable text that the program never reads, and a button
// that closes it. It keeps its Window-menu entry in step with its life.
class WinDoc : public secondary::SecondaryWindow<toolkit::Window> {
    Q_OBJECT
public:
    // A new document window; it deletes itself once closed.
    static WinDoc* create();

    QTextEdit* TextArea1 = nullptr;
    QPushButton* PushButton1 = nullptr;

    void PushButton1_Action();

protected:
    // The menu bar, then the table's title and sizes.
    void Layout() override;
    void CreateControls0_() override;
    void Event_Activate() override;
    bool Event_CancelClose(bool appQuitting) override;

private:
    WinDoc();
};

} // namespace vitrine
