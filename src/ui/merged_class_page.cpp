/*
 * Builds page 3, where a merged group is made from the teacher picked on the left, one of that
 * teacher's courses and the ticked classes. MergedClassSession does the adding and removing, and
 * each change it makes is handed back through record as a named step over given sections.
 * listCourses must run after every teacher change, because the course box holds only the selected
 * teacher's courses.
 */
#include "ui/merged_class_page.h"

#include "editing/conditions/merged_classes.h"
#include "editing/teacher_filter.h"
#include "ui/help_pages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrin::ui {

CComDlg::CComDlg(SchoolModel& model, Prompter& prompter, QWidget* parent)
    : Page(parent),
      model_(model),
      session_(model, prompter,
               [this](const std::string& name, SectionSet sections, const std::function<bool()>& edit) {
                   return record(name, sections, edit);
               }) {
    teachers_ = new TeacherPickList(model, false, this);
    teachers_->setMaximumWidth(180);
    courses_ = new QComboBox(this);
    classes_ = new ClassCheckList(model, this);
    classes_->setMaximumWidth(180);
    // Five class columns follow teacher and course; a group with fewer classes leaves the
    // remaining columns blank.
    groups_ = MakeTable({"教师姓名", "课程名称", "班级一", "班级二", "班级三", "班级四", "班级五"}, this);
    add_ = new QPushButton(QString::fromUtf8("添加合班"), this);
    remove_ = new QPushButton(QString::fromUtf8("删除合班"), this);
    auto* help = new QPushButton(QString::fromUtf8("帮助"), this);
    auto* title = new QLabel(QString::fromUtf8("合班设置：选择教师和课程，勾选2至5个班级，点“添加合班”"), this);

    auto* pick = new QVBoxLayout;
    pick->addWidget(new QLabel(QString::fromUtf8("教师"), this));
    pick->addWidget(teachers_, 1);
    auto* chosen = new QVBoxLayout;
    chosen->addWidget(new QLabel(QString::fromUtf8("课程"), this));
    chosen->addWidget(courses_);
    chosen->addWidget(new QLabel(QString::fromUtf8("班级"), this));
    chosen->addWidget(classes_, 1);
    auto* tools = new QHBoxLayout;
    tools->addWidget(add_);
    tools->addWidget(remove_);
    tools->addStretch(1);
    tools->addWidget(help);
    auto* right = new QVBoxLayout;
    right->addWidget(title);
    right->addLayout(tools);
    right->addWidget(groups_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(pick);
    layout->addLayout(chosen);
    layout->addLayout(right, 1);

    connect(teachers_, &TeacherPickList::teacherClicked, this, [this] { listCourses(); });
    connect(add_, &QPushButton::clicked, this, [this] {
        // The table is redrawn only when the session accepts the group; a refused add leaves it as
        // it was.
        if (session_.add(teachers_->selected(), courses_->currentText().toStdString(), classes_->ticked())) redraw();
    });
    connect(remove_, &QPushButton::clicked, this, [this] {
        // currentRow is -1 when no group is selected; the session decides what that does.
        if (session_.remove(groups_->currentRow())) redraw();
    });
    // A group clicked shows its teacher and course, ready for another group of them.
    connect(groups_, &QTableWidget::cellClicked, this, [this](int row) {
        // The group's teacher and course are put back into the pick fields, listing the courses in
        // between so the course name can be found.
        teachers_->select(groups_->item(row, 0)->text());
        listCourses();
        courses_->setCurrentText(groups_->item(row, 1)->text());
    });
    connect(help, &QPushButton::clicked, this, [] { OpenHelpPage(help::kConditions); });
    refresh();
}

void CComDlg::refresh() {
    // The teacher list is rebuilt from the teachers of all groups.
    teachers_->setNames(TeachersOfGroup(model_, kAllGroups));
    classes_->refresh();
    // Courses are relisted for whichever teacher is now selected before the groups are drawn.
    listCourses();
    redraw();
}

void CComDlg::listCourses() {
    courses_->clear();
    for (const std::string& c : session_.courses(teachers_->selected())) courses_->addItem(qs(c));
}

void CComDlg::redraw() {
    std::vector<std::vector<std::string>> rows;
    for (const MergedRow& r : session_.rows()) {
        std::vector<std::string> row{r.teacher, r.course};
        // Class names follow teacher and course: three classes fill 班级一 to 班级三.
        row.insert(row.end(), r.classes.begin(), r.classes.end());
        rows.push_back(std::move(row));
    }
    FillTable(groups_, rows);
}

}  // namespace kestrin::ui
