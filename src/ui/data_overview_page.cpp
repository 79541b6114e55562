/*
 * Shows a read-only picture of the school model: its name, a line with the week and counts, a
 * table of grades, and a flat table of each class's courses with weekly hours and teacher.
 * refresh() rebuilds every label and table from the model. The constructor calls it once after the
 * layout is built.
 */
#include "ui/data_overview_page.h"

#include "common/text_format.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace kestrin::ui {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Tables made here are read-only, select whole rows and hide row numbers.
QTableWidget* listTable(const QStringList& headers, QWidget* parent) {
    auto* t = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    t->setHorizontalHeaderLabels(headers);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

}  // namespace

CInputDataDlg::CInputDataDlg(SchoolModel& model, QWidget* parent) : Page(parent), model_(model) {
    school_ = new QLabel(this);
    QFont big = school_->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    school_->setFont(big);
    summary_ = new QLabel(this);
    auto* note = new QLabel(QString::fromUtf8("数据录入向导正在完善中；现在可以打开已有的排课项目，查看数据与课表。"), this);
    note->setStyleSheet("color: #666;");
    grades_ = listTable({QString::fromUtf8("年级名称"), QString::fromUtf8("班级数")}, this);
    grades_->setMaximumWidth(260);
    classes_ = listTable({QString::fromUtf8("班级"), QString::fromUtf8("课程"), QString::fromUtf8("周课时"),
                          QString::fromUtf8("任课教师")},
                         this);
    auto* tables = new QHBoxLayout;
    tables->addWidget(grades_);
    tables->addWidget(classes_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(school_);
    layout->addWidget(summary_);
    layout->addWidget(note);
    layout->addLayout(tables, 1);
    refresh();
}

void CInputDataDlg::refresh() {
    const SchoolInfo& info = model_.info;
    // An empty school name falls back to the page title 录入数据.
    school_->setText(info.schoolName.empty() ? QString::fromUtf8("录入数据") : qs(info.schoolName));
    summary_->setText(qs(Format("每星期上%d天，每天上%d节课，共%d个年级，%d个班级", info.daysPerWeek,
                                info.periodsPerDay, static_cast<int>(model_.grades.size()),
                                static_cast<int>(model_.classes.size()))));
    // Setting the row count drops rows beyond the current number of grades; the remaining cells
    // get new items.
    grades_->setRowCount(static_cast<int>(model_.grades.size()));
    int row = 0;
    for (const Grade& g : model_.grades) {
        grades_->setItem(row, 0, new QTableWidgetItem(qs(g.name)));
        grades_->setItem(row, 1, new QTableWidgetItem(QString::number(g.classCount)));
        ++row;
    }
    int entries = 0;
    // The table is sized to the sum of every class's mainCount plus minorCount before forEachEntry
    // fills it row by row. For example, classes with 5+2 and 4+1 entries give 12 rows.
    for (const SchoolClass& c : model_.classes) entries += c.mainCount() + c.minorCount();
    classes_->setRowCount(entries);
    row = 0;
    for (const SchoolClass& c : model_.classes)
        c.forEachEntry([&](const CourseHours& e) {
            classes_->setItem(row, 0, new QTableWidgetItem(qs(c.name)));
            classes_->setItem(row, 1, new QTableWidgetItem(qs(e.course)));
            classes_->setItem(row, 2, new QTableWidgetItem(QString::number(e.weeklyHours)));
            classes_->setItem(row, 3, new QTableWidgetItem(qs(e.teacher)));
            ++row;
        });
}

}  // namespace kestrin::ui
