/*
 * Shows the students' choices as an editable grid and summarises them as a combination-by-class
 * table and a bar chart. Every edit, paste, removal or import goes to the session, and a refused
 * change is reported to the user; after a refused cell edit the grid is rebuilt first so the cell
 * shows the stored value again. refresh rebuilds the grid, the count, the summary table and the
 * chart, in that order, from the session's current electives.
 */
#include "ui/electives_students_tab.h"

#include "scheduler/sectioning_report.h"
#include "ui/electives_tables.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <set>

namespace kestrin::ui {

namespace {

constexpr const char* kWorkbookFilter = "Excel工作簿 (*.xlsx *.xls)";

QStringList toList(const std::vector<std::string>& texts) {
    QStringList out;
    for (const auto& t : texts) out << QString::fromStdString(t);
    return out;
}

}  // namespace

ElectiveStudentsTab::ElectiveStudentsTab(ElectivesSession& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(prompter) {
    auto* buttons = new QHBoxLayout;
    // Buttons and the member functions they call, created and connected in this order.
    const std::pair<const char*, void (ElectiveStudentsTab::*)()> actions[] = {
        {"粘贴", &ElectiveStudentsTab::pasteClipboard},
        {"删除所选学生", &ElectiveStudentsTab::removeSelected},
        {"导入学生选科...", &ElectiveStudentsTab::importSheet},
        {"导出学生选科模板...", &ElectiveStudentsTab::exportTemplate},
    };
    for (const auto& [text, slot] : actions) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    }
    count_ = new QLabel(this);
    buttons->addStretch(1);
    buttons->addWidget(count_);

    grid_ = MakeTable(this);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setToolTip(
        QString::fromUtf8("从表格软件复制“学号、姓名、性别、行政班、组合、各科层次”几列，在这里按Ctrl+V粘贴；"
                          "组合一列（如“物化生”）可代替各科层次：组合中的课程为选考，其余为学考"));
    // Ctrl+V on the grid is caught in eventFilter and routed to pasteClipboard.
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::itemChanged, this, &ElectiveStudentsTab::cellEdited);

    summary_ = MakeTable(this);
    chart_ = new CombinationChart(this);
    auto* lower = new QSplitter(Qt::Horizontal, this);
    lower->addWidget(summary_);
    lower->addWidget(chart_);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(grid_);
    split->addWidget(lower);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(split, 1);
    refresh();
}

void ElectiveStudentsTab::refresh() {
    const Electives& e = session_.electives();
    QStringList headers = {QString::fromUtf8("学号"), QString::fromUtf8("姓名"), QString::fromUtf8("性别"),
                           QString::fromUtf8("行政班"), QString::fromUtf8("组合")};
    // One column per elective course follows the five fixed columns.
    headers << toList(session_.courses());
    TextRows rows;
    rows.reserve(e.students.size());
    for (const Student& s : e.students) rows.push_back(session_.rowCells(s));
    FillTable(grid_, headers, rows, true);
    count_->setText(QString::fromUtf8("共%1名学生").arg(static_cast<int>(e.students.size())));

    // Combinations down, the administrative classes across.
    std::vector<CombinationCount> combinations = CombinationSummary(e);
    // Every administrative class that appears in any combination becomes a column; std::set gives
    // them in sorted order with no duplicates.
    std::set<std::string> classSet;
    for (const auto& c : combinations)
        for (const auto& [cls, n] : c.perClass) classSet.insert(cls);
    const std::vector<std::string> classes(classSet.begin(), classSet.end());
    QStringList summaryHeaders = {QString::fromUtf8("组合"), QString::fromUtf8("人数")};
    summaryHeaders << toList(classes);
    TextRows summaryRows;
    for (const auto& c : combinations) {
        // Combination text, then the total, then one cell per class column.
        std::vector<std::string> row{c.combination.empty() ? "（未选）" : c.combination, std::to_string(c.students)};
        for (const auto& cls : classes) {
            const auto at = c.perClass.find(cls);
            // A class with none of this combination's students gets an empty cell.
            row.push_back(at == c.perClass.end() ? "" : std::to_string(at->second));
        }
        summaryRows.push_back(std::move(row));
    }
    FillTable(summary_, summaryHeaders, summaryRows);
    // Moved into the chart only after the summary rows have been built from it.
    chart_->setCombinations(std::move(combinations));
}

bool ElectiveStudentsTab::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops the table's own paste handling, so the clipboard is only handled once.
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        pasteClipboard();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ElectiveStudentsTab::tell(const Result& result) {
    if (!result) prompter_.inform(result.reason(), "选班排课");
}

void ElectiveStudentsTab::pasteClipboard() {
    // The clipboard's plain text is passed as UTF-8 to the session, which parses the rows.
    const QString text = QGuiApplication::clipboard()->text();
    tell(session_.paste(text.toStdString()));
}

void ElectiveStudentsTab::cellEdited(QTableWidgetItem* item) {
    const Result r =
        session_.setCell(static_cast<std::size_t>(item->row()), item->column(), item->text().toStdString());
    if (!r) {
        refresh();  // the cell shows the stored value again
        tell(r);
    }
}

void ElectiveStudentsTab::removeSelected() {
    // selectedIndexes gives one index per selected cell, so the set keeps each row once; rows past
    // the student list are skipped.
    std::set<int> rows;
    for (const QModelIndex& index : grid_->selectionModel()->selectedIndexes()) rows.insert(index.row());
    std::vector<std::string> ids;
    for (int r : rows)
        if (r < static_cast<int>(session_.electives().students.size()))
            ids.push_back(session_.electives().students[static_cast<std::size_t>(r)].id);
    tell(session_.removeStudents(ids));
}

void ElectiveStudentsTab::importSheet() {
    const QString file = QFileDialog::getOpenFileName(this, QString::fromUtf8("导入学生选科"), QString(),
                                                      QString::fromUtf8(kWorkbookFilter));
    if (file.isEmpty()) return;
    std::string refused;
    // The session fills refused with the students it did not take.
    const Result r = session_.importStudents(file.toStdString(), refused);
    tell(r);
    // Refused students are listed only when the import as a whole succeeded.
    if (r && !refused.empty()) prompter_.inform("以下学生没有导入：\n" + refused, "选班排课");
}

void ElectiveStudentsTab::exportTemplate() {
    QString file =
        QFileDialog::getSaveFileName(this, QString::fromUtf8("导出学生选科模板"),
                                     QString::fromUtf8("学生选科模板.xlsx"), QString::fromUtf8(kWorkbookFilter));
    if (file.isEmpty()) return;
    const Result r = session_.exportTemplate(file.toStdString());
    tell(r);
    // The path is shown only when the template was written.
    if (r) prompter_.inform("模板已保存：" + file.toStdString(), "选班排课");
}

}  // namespace kestrin::ui
