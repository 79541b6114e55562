/*
 * Sets weekly double periods for a course across the ticked classes. ClassCheckList supplies the
 * classes, two combo boxes supply the course and the count, and DoublePeriodSession applies the
 * change and produces the rows shown. Each edit the session makes is handed to the page's record.
 * Every tick, course change or set redraws the table from the session.
 */
#include "ui/double_period_page.h"

#include "editing/conditions/double_periods.h"
#include "ui/help_pages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kestrin::ui {

CLinkCouDlg::CLinkCouDlg(SchoolModel& model, Prompter& prompter, QWidget* parent)
    : Page(parent),
      session_(model, prompter,
               [this](const std::string& name, SectionSet sections, const std::function<bool()>& edit) {
                   return record(name, sections, edit);
               }) {
    classes_ = new ClassCheckList(model, this);
    classes_->setMaximumWidth(200);
    courses_ = new QComboBox(this);
    counts_ = new QComboBox(this);
    // Item n holds the count n, so currentIndex stands for the count when setting.
    for (int n = 0; n <= kMostDoublePeriods; ++n) counts_->addItem(QString::number(n));
    set_ = new QPushButton(QString::fromUtf8("设置连堂"), this);
    auto* help = new QPushButton(QString::fromUtf8("帮助"), this);
    table_ = MakeTable({"年级名称", "班级名称", "课程名称", "周课时", "连堂次数"}, this);
    auto* title = new QLabel(QString::fromUtf8("连堂设置：勾选班级，选择课程和每周连堂次数，点“设置连堂”"), this);

    auto* tools = new QHBoxLayout;
    tools->addWidget(new QLabel(QString::fromUtf8("课程"), this));
    tools->addWidget(courses_);
    tools->addWidget(new QLabel(QString::fromUtf8("连堂次数"), this));
    tools->addWidget(counts_);
    tools->addWidget(set_);
    tools->addStretch(1);
    tools->addWidget(help);
    auto* right = new QVBoxLayout;
    right->addWidget(title);
    right->addLayout(tools);
    right->addWidget(table_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(classes_);
    layout->addLayout(right, 1);

    connect(classes_, &ClassCheckList::ticksChanged, this, [this] { redraw(); });
    connect(courses_, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    connect(set_, &QPushButton::clicked, this, [this] {
        session_.set(courses_->currentText().toStdString(), counts_->currentIndex(), classes_->ticked());
        redraw();
    });
    connect(help, &QPushButton::clicked, this, [] { OpenHelpPage(help::kConditions); });
    refresh();
}

void CLinkCouDlg::refresh() {
    {
        // Blocked so that clearing and refilling the box does not redraw once per change; a single
        // redraw follows at the end.
        const QSignalBlocker block(courses_);
        const QString chosen = courses_->currentText();
        courses_->clear();
        for (const std::string& c : session_.courseChoices()) courses_->addItem(qs(c));
        // The earlier choice is kept while it is still offered. Otherwise findText gives -1, which
        // is clamped to the first course.
        courses_->setCurrentIndex(std::max(0, courses_->findText(chosen)));
    }
    classes_->refresh();
    redraw();
}

// The rows of the ticked classes, or of every listed class while none is ticked.
void CLinkCouDlg::redraw() {
    std::vector<std::string> shown = classes_->ticked();
    if (shown.empty()) shown = classes_->shown();
    std::vector<std::vector<std::string>> rows;
    for (const DoublePeriodRow& r : session_.rows(shown, courses_->currentText().toStdString()))
        rows.push_back({r.grade, r.className, r.course, r.hours, std::to_string(r.consecutive)});
    FillTable(table_, rows);
}

}  // namespace kestrin::ui
