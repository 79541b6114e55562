#include "ui/list_step_pages.h"

#include "editing/entry_messages.h"
#include "ui/entry_widgets.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kestrin::ui {
namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

// Grade names a school usually has, offered in the editable name box.
const char* const kUsualGrades[] = {"一年级", "二年级", "三年级", "四年级", "五年级", "六年级",
                                    "初一",   "初二",   "初三",   "高一",   "高二",   "高三"};

QWidget* buttonColumn(QWidget* parent, std::initializer_list<QPushButton*> buttons) {
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->addStretch(1);
    for (QPushButton* b : buttons) layout->addWidget(b);
    layout->addStretch(1);
    return column;
}

// A list step's page: the form and a grey note on the left, the buttons, the
// list, and the summary line below.
void LayOutListStep(QWidget* page, QFormLayout* form, const QString& noteText, QWidget* buttons, QTableWidget* list,
                    QLabel* summary) {
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    auto* note = new QLabel(noteText, page);
    note->setWordWrap(true);
    note->setStyleSheet("color: #666;");
    left->addWidget(note);
    left->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addLayout(left);
    row->addWidget(buttons);
    row->addWidget(list, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(row, 1);
    layout->addWidget(summary);
}

}  // namespace

SchoolStepPage::SchoolStepPage(DataEntrySession& session, QWidget* parent) : QWidget(parent), session_(session) {
    schoolName_ = new QLineEdit(this);
    schoolName_->setPlaceholderText(Q("例如：砚川第一中学"));
    schoolYear_ = new QLineEdit(this);
    schoolYear_->setPlaceholderText(Q("例如：2026-2027"));
    term_ = new QComboBox(this);
    term_->addItem(Q("未填写"), 0);
    for (int t = 1; t <= kMaxTerm; ++t) term_->addItem(Q("第%1学期").arg(t), t);
    auto* schoolForm = new QFormLayout;
    schoolForm->addRow(Q("学校名称"), schoolName_);
    schoolForm->addRow(Q("学年度"), schoolYear_);
    schoolForm->addRow(Q("学期"), term_);
    connect(schoolName_, &QLineEdit::editingFinished, this, [this] { schoolTermChanged(); });
    connect(schoolYear_, &QLineEdit::editingFinished, this, [this] { schoolTermChanged(); });
    connect(term_, &QComboBox::currentIndexChanged, this, [this] { schoolTermChanged(); });

    auto* week = new QGridLayout;
    const char* labels[] = {"每周上课天数", "每天上课节数", "早读", "上午", "下午", "晚自习"};
    for (int i = 0; i < 6; ++i) {
        calendar_[i] = i == 0 ? MakeNumberCombo(1, 7, this) : MakeNumberCombo(i == 1 ? 1 : 0, 14, this);
        week->addWidget(new QLabel(Q(labels[i]), this), i / 2, (i % 2) * 2);
        week->addWidget(calendar_[i], i / 2, (i % 2) * 2 + 1);
        connect(calendar_[i], &QComboBox::currentIndexChanged, this, [this] { calendarChanged(); });
    }
    gradeName_ = new QComboBox(this);
    gradeName_->setEditable(true);
    for (const char* g : kUsualGrades) gradeName_->addItem(Q(g));
    gradeName_->setCurrentIndex(-1);
    classCount_ = MakeNumberCombo(1, 50, this);
    classCount_->setCurrentIndex(-1);
    auto* gradeForm = new QFormLayout;
    gradeForm->addRow(Q("年级名称"), gradeName_);
    gradeForm->addRow(Q("班级数"), classCount_);

    add_ = new QPushButton(Q("添加>>"), this);
    delete_ = new QPushButton(Q("<<删除"), this);
    modify_ = new QPushButton(Q("修改"), this);
    auto* help = new QPushButton(Q("帮助"), this);
    grades_ = MakeListTable({Q("年级名称"), Q("班级数")}, this);
    summary_ = new QLabel(this);

    auto* left = new QVBoxLayout;
    auto* schoolBox = new QLabel(Q("学校信息"), this);
    schoolBox->setStyleSheet("font-weight: bold;");
    left->addWidget(schoolBox);
    left->addLayout(schoolForm);
    auto* weekBox = new QLabel(Q("作息时间"), this);
    weekBox->setStyleSheet("font-weight: bold;");
    left->addWidget(weekBox);
    left->addLayout(week);
    auto* gradeBox = new QLabel(Q("年级与班级"), this);
    gradeBox->setStyleSheet("font-weight: bold;");
    left->addWidget(gradeBox);
    left->addLayout(gradeForm);
    left->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addLayout(left);
    row->addWidget(buttonColumn(this, {add_, delete_, modify_, help}));
    row->addWidget(grades_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row, 1);
    layout->addWidget(summary_);

    connect(add_, &QPushButton::clicked, this, [this] {
        if (session_.change([&] {
                return session_.school().addGrade(us(gradeName_->currentText()), classCount_->currentData().toInt());
            }))
            refresh();
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        session_.change([&] { return session_.school().deleteGrades(SelectedNames(grades_)); });
        refresh();
    });
    connect(modify_, &QPushButton::clicked, this, [this] {
        if (session_.change([&] {
                return session_.school().modifyGrades(SelectedNames(grades_), us(gradeName_->currentText()),
                                                      classCount_->currentData().toInt());
            }))
            refresh();
    });
    connect(help, &QPushButton::clicked, this, &SchoolStepPage::helpRequested);
    connect(grades_, &QTableWidget::itemSelectionChanged, this, [this] { rowChosen(); });
    refresh();
}

void SchoolStepPage::calendarChanged() {
    CalendarDraft d;
    int* fields[] = {&d.days, &d.periodsPerDay, &d.early, &d.morning, &d.afternoon, &d.evening};
    for (int i = 0; i < 6; ++i) *fields[i] = calendar_[i]->currentData().toInt();
    session_.change([&] { return session_.school().setCalendar(d); });
    refresh();
}

void SchoolStepPage::schoolTermChanged() {
    session_.change([&] {
        return session_.school().setSchoolTerm(us(schoolName_->text()), us(schoolYear_->text()),
                                               term_->currentData().toInt());
    });
}

void SchoolStepPage::rowChosen() {
    const int row = grades_->currentRow();
    if (row < 0 || !grades_->item(row, 0)) return;
    gradeName_->setEditText(grades_->item(row, 0)->text());
    ShowNumber(classCount_, grades_->item(row, 1)->text().toInt());
}

void SchoolStepPage::refresh() {
    const CalendarDraft& d = session_.school().calendar();
    const int values[] = {d.days, d.periodsPerDay, d.early, d.morning, d.afternoon, d.evening};
    for (int i = 0; i < 6; ++i) ShowNumber(calendar_[i], values[i]);
    const SchoolInfo& info = session_.model().info;
    {
        const QSignalBlocker blockName(schoolName_), blockYear(schoolYear_), blockTerm(term_);
        schoolName_->setText(qs(info.schoolName));
        schoolYear_->setText(qs(info.schoolYear));
        term_->setCurrentIndex(std::max(0, term_->findData(info.term)));
    }
    std::vector<QStringList> rows;
    for (const GradeRow& g : session_.school().grades()) rows.push_back({qs(g.name), QString::number(g.classCount)});
    FillListTable(grades_, rows);
    summary_->setText(qs(session_.school().summary()));
}

CourseStepPage::CourseStepPage(DataEntrySession& session, QWidget* parent) : QWidget(parent), session_(session) {
    name_ = new QLineEdit(this);
    name_->setPlaceholderText(Q("例如：语文、音乐(单周)"));
    isMain_ = new QComboBox(this);
    isMain_->addItems({Q("是"), Q("否")});
    add_ = new QPushButton(Q("添加>>"), this);
    delete_ = new QPushButton(Q("<<删除"), this);
    modify_ = new QPushButton(Q("修改"), this);
    courses_ = MakeListTable({Q("课程名称"), Q("是否主科")}, this);
    summary_ = new QLabel(this);
    auto* form = new QFormLayout;
    form->addRow(Q("课程名称"), name_);
    form->addRow(Q("是否主科"), isMain_);
    LayOutListStep(this, form, Q("主科优先排在上午前几节；单双周课程的名称中写上“单周”或“双周”。"),
                   buttonColumn(this, {add_, delete_, modify_}), courses_, summary_);

    connect(add_, &QPushButton::clicked, this, [this] {
        if (session_.change([&] { return session_.courses().add(us(name_->text()), chosenMain()); })) {
            name_->clear();
            refresh();
        }
    });
    connect(modify_, &QPushButton::clicked, this, [this] {
        if (session_.change(
                [&] { return session_.courses().modify(SelectedNames(courses_), us(name_->text()), chosenMain()); }))
            refresh();
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        session_.change([&] { return session_.courses().remove(SelectedNames(courses_)); });
        refresh();
    });
    connect(courses_, &QTableWidget::itemSelectionChanged, this, [this] {
        const int row = courses_->currentRow();
        if (row < 0 || !courses_->item(row, 0)) return;
        name_->setText(courses_->item(row, 0)->text());
        isMain_->setCurrentIndex(courses_->item(row, 1)->text() == Q("是") ? 0 : 1);
    });
    refresh();
}

void CourseStepPage::refresh() {
    std::vector<QStringList> rows;
    for (const CourseItem& c : session_.courses().courses()) rows.push_back({qs(c.name), c.isMain ? Q("是") : Q("否")});
    FillListTable(courses_, rows);
    summary_->setText(qs(session_.courses().summary()));
}

TeacherStepPage::TeacherStepPage(DataEntrySession& session, QWidget* parent) : QWidget(parent), session_(session) {
    name_ = new QLineEdit(this);
    group_ = new QComboBox(this);
    group_->setEditable(true);
    add_ = new QPushButton(Q("添加>>"), this);
    delete_ = new QPushButton(Q("<<删除"), this);
    modify_ = new QPushButton(Q("修改"), this);
    renewCodes_ = new QPushButton(Q("换查询码"), this);
    renewCodes_->setToolTip(Q("为选中的教师生成新的查询码；不选教师时，为还没有查询码的教师生成"));
    codeSlips_ = new QPushButton(Q("打印查询码"), this);
    codeSlips_->setToolTip(Q("打印“教师查询码”：每位教师的姓名、查询码、查询地址和二维码"));
    teachers_ = MakeListTable({Q("教师姓名"), Q("所在教研组"), Q("锁定"), qs(entry_text::kAccessCodeColumn)}, this);
    summary_ = new QLabel(this);
    auto* form = new QFormLayout;
    form->addRow(Q("教师姓名"), name_);
    form->addRow(Q("所在教研组"), group_);
    LayOutListStep(this, form,
                   Q("点击“锁定”一列可锁定或解锁教师：锁定教师的课不能手动调动。"
                     "教师凭查询码在手机上查看自己的课表，换查询码后在下次课表发布时生效。"),
                   buttonColumn(this, {add_, delete_, modify_, renewCodes_, codeSlips_}), teachers_, summary_);

    connect(add_, &QPushButton::clicked, this, [this] {
        if (session_.change([&] { return session_.teachers().add(us(name_->text()), us(group_->currentText())); })) {
            name_->clear();
            refresh();
        }
    });
    connect(modify_, &QPushButton::clicked, this, [this] {
        if (session_.change([&] {
                return session_.teachers().modify(SelectedNames(teachers_), us(name_->text()),
                                                  us(group_->currentText()));
            }))
            refresh();
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        session_.change([&] { return session_.teachers().remove(SelectedNames(teachers_)); });
        refresh();
    });
    connect(renewCodes_, &QPushButton::clicked, this, [this] {
        if (session_.renewAccessCodes(SelectedNames(teachers_), SystemCodeSource())) refresh();
    });
    connect(codeSlips_, &QPushButton::clicked, this, &TeacherStepPage::codeSlipsRequested);
    connect(teachers_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column != 2 || !teachers_->item(row, 0)) return;
        session_.change([&] {
            session_.teachers().setLocked(us(teachers_->item(row, 0)->text()),
                                          teachers_->item(row, 2)->text().isEmpty());
            return true;
        });
        refresh();
    });
    connect(teachers_, &QTableWidget::itemSelectionChanged, this, [this] {
        const int row = teachers_->currentRow();
        if (row < 0 || !teachers_->item(row, 0)) return;
        name_->setText(teachers_->item(row, 0)->text());
        group_->setEditText(teachers_->item(row, 1)->text());
    });
    refresh();
}

void TeacherStepPage::refresh() {
    std::vector<QStringList> rows;
    for (const TeacherRow& t : session_.teachers().teachers())
        rows.push_back({qs(t.name), qs(t.group), t.locked ? qs(entry_text::kLocked) : QString(), qs(t.accessCode)});
    FillListTable(teachers_, rows);
    const QString typed = group_->currentText();
    {
        const QSignalBlocker quiet(group_);
        group_->clear();
        for (const std::string& g : session_.teachers().groups()) group_->addItem(qs(g));
        group_->setEditText(typed);
    }
    summary_->setText(qs(session_.teachers().summary()));
}

}  // namespace kestrin::ui
