/*
 * Shows one student's week: a class box and a student box choose the student, and the table shows
 * that student's week sheet with a note on whether sectioning and block scheduling are done.
 * refresh rebuilds the class list and then the student list, each keeping the previous choice when
 * it is still there, and redraws the week. The print buttons ask for sheets at the click, so they
 * use the current choice.
 */
#include "ui/electives_week_tab.h"

#include "editing/electives_prints.h"
#include "ui/electives_tables.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <set>

namespace kestrin::ui {

ElectiveWeekTab::ElectiveWeekTab(ElectivesSession& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(prompter) {
    classes_ = new QComboBox(this);
    students_ = new QComboBox(this);
    students_->setMinimumContentsLength(14);
    // A new class changes the students on offer, so the student list is refilled before the week
    // is shown.
    connect(classes_, &QComboBox::currentIndexChanged, this, [this] {
        fillStudents();
        showWeek();
    });
    connect(students_, &QComboBox::currentIndexChanged, this, &ElectiveWeekTab::showWeek);
    auto* one = PrintMenuButton("打印学生课表", this, prompter_, [this] {
        const Student* s = chosen();
        return s ? std::vector<PrintSheet>{StudentWeekSheet(session_.model(), *s)} : std::vector<PrintSheet>{};
    });
    auto* all = PrintMenuButton("打印全班学生课表", this, prompter_, [this] {
        return ClassStudentWeekSheets(session_.model(), classes_->currentText().toStdString());
    });
    all->setToolTip(QString::fromUtf8("所选行政班的每名学生一页"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8("行政班："), this));
    row->addWidget(classes_);
    row->addWidget(new QLabel(QString::fromUtf8("学生："), this));
    row->addWidget(students_);
    row->addStretch(1);
    row->addWidget(one);
    row->addWidget(all);

    note_ = new QLabel(this);
    note_->setWordWrap(true);
    week_ = MakeTable(this);
    week_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    week_->verticalHeader()->setDefaultSectionSize(40);
    week_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(note_);
    layout->addWidget(week_, 1);
    refresh();
}

void ElectiveWeekTab::refresh() {
    // Only classes that have students are offered, in the order of the school's classes; a student
    // class not found there is not offered.
    std::set<std::string> seen;
    for (const Student& s : session_.electives().students) seen.insert(s.className);
    // Classes in the school's order.
    std::vector<std::string> ordered;
    for (const SchoolClass& c : session_.model().classes)
        if (seen.count(c.name)) ordered.push_back(c.name);
    {
        // Blocked so that clearing and refilling does not run fillStudents and showWeek for every
        // step; they are called once below.
        const QSignalBlocker quiet(classes_);
        const QString was = classes_->currentText();
        classes_->clear();
        for (const auto& n : ordered) classes_->addItem(QString::fromStdString(n));
        const int at = classes_->findText(was);
        // The previous class is chosen again if still present, else the first class, else none.
        classes_->setCurrentIndex(at >= 0 ? at : (classes_->count() ? 0 : -1));
    }
    fillStudents();
    showWeek();
}

void ElectiveWeekTab::fillStudents() {
    const QSignalBlocker quiet(students_);
    // The student is kept by number, stored as item data, not by the displayed text.
    const QVariant was = students_->currentData();
    students_->clear();
    const std::string cls = classes_->currentText().toStdString();
    for (const Student& s : session_.electives().students)
        if (s.className == cls)
            students_->addItem(QString::fromStdString(s.id + " " + s.name), QString::fromStdString(s.id));
    const int at = students_->findData(was);
    students_->setCurrentIndex(at >= 0 ? at : (students_->count() ? 0 : -1));
}

// Returns false for an unknown number; choosing the class refills the student list through its
// signal, and the result says whether that student ended up chosen.
bool ElectiveWeekTab::showStudent(const std::string& id) {
    const Student* s = session_.electives().findStudent(id);
    if (!s) return false;
    classes_->setCurrentText(QString::fromStdString(s->className));
    students_->setCurrentIndex(students_->findData(QString::fromStdString(id)));
    showWeek();
    return chosen() == s;
}

const Student* ElectiveWeekTab::chosen() const {
    // With an empty student box the data is empty and the lookup finds no student.
    return session_.electives().findStudent(students_->currentData().toString().toStdString());
}

void ElectiveWeekTab::showWeek() {
    const Student* s = chosen();
    const Electives& e = session_.electives();
    // True when at least one block already has slots in the timetable.
    const bool laid =
        std::any_of(e.blocks.begin(), e.blocks.end(), [](const ElectiveBlock& b) { return !b.slots.empty(); });
    // No blocks: sectioning has not been done; blocks without slots: scheduling has not placed
    // them; otherwise no note.
    note_->setText(e.blocks.empty() ? QString::fromUtf8("还没有分班：先在“分班与时段”中分班，再自动排课。")
                   : laid ? QString()
                          : QString::fromUtf8("走班时段还没有排进课表：自动排课时会先把各时段排成固定课，"
                                              "之后这里的走班节次显示学生的教学班、教师和教室。"));
    if (!s) {
        // With no student chosen the table is emptied.
        FillTable(week_, {}, {});
        return;
    }
    const PrintSheet sheet = StudentWeekSheet(session_.model(), *s);
    QStringList headers;
    // The first column header is skipped, since the period labels go to the vertical header
    // instead.
    for (std::size_t c = 1; c < sheet.columnHeaders.size(); ++c)
        headers << QString::fromStdString(sheet.columnHeaders[c]);
    FillTable(week_, headers, sheet.cells);
    QStringList periods;
    for (const auto& r : sheet.rowHeaders) periods << QString::fromStdString(r);
    week_->setVerticalHeaderLabels(periods);
}

}  // namespace kestrin::ui
