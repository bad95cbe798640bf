// The reference for fill_bench: what a plain Qt program does to fill a list the same way. A
// window of the main window's size holds a QTableView over a model of rows in a vector, at the
// list's place and size; it starts with the given number of rows (as the thread writes them),
// then a timer appends a row every 60 ms and scrolls to it.
// Protocol as fill_bench's child: "ready" once filling; each line on stdin makes it print
// "<rows added> <1 when the newest row is in view>"; it ends with its stdin.

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QTableView>
#include <QTimer>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

class RowsModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 3;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole)
            return m_rows[std::size_t(index.row())][std::size_t(index.column())];
        if (role == Qt::TextAlignmentRole && index.column() < 2)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QStringList({"Nombre", "Hasard", "Texte"}).value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    void append(QRandomGenerator& random) {
        QString letters;
        for (int k = 0; k < 10; ++k) {
            const int v = random.bounded(65, 117);
            letters += QChar(char16_t(v <= 90 ? v : v + 6));
        }
        const int row = int(m_rows.size());
        beginInsertRows({}, row, row);
        m_rows.push_back(
            {QString::number(row + 1), QString::number(random.bounded(0, 1001)), letters});
        endInsertRows();
    }

private:
    std::vector<std::array<QString, 3>> m_rows;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int rowsBefore = argc > 1 ? std::atoi(argv[1]) : 0;

    QWidget window;
    window.setWindowTitle(QStringLiteral("Référence QTableView"));
    window.resize(1040, 740);
    RowsModel model;
    QRandomGenerator random(60000);
    for (int i = 0; i < rowsBefore; ++i)
        model.append(random);
    QTableView view(&window);
    view.setModel(&model);
    view.setGeometry(678, 345, 342, 322);
    view.verticalHeader()->hide();
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.horizontalHeader()->resizeSection(0, 68);
    view.horizontalHeader()->resizeSection(1, 68);
    view.horizontalHeader()->setStretchLastSection(true);
    view.scrollToBottom();
    window.show();

    QTimer filling;
    filling.setInterval(60);
    QObject::connect(&filling, &QTimer::timeout, &view, [&] {
        model.append(random);
        view.scrollToBottom();
    });
    QTimer::singleShot(500, &view, [&] {
        filling.start();
        std::printf("ready\n");
        std::fflush(stdout);
    });
    QSocketNotifier command(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&command, &QSocketNotifier::activated, &view, [&] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            std::_Exit(0);
        const bool newestInView =
            view.verticalScrollBar()->value() == view.verticalScrollBar()->maximum();
        std::printf("%d %d\n", model.rowCount() - rowsBefore, newestInView ? 1 : 0);
        std::fflush(stdout);
    });
    return QApplication::exec();
}
