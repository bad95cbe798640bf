// The self-filling list and its sorting: the button that starts, suspends and resumes the
// filling thread, the thread's body, and the numeric comparison of the two number columns.

#include "WinMain.h"

#include "NumberColumns.h"
#include "common/Localization.h"
#include "toolkit/controls/progresswheel.h"
#include "toolkit/core/readerevents.h"
#include "toolkit/listbox/listbox.h"
#include "toolkit/thread/thread.h"

#include <QPushButton>
#include <QRandomGenerator>

namespace vitrine {

namespace {

// Every generator starts from its own seed, so no two runs show the same rows.
QRandomGenerator newRandom() {
    return QRandomGenerator(QRandomGenerator::global()->generate());
}

} // namespace

void WinMain::attachListHandlers() {
    connect(PushButtonRemplListe, &QPushButton::clicked, this,
            &WinMain::PushButtonRemplListe_Action);
    Listbox1->setCompareRowsHandler([this](int row1, int row2, int column, int& result) {
        return Listbox1_CompareRows(row1, row2, column, result);
    });
    ThreadRemplListe->setRunHandler([this] { return ThreadRemplListe_Run(); });
    onControlOpen([this] { Listbox1_Open(); });
}

void WinMain::Listbox1_Open() {
    Listbox1->setColumnAlignment(0, toolkit::Listbox::AlignRight);
    Listbox1->setColumnAlignment(1, toolkit::Listbox::AlignRight);
    // Screen readers say the sorted heading's order in the program's language.
    Listbox1->setSortOrderNames(Localization::Program::SortAscending(),
                                Localization::Program::SortDescending());
}

void WinMain::PushButtonRemplListe_Action() {
    // The caption says what the next press will do; it changes before the thread does.
    const int state = ThreadRemplListe->State();
    if (state == toolkit::Thread::NotRunning) {
        PushButtonRemplListe->setText(Localization::Btn_Arreter());
        ProgressWheelListe->setVisible(true);
        ThreadRemplListe->Run();
    } else if (state == toolkit::Thread::Suspended) {
        PushButtonRemplListe->setText(Localization::Btn_Arreter());
        ProgressWheelListe->setVisible(true);
        ThreadRemplListe->Resume();
    } else {
        // Stopping only suspends: the next press goes on from the same row.
        PushButtonRemplListe->setText(Localization::Btn_RempListe());
        ProgressWheelListe->setVisible(false);
        ThreadRemplListe->Suspend();
    }
    // Readers that listen over AT-SPI hear the new caption only from this.
    toolkit::announceNameText(PushButtonRemplListe);
}

toolkit::Task<void> WinMain::ThreadRemplListe_Run(int pauseMs, quint16 firstRow) {
    QRandomGenerator random = newRandom();
    quint16 i = firstRow;
    for (;;) {
        Listbox1->AddRow(QString::number(qint32(i) + 1)); // 32 bits: the last row reads 65536
        // The row just appended (index i, since only this loop adds rows). A heading click
        // while RandomTxt gives way may move it; the list's LastIndex follows it there.
        Listbox1->setCell(Listbox1->LastIndex(), 1, QString::number(random.bounded(0, 1001)));
        const QString text = co_await RandomTxt(10);
        Listbox1->setCell(Listbox1->LastIndex(), 2, text);

        co_await ThreadRemplListe->Sleep(pauseMs, true);
        i = quint16(i + 1);
        if (i == 0)
            Listbox1->DeleteAllRows(); // 65,536 rows: start again, empty
        else
            Listbox1->setScrollPosition(i); // past the end: the newest row comes into view
        co_await ThreadRemplListe->Yield();
    }
}

toolkit::Task<QString> WinMain::RandomTxt(quint16 n) {
    QRandomGenerator random = newRandom();
    QString text;
    text.reserve(n);
    for (int k = 0; k < n; ++k) {
        // 52 equally likely codes: 65..90 are A..Z, 91..116 shift to 97..122, a..z.
        const int v = random.bounded(65, 117);
        text += QChar(char16_t(v <= 90 ? v : v + 6));
        co_await ThreadRemplListe->Yield();
    }
    co_return text;
}

toolkit::Task<void> WinMain::fillTask(int pauseMs, quint16 firstRow) {
    return ThreadRemplListe_Run(pauseMs, firstRow);
}

toolkit::Task<QString> WinMain::randomTextTask(quint16 n) {
    return RandomTxt(n);
}

bool WinMain::Listbox1_CompareRows(qint32 row1, qint32 row2, qint32 column, qint32& result) {
    return compareNumberColumns(*Listbox1, row1, row2, column, result);
}

} // namespace vitrine
