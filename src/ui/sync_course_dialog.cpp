/*
 * Edits the course-sync rows held by a SyncCourseSession. The class check list and course box on
 * the left feed "添加", and the buttons add, remove and save rows, each through the session. After
 * each session call, redraw() rebuilds the whole table from session_.rows(), so the table only
 * mirrors the session. Typed edits return through itemChanged into cellEdited, which writes the
 * edited pair back. Closing goes through reject(), which the session may refuse.
 */
#include "ui/sync_course_dialog.h"

#include "editing/conditions/double_periods.h"
#include "ui/help_pages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kestrin::ui {

CSynCouDlg::CSynCouDlg(SchoolModel& model, Prompter& prompter, QWidget* parent)
    : QDialog(parent), session_(model, prompter) {
    setWindowTitle(QString::fromUtf8("课程同步"));
    resize(1100, 560);
    classes_ = new ClassCheckList(model, this);
    classes_->setMaximumWidth(190);
    courses_ = new QComboBox(this);
    // The course box is filled once here, from ClassCourseNames in the order given, and is not
    // refilled later.
    for (const std::string& c : ClassCourseNames(model)) courses_->addItem(qs(c));
    table_ = MakeTable(SyncColumnHeaders(), this);
    // Cells open for editing only on a double click or the edit key, so a single click just makes
    // a row current for "添加".
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    auto* add = new QPushButton(QString::fromUtf8("添加"), this);
    auto* newRow = new QPushButton(QString::fromUtf8("新增一行"), this);
    auto* remove = new QPushButton(QString::fromUtf8("删除一行"), this);
    auto* saveButton = new QPushButton(QString::fromUtf8("保存"), this);
    auto* close = new QPushButton(QString::fromUtf8("关闭"), this);
    auto* help = new QPushButton(QString::fromUtf8("帮助"), this);
    auto* note = new QLabel(QString::fromUtf8("同一行的课程在相同的节次上课：各班周课时相同，任课教师各不相同。"
                                              "选中一行，勾选班级、选择课程后点“添加”；改完点“保存”。"),
                            this);
    note->setWordWrap(true);

    auto* left = new QVBoxLayout;
    left->addWidget(classes_, 1);
    left->addWidget(new QLabel(QString::fromUtf8("课程"), this));
    left->addWidget(courses_);
    left->addWidget(add);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(newRow);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(saveButton);
    buttons->addWidget(close);
    auto* right = new QVBoxLayout;
    right->addWidget(note);
    right->addWidget(table_, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    connect(add, &QPushButton::clicked, this, &CSynCouDlg::addChosen);
    connect(newRow, &QPushButton::clicked, this, [this] {
        // On success the last table row is selected, so a following "添加" goes into it.
        if (session_.addRow()) {
            redraw();
            table_->selectRow(table_->rowCount() - 1);
        }
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // currentRow() is -1 when no row is current; the session decides whether anything is
        // removed, and the table is redrawn only when it reports a removal.
        if (session_.removeRow(table_->currentRow())) redraw();
    });
    connect(saveButton, &QPushButton::clicked, this, &CSynCouDlg::save);
    // Routed to the overridden reject(), so the close button faces the same unsaved-rows check as
    // Esc, which QDialog also maps to reject().
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { OpenHelpPage(help::kConditions); });
    connect(table_, &QTableWidget::itemChanged, this, &CSynCouDlg::cellEdited);
    redraw();
}

void CSynCouDlg::addChosen() {
    std::vector<std::string> chosen = classes_->ticked();
    // With nothing ticked, the clicked item of the class list stands in as the only class.
    if (chosen.empty() && classes_->list()->currentItem())
        chosen.push_back(classes_->list()->currentItem()->text().toStdString());
    const int row = table_->currentRow();
    const std::string course = courses_->currentText().toStdString();
    // With no class at all, one call with an empty class name is made, leaving that case to the
    // session.
    if (chosen.empty()) session_.addPair(row, "", course);
    // Stops at the first refused pair, and earlier pairs stay added: with A, B and C ticked and B
    // refused, A is in the row and C is never tried.
    for (const std::string& c : chosen)
        if (!session_.addPair(row, c, course)) break;
    redraw();
    if (row >= 0 && row < table_->rowCount()) table_->selectRow(row);
}

bool CSynCouDlg::save() {
    // The table is redrawn whether or not saving succeeded, so it shows the rows as the session
    // holds them after the attempt.
    const bool saved = session_.save();
    redraw();
    return saved;
}

void CSynCouDlg::reject() {
    // When the session declines to close, the dialog stays open and shows the session's rows
    // again.
    if (session_.close()) QDialog::reject();
    else redraw();
}

void CSynCouDlg::redraw() {
    // Without the blocker each setItem below would emit itemChanged and send half-built rows into
    // cellEdited.
    const QSignalBlocker block(table_);
    // Read before setRowCount, which can drop the current row.
    const int selected = table_->currentRow();
    const auto& rows = session_.rows();
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        number->setFlags(number->flags() & ~Qt::ItemIsEditable);
        table_->setItem(r, 0, number);
        // Column 0 holds the row number and pair k sits in columns 2k+1 (class) and 2k+2 (course):
        // pair 2 fills columns 5 and 6.
        for (int k = 0; k < kSyncPairs; ++k) {
            table_->setItem(r, 2 * k + 1, new QTableWidgetItem(qs(rows[r][k].className)));
            table_->setItem(r, 2 * k + 2, new QTableWidgetItem(qs(rows[r][k].course)));
        }
    }
    // Restores the earlier selection only if that row still exists; after removing the last row,
    // the old index is out of range and nothing is selected.
    if (selected >= 0 && selected < table_->rowCount()) table_->selectRow(selected);
}

// A cell typed over or emptied: its pair as the row now reads.
void CSynCouDlg::cellEdited(QTableWidgetItem* item) {
    // Column 3 or 4 gives pair 1. Column 0 also gives pair 0, because -1/2 truncates to 0 in C++,
    // which is why the column is tested below.
    const int pair = (item->column() - 1) / 2;
    // Rejects the number column and any column past the last pair.
    if (item->column() < 1 || pair >= kSyncPairs) return;
    // Reads a cell of the edited row trimmed; a cell with no item reads as empty.
    auto text = [&](int column) {
        const QTableWidgetItem* it = table_->item(item->row(), column);
        return it ? it->text().trimmed().toStdString() : std::string();
    };
    // Both cells of the pair are sent even when only one was edited, so the session always gets
    // the pair whole.
    session_.setPair(item->row(), pair, {text(2 * pair + 1), text(2 * pair + 2)});
}

}  // namespace kestrin::ui
