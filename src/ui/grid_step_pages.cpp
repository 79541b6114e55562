/*
 * Provides two data-entry grids over a DataEntrySession, one for lesson hours and one for teacher
 * assignment, each with classes down and courses across. Every edit (typed, pasted, cleared,
 * filled or assigned) runs as a lambda through session_.change, and the page then rebuilds its
 * grid from the session with refresh. rows_ and columns_ keep the lists read at the last refresh
 * and turn grid positions back into class and course names. EntryGrid turns the paste key into a
 * pasteRequested signal carrying the current cell and the clipboard text.
 */
#include "ui/grid_step_pages.h"

#include "ui/entry_widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <set>

namespace kestrin::ui {
namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

// Grey background for cells that take no input: the total column, and class/course pairs that have
// no lesson hours.
const QColor kNoEntry(238, 238, 238);

// Sets the grid's headers: class names down, courses across.
void shapeGrid(QTableWidget* grid, const std::vector<GridRow>& rows, const std::vector<std::string>& columns) {
    // Setting the counts drops the items of rows or columns that no longer exist. The caller fills
    // the cells.
    grid->setRowCount(static_cast<int>(rows.size()));
    grid->setColumnCount(static_cast<int>(columns.size()));
    QStringList down, across;
    for (const GridRow& r : rows) down << qs(r.className);
    for (const std::string& c : columns) across << qs(c);
    grid->setVerticalHeaderLabels(down);
    grid->setHorizontalHeaderLabels(across);
}

QLabel* noteLabel(const char* text, QWidget* parent) {
    auto* note = new QLabel(Q(text), parent);
    note->setWordWrap(true);
    note->setStyleSheet("color: #666;");
    return note;
}

}  // namespace

void EntryGrid::requestPaste() {
    // currentRow and currentColumn are -1 when there is no current cell, and are passed on as they
    // are.
    Q_EMIT pasteRequested(currentRow(), currentColumn(), QApplication::clipboard()->text());
}

void EntryGrid::keyPressEvent(QKeyEvent* event) {
    // Paste is caught before the base class sees the key. Every other key, including editing keys,
    // goes to QTableWidget.
    if (event->matches(QKeySequence::Paste)) {
        requestPaste();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

HoursStepPage::HoursStepPage(DataEntrySession& session, QWidget* parent) : QWidget(parent), session_(session) {
    kind_ = new QComboBox(this);
    kind_->addItems({Q("周课时"), Q("晚课时"), Q("早课时")});
    fill_ = new QPushButton(Q("本年级整列填充"), this);
    fill_->setToolTip(Q("把当前格子的课时填到同一年级所有班级的这门课程"));
    grid_ = new EntryGrid(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(Q("显示与录入"), this));
    top->addWidget(kind_);
    top->addWidget(fill_);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addWidget(
        noteLabel("在格子里直接输入每班每门课程的课时（0或空白表示不开这门课）；"
                  "可以从电子表格中复制一块课时，选中起始格子后按Ctrl+V粘贴。",
                  this));

    // Switching between 周课时, 晚课时 and 早课时 rebuilds the grid for the chosen kind.
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        const int r = item->row(), c = item->column();
        // Columns at or past columns_.size() are the read-only 合计 column, so an item change there
        // is not written back.
        if (r >= static_cast<int>(rows_.size()) || c >= static_cast<int>(columns_.size())) return;
        session_.change([&] {
            return session_.hours().setHoursText(rows_[r].className, columns_[c], chosenKind(), us(item->text()));
        });
        // Shown afresh once the table has finished with the item it is editing.
        QMetaObject::invokeMethod(
            this, [this] { refresh(); }, Qt::QueuedConnection);
    });
    connect(fill_, &QPushButton::clicked, this, [this] {
        const int r = grid_->currentRow(), c = grid_->currentColumn();
        // The fill needs a current cell inside the course columns: with five courses, column 5 is
        // 合计 and the click does nothing.
        if (r < 0 || c < 0 || r >= static_cast<int>(rows_.size()) || c >= static_cast<int>(columns_.size())) return;
        const QTableWidgetItem* item = grid_->item(r, c);
        session_.change([&] {
            // A cell with no item sends empty text to fillGrade.
            return session_.hours().fillGrade(rows_[r].gradeName, columns_[c], chosenKind(),
                                              item ? us(item->text()) : "");
        });
        refresh();
    });
    connect(grid_, &EntryGrid::pasteRequested, this, [this](int row, int column, const QString& text) {
        // rows_ and columns_ are not consulted here; the grid position goes to the session as it
        // is.
        session_.change([&] { return session_.hours().paste(row, column, chosenKind(), us(text)); });
        refresh();
    });
    connect(grid_, &EntryGrid::clearRequested, this, [this] {
        session_.change([&] {
            bool changed = false;
            // Selected 合计 cells fail the bounds check and are skipped. changed ORs every result,
            // so the lambda returns true if any setHoursText call did.
            for (const QModelIndex& i : grid_->selectionModel()->selectedIndexes())
                if (i.row() < static_cast<int>(rows_.size()) && i.column() < static_cast<int>(columns_.size()))
                    changed |=
                        session_.hours().setHoursText(rows_[i.row()].className, columns_[i.column()], chosenKind(), "");
            return changed;
        });
        refresh();
    });
    refresh();
}

void HoursStepPage::refresh() {
    // Blocking signals keeps itemChanged from sending each item set below back into the session.
    const QSignalBlocker quiet(grid_);
    // The current cell is read before shapeGrid and setItem replace the items.
    const int row = grid_->currentRow(), column = grid_->currentColumn();
    rows_ = session_.hours().rows();
    columns_ = session_.hours().columns();
    shapeGrid(grid_, rows_, columns_);
    // A last column with each class's total, for reading only.
    const int totalColumn = static_cast<int>(columns_.size());
    // The total column's index is columns_.size(), one past the last course: with 6 courses it is
    // column 6 of 7.
    grid_->setColumnCount(totalColumn + 1);
    grid_->setHorizontalHeaderItem(totalColumn, new QTableWidgetItem(Q("合计")));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        for (int c = 0; c < totalColumn; ++c) {
            auto* item =
                new QTableWidgetItem(qs(session_.hours().cellText(rows_[r].className, columns_[c], chosenKind())));
            item->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(r, c, item);
        }
        auto* total = new QTableWidgetItem(qs(session_.hours().totalText(rows_[r].className, chosenKind())));
        total->setTextAlignment(Qt::AlignCenter);
        // Without ItemIsEditable, the total can be selected but not typed into.
        total->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        total->setBackground(kNoEntry);
        grid_->setItem(r, totalColumn, total);
    }
    // Typing goes on where it was.
    if (row >= 0 && row < grid_->rowCount() && column >= 0 && column < grid_->columnCount())
        grid_->setCurrentCell(row, column);
}

AssignmentStepPage::AssignmentStepPage(DataEntrySession& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    grid_ = new EntryGrid(this);
    // This grid takes no typing: teachers change only through the buttons, a double click, paste
    // or the clear request.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    initials_ = new QLineEdit(this);
    initials_->setPlaceholderText(Q("姓名首字母"));
    teachers_ = new QListWidget(this);
    assign_ = new QPushButton(Q("安排任课教师"), this);
    unassign_ = new QPushButton(Q("取消任课"), this);
    load_ = new QLabel(this);
    auto* chooser = new QVBoxLayout;
    chooser->addWidget(new QLabel(Q("任课教师"), this));
    chooser->addWidget(initials_);
    chooser->addWidget(teachers_, 1);
    chooser->addWidget(load_);
    chooser->addWidget(assign_);
    chooser->addWidget(unassign_);
    auto* row = new QHBoxLayout;
    row->addWidget(grid_, 1);
    row->addLayout(chooser);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row, 1);
    layout->addWidget(
        noteLabel("选中一个或多个格子（按住Ctrl或Shift可多选），在右边选择教师后点“安排任课教师”或双击教师；"
                  "输入姓名拼音首字母可以快速找到教师；也可以从电子表格复制教师姓名后按Ctrl+V粘贴。",
                  this));

    connect(initials_, &QLineEdit::textChanged, this, [this] { listTeachers(); });
    connect(teachers_, &QListWidget::currentRowChanged, this, [this] {
        const std::string t = chosenTeacher();
        // The load line shows the chosen teacher's assigned lesson count, and is empty when no
        // teacher is current.
        load_->setText(t.empty() ? QString()
                                 : Q("%1：已安排%2节").arg(qs(t)).arg(session_.assignment().teacherLoad(t)));
    });
    auto assign = [this] {
        const std::string t = chosenTeacher();
        // Shared by the button and by a double click on a teacher; with no teacher current,
        // nothing happens.
        if (t.empty()) return;
        session_.change([&] { return session_.assignment().assign(chosenCells(), t); });
        refresh();
    };
    connect(assign_, &QPushButton::clicked, this, assign);
    connect(teachers_, &QListWidget::itemDoubleClicked, this, assign);
    connect(unassign_, &QPushButton::clicked, this, [this] {
        session_.change([&] { return session_.assignment().unassign(chosenCells()); });
        refresh();
    });
    connect(grid_, &EntryGrid::pasteRequested, this, [this](int r, int c, const QString& text) {
        session_.change([&] { return session_.assignment().paste(r, c, us(text)); });
        refresh();
    });
    connect(grid_, &EntryGrid::clearRequested, this, [this] {
        session_.change([&] { return session_.assignment().unassign(chosenCells()); });
        refresh();
    });
    refresh();
}

std::string AssignmentStepPage::chosenTeacher() const {
    const QListWidgetItem* item = teachers_->currentItem();
    // UserRole holds the bare name, since the shown text also carries the lesson count.
    return item ? us(item->data(Qt::UserRole).toString()) : std::string();
}

std::vector<EntryCell> AssignmentStepPage::chosenCells() const {
    std::vector<EntryCell> cells;
    std::set<std::pair<int, int>> seen;
    // seen keeps each cell once, and the bounds check leaves out cells outside the data, so the
    // session gets distinct class/course pairs in selection order.
    for (const QModelIndex& i : grid_->selectionModel()->selectedIndexes())
        if (i.row() < static_cast<int>(rows_.size()) && i.column() < static_cast<int>(columns_.size()) &&
            seen.insert({i.row(), i.column()}).second)
            cells.push_back({rows_[i.row()].className, columns_[i.column()]});
    return cells;
}

void AssignmentStepPage::listTeachers() {
    // The current teacher is read before the list is cleared, so it can be chosen again if it is
    // still offered; otherwise the first teacher is chosen.
    const std::string kept = chosenTeacher();
    // Signals are blocked so that clearing and refilling fire no currentRowChanged; the load line
    // is set at the end instead.
    const QSignalBlocker quiet(teachers_);
    teachers_->clear();
    for (const std::string& t : session_.assignment().teacherChoices(us(initials_->text()))) {
        auto* item = new QListWidgetItem(Q("%1（%2节）").arg(qs(t)).arg(session_.assignment().teacherLoad(t)));
        item->setData(Qt::UserRole, qs(t));
        teachers_->addItem(item);
        if (t == kept) teachers_->setCurrentItem(item);
    }
    if (!teachers_->currentItem() && teachers_->count() > 0) teachers_->setCurrentRow(0);
    const std::string t = chosenTeacher();
    load_->setText(t.empty() ? QString() : Q("%1：已安排%2节").arg(qs(t)).arg(session_.assignment().teacherLoad(t)));
}

void AssignmentStepPage::refresh() {
    rows_ = session_.assignment().rows();
    columns_ = session_.assignment().columns();
    shapeGrid(grid_, rows_, columns_);
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
        for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
            // Cells with no hours still show teacherOf's text, but are greyed and given a tooltip;
            // they can still be selected.
            const bool taught = session_.assignment().hasEntry(rows_[r].className, columns_[c]);
            auto* item = new QTableWidgetItem(qs(session_.assignment().teacherOf(rows_[r].className, columns_[c])));
            item->setTextAlignment(Qt::AlignCenter);
            if (!taught) {
                item->setBackground(kNoEntry);
                item->setToolTip(Q("这个班没有这门课的课时"));
            }
            grid_->setItem(r, c, item);
        }
    // The teacher list is rebuilt after the grid, so its lesson counts follow the latest
    // assignment.
    listTeachers();
}

}  // namespace kestrin::ui
