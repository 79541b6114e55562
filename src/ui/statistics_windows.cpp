/*
 * Dialogs that show the core statistics under a row of filter boxes and export them. Each dialog
 * keeps the last computed rows in rows_ and rebuilds both rows_ and the table from scratch
 * whenever any filter box changes, so the table row index always matches the rows_ entry behind
 * it. StatisticsFilterBoxes turns whichever boxes a dialog created into a StatisticsFilter; boxes
 * left null add no condition. The slot query instead shows a fixed day-by-period grid, and a click
 * on a cell runs the query and fills two lists and a summary.
 */
#include "ui/statistics_windows.h"

#include "ui/teacher_work_tip.h"

#include "editing/teacher_filter.h"
#include "reports/report_views.h"
#include "ui/report_list.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrin::ui {
namespace {

std::vector<std::string> GradeNames(const SchoolModel& m) {
    std::vector<std::string> names;
    for (const Grade& g : m.grades) names.push_back(g.name);
    return names;
}

std::vector<std::string> ClassNames(const SchoolModel& m) {
    std::vector<std::string> names;
    for (const SchoolClass& c : m.classes) names.push_back(c.name);
    return names;
}

// The groups of the teacher page's box without its "all groups" entry.
std::vector<std::string> GroupNames(const SchoolModel& m) {
    std::vector<std::string> names = TeacherGroupNames(m);
    // The teacher-group list carries an all-groups entry, which would duplicate the filter box's
    // own "all" entry.
    std::erase(names, std::string(kAllGroups));
    return names;
}

// The filter row: label and box for each box in use; any change calls back.
QHBoxLayout* FilterRow(QDialog* dialog, const StatisticsFilterBoxes& boxes, const std::function<void()>& changed) {
    auto* row = new QHBoxLayout;
    auto add = [&](const char* label, QWidget* box) {
        if (!box) return;
        row->addWidget(new QLabel(QString::fromUtf8(label), dialog));
        row->addWidget(box);
    };
    add("姓名首字母筛查", boxes.initials);
    add("按年级筛选", boxes.grade);
    add("按班级筛选", boxes.className);
    add("按教研组筛选", boxes.group);
    row->addStretch();
    // Typing in the initials box and any index change of a combo box both rerun the same callback,
    // so the list follows every keystroke.
    if (boxes.initials) QObject::connect(boxes.initials, &QLineEdit::textChanged, dialog, changed);
    for (QComboBox* box : {boxes.grade, boxes.className, boxes.group})
        if (box) QObject::connect(box, &QComboBox::currentIndexChanged, dialog, changed);
    return row;
}

// The export and close buttons under a list.
QHBoxLayout* ButtonRow(QDialog* dialog, const char* exportText, const std::function<void()>& exportList) {
    auto* row = new QHBoxLayout;
    auto* exportButton = new QPushButton(QString::fromUtf8(exportText), dialog);
    auto* close = new QPushButton(QString::fromUtf8("关闭"), dialog);
    row->addStretch();
    row->addWidget(exportButton);
    row->addWidget(close);
    QObject::connect(exportButton, &QPushButton::clicked, dialog, exportList);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

// The file of an export: asked only when there is something to write, so
// that an empty list gets the export's own message.
std::optional<std::filesystem::path> ExportFileFor(QWidget* parent, bool empty) {
    // For an empty list an empty path is returned instead of nullopt, so the export still runs and
    // reports the empty list itself; otherwise the caller gets whatever AskExportFile returns.
    if (empty) return std::filesystem::path();
    return AskExportFile(parent);
}

}  // namespace

// Empty initials leave the filter's initials unset; combo boxes give their chosen entry through
// ChosenFilter.
StatisticsFilter StatisticsFilterBoxes::filter() const {
    StatisticsFilter f;
    if (initials && !initials->text().isEmpty()) f.initials = initials->text().toStdString();
    if (grade) f.grade = ChosenFilter(grade);
    if (className) f.className = ChosenFilter(className);
    if (group) f.group = ChosenFilter(group);
    return f;
}

CCountCourseDlg::CCountCourseDlg(const SchoolModel& model, Prompter& prompter, QWidget* parent)
    : QDialog(parent), model_(model), prompter_(prompter) {
    setWindowTitle(QString::fromUtf8("教师课时统计"));
    boxes_.initials = new QLineEdit(this);
    boxes_.grade = MakeFilterBox("所有年级", GradeNames(model), this);
    boxes_.className = MakeFilterBox("所有班级", ClassNames(model), this);
    // The group box's "all" label here is "所有教师", not "all groups".
    boxes_.group = MakeFilterBox("所有教师", GroupNames(model), this);
    list_ = MakeReportTable({QString::fromUtf8("姓名"), QString::fromUtf8("总课时"), QString::fromUtf8("实际周课时"),
                             QString::fromUtf8("任课班级及课时")},
                            this);
    auto* layout = new QVBoxLayout(this);
    // Each filter change recomputes rows_ and refills the table.
    layout->addLayout(FilterRow(this, boxes_, [this] { showRows(); }));
    layout->addWidget(list_);
    layout->addLayout(ButtonRow(this, "导出到excel", [this] {
        // Exports the rows as last shown, so the file matches the current filter.
        if (auto file = ExportFileFor(this, rows_.empty())) ExportTeacherLoads(rows_, *file, prompter_);
    }));
    connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (!IsPlainClick()) return;
        // rows_ and the table are filled in the same order by showRows, so the clicked row's index
        // picks the right teacher.
        CTcWorkTip tip(model_, Utf8(rows_.at(row).name), this);
        tip.exec();
    });
    resize(860, 560);
    showRows();
}

void CCountCourseDlg::showRows() {
    // Recomputes from the model on each call; nothing is cached between filter changes.
    rows_ = TeacherLoads(model_, boxes_.filter());
    std::vector<QStringList> rows;
    for (const TeacherLoad& t : rows_)
        rows.push_back({Utf8(t.name), QString::number(static_cast<int>(t.total)),
                        QString::number(static_cast<int>(t.weekPeriods)), Utf8(t.detail)});
    FillReportTable(list_, rows);
}

CDistributionDlg::CDistributionDlg(const SchoolModel& model, Prompter& prompter, bool teachers, QWidget* parent)
    : QDialog(parent), model_(model), prompter_(prompter), teachers_(teachers) {
    setWindowTitle(QString::fromUtf8(teachers ? "教师课表分布" : "课程分布"));
    if (teachers) {
        boxes_.initials = new QLineEdit(this);
        boxes_.group = MakeFilterBox("所有教师", GroupNames(model), this);
    } else {
        boxes_.grade = MakeFilterBox("所有年级", GradeNames(model), this);
        boxes_.className = MakeFilterBox("所有班级", ClassNames(model), this);
    }
    QStringList headers{QString::fromUtf8(teachers ? "教师" : "课程"), QString::fromUtf8("合计")};
    // After name and total come the period headers from DistributionPeriodHeaders; showRows
    // appends perPeriod then perDay values, so that header list must cover both in that order.
    for (const std::string& h : DistributionPeriodHeaders(model.info)) headers << Utf8(h);
    list_ = MakeReportTable(headers, this);
    // Columns are sized to their contents in showRows instead of stretching the last one.
    list_->horizontalHeader()->setStretchLastSection(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(FilterRow(this, boxes_, [this] { showRows(); }));
    layout->addWidget(list_);
    layout->addLayout(ButtonRow(this, "导出到excel", [this] {
        if (auto file = ExportFileFor(this, rows_.empty()))
            OpenExportFolder(ExportDistribution(model_.info, rows_, teachers_, *file, prompter_));
    }));
    resize(1000, 560);
    showRows();
}

void CDistributionDlg::showRows() {
    const StatisticsFilter filter = boxes_.filter();
    // One dialog class serves both views; teachers_ picks the teacher or the course distribution.
    rows_ = teachers_ ? TeacherDistribution(model_, filter) : CourseDistribution(model_, filter);
    std::vector<QStringList> rows;
    for (const DistributionRow& d : rows_) {
        QStringList row{Utf8(d.name), QString::number(d.total)};
        for (int n : d.perPeriod) row << QString::number(n);
        for (int n : d.perDay) row << QString::number(n);
        rows.push_back(row);
    }
    FillReportTable(list_, rows);
    // Resized after every refill, since counts of a new filter can widen columns.
    list_->resizeColumnsToContents();
}

CFindTabDlg::CFindTabDlg(const SchoolModel& model, Prompter& prompter, QWidget* parent)
    : QDialog(parent), model_(model), prompter_(prompter) {
    setWindowTitle(QString::fromUtf8("上课情况查询"));
    // The grid is a fixed seven days by 15 periods, independent of the model's week; each cell
    // shows "[day,period]".
    static constexpr const char* kDays[] = {"一", "二", "三", "四", "五", "六", "日"};
    constexpr int kPeriods = 15;
    auto* slots = new QTableWidget(kPeriods, 7, this);
    for (int d = 0; d < 7; ++d) slots->setHorizontalHeaderItem(d, new QTableWidgetItem(QString::fromUtf8(kDays[d])));
    for (int p = 0; p < kPeriods; ++p) {
        for (int d = 0; d < 7; ++d) {
            auto* item = new QTableWidgetItem(QString("[%1,%2]").arg(d + 1).arg(p + 1));
            item->setTextAlignment(Qt::AlignCenter);
            slots->setItem(p, d, item);
        }
    }
    slots->setEditTriggers(QAbstractItemView::NoEditTriggers);
    slots->resizeColumnsToContents();
    caption_ = new QLabel(this);
    summary_ = new QLabel(this);
    teaching_ = MakeReportTable(
        {QString::fromUtf8("正在上课的教师"), QString::fromUtf8("班级"), QString::fromUtf8("课程")}, this);
    free_ = MakeReportTable({QString::fromUtf8("该节无课的教师")}, this);

    auto* lists = new QHBoxLayout;
    lists->addWidget(teaching_, 3);
    lists->addWidget(free_, 1);
    auto* results = new QVBoxLayout;
    results->addWidget(caption_);
    results->addLayout(lists);
    results->addWidget(summary_);
    results->addLayout(ButtonRow(this, "情况导出", [this] {
        // Before the first query there is nothing to export and the button does nothing.
        if (!result_) return;
        if (auto file = AskExportFile(this))
            OpenExportFolder(ExportSlotQuery(*result_, day_, period_, *file, prompter_));
    }));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(slots, 2);
    layout->addLayout(results, 3);
    resize(1100, 600);
    // Rows are periods and columns days, both shifted to count from one.
    connect(slots, &QTableWidget::cellClicked, this, [this](int row, int column) { query(column + 1, row + 1); });
}

void CFindTabDlg::query(int day, int period) {
    // An empty result clears both lists and the summary, while the caption still names the slot.
    result_ = QuerySlot(model_, day, period);
    day_ = day;
    // The slot is kept for the export, which names the last queried day and period.
    period_ = period;
    caption_->setText(QString::fromUtf8("星期：%1,第%2节上课情况查询").arg(day).arg(period));
    std::vector<QStringList> teaching, free;
    if (result_) {
        for (const SlotLesson& l : result_->teaching)
            teaching.push_back({Utf8(l.teacher), Utf8(l.className), Utf8(l.course)});
        for (const std::string& name : result_->free) free.push_back({Utf8(name)});
    }
    FillReportTable(teaching_, teaching);
    FillReportTable(free_, free);
    summary_->setText(result_ ? Utf8(result_->summary) : QString());
}

}  // namespace kestrin::ui
