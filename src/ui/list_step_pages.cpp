/*
 * Holds the shared list-page machinery and the school, course and teacher wizard pages. Each page
 * constructor makes its fields, calls makeEditButtons before makeList (which connects those
 * buttons), calls layOut, then calls refresh. The add, delete and modify buttons run the
 * subclass's addEntry, removeEntries or modifyEntries inside session_.change. refresh() calls
 * refreshFields, refills the list from rows() and sets the summary from summaryText(). Selecting a
 * list row copies that row into the fields through showRow.
 */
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

}  // namespace

void ListStepPage::makeEditButtons() {
    add_ = new QPushButton(Q("添加>>"), this);
    delete_ = new QPushButton(Q("<<删除"), this);
    modify_ = new QPushButton(Q("修改"), this);
}

void ListStepPage::makeList(const QStringList& columns) {
    list_ = MakeListTable(columns, this);
    summary_ = new QLabel(this);
    // Add calls added() and refresh only when the change succeeds; delete always refreshes; modify
    // refreshes only on success.
    connect(add_, &QPushButton::clicked, this, [this] {
        if (session_.change([&] { return addEntry(); })) {
            added();
            refresh();
        }
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        session_.change([&] { return removeEntries(); });
        refresh();
    });
    connect(modify_, &QPushButton::clicked, this, [this] {
        if (session_.change([&] { return modifyEntries(); })) refresh();
    });
    // currentRow() is -1 with no selection, and rows with no item are skipped, so showRow only
    // sees rows that have items.
    connect(list_, &QTableWidget::itemSelectionChanged, this, [this] {
        const int row = list_->currentRow();
        if (row >= 0 && list_->item(row, 0)) showRow(row);
    });
}

// Puts a grey, word-wrapped note under the form, then builds the page with the other overload.
void ListStepPage::layOut(QLayout* form, const QString& noteText, std::initializer_list<QPushButton*> moreButtons) {
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    auto* note = new QLabel(noteText, this);
    note->setWordWrap(true);
    note->setStyleSheet("color: #666;");
    left->addWidget(note);
    left->addStretch(1);
    layOut(left, moreButtons);
}

void ListStepPage::layOut(QLayout* left, std::initializer_list<QPushButton*> moreButtons) {
    // Buttons stack in the order add, delete, modify, then the page's own extras, centred by
    // stretches above and below.
    std::vector<QPushButton*> buttons{add_, delete_, modify_};
    buttons.insert(buttons.end(), moreButtons);
    auto* column = new QWidget(this);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->addStretch(1);
    for (QPushButton* b : buttons) columnLayout->addWidget(b);
    columnLayout->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addLayout(left);
    row->addWidget(column);
    row->addWidget(list_, 1);
    // Sets the page's layout; a page calls layOut only once.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row, 1);
    layout->addWidget(summary_);
}

std::vector<std::string> ListStepPage::selectedNames() const { return SelectedNames(list_); }

void ListStepPage::refresh() {
    refreshFields();
    FillListTable(list_, rows());
    summary_->setText(qs(summaryText()));
}

SchoolStepPage::SchoolStepPage(DataEntrySession& session, QWidget* parent) : ListStepPage(session, parent) {
    schoolName_ = new QLineEdit(this);
    schoolName_->setPlaceholderText(Q("例如：砚川第一中学"));
    schoolYear_ = new QLineEdit(this);
    schoolYear_->setPlaceholderText(Q("例如：2026-2027"));
    term_ = new QComboBox(this);
    // Item data 0 means "not filled"; terms 1..kMaxTerm follow. refreshFields finds the model's
    // term by this data.
    term_->addItem(Q("未填写"), 0);
    for (int t = 1; t <= kMaxTerm; ++t) term_->addItem(Q("第%1学期").arg(t), t);
    auto* schoolForm = new QFormLayout;
    schoolForm->addRow(Q("学校名称"), schoolName_);
    schoolForm->addRow(Q("学年度"), schoolYear_);
    schoolForm->addRow(Q("学期"), term_);
    // Each of the three edits writes all three school fields together through schoolTermChanged.
    connect(schoolName_, &QLineEdit::editingFinished, this, [this] { schoolTermChanged(); });
    connect(schoolYear_, &QLineEdit::editingFinished, this, [this] { schoolTermChanged(); });
    connect(term_, &QComboBox::currentIndexChanged, this, [this] { schoolTermChanged(); });

    auto* week = new QGridLayout;
    const char* labels[] = {"每周上课天数", "每天上课节数", "早读", "上午", "下午", "晚自习"};
    for (int i = 0; i < 6; ++i) {
        // Days run 1–7, periods per day 1–14, and the four session counts 0–14. Two pairs per grid
        // row: i = 3 goes to row 1, columns 2 and 3.
        calendar_[i] = i == 0 ? MakeNumberCombo(1, 7, this) : MakeNumberCombo(i == 1 ? 1 : 0, 14, this);
        week->addWidget(new QLabel(Q(labels[i]), this), i / 2, (i % 2) * 2);
        week->addWidget(calendar_[i], i / 2, (i % 2) * 2 + 1);
        connect(calendar_[i], &QComboBox::currentIndexChanged, this, [this] { calendarChanged(); });
    }
    gradeName_ = new QComboBox(this);
    gradeName_->setEditable(true);
    for (const char* g : kUsualGrades) gradeName_->addItem(Q(g));
    // Grade name and class count start unselected; with no selection, currentData().toInt() gives
    // 0.
    gradeName_->setCurrentIndex(-1);
    classCount_ = MakeNumberCombo(1, 50, this);
    classCount_->setCurrentIndex(-1);
    auto* gradeForm = new QFormLayout;
    gradeForm->addRow(Q("年级名称"), gradeName_);
    gradeForm->addRow(Q("班级数"), classCount_);

    makeEditButtons();
    auto* help = new QPushButton(Q("帮助"), this);
    makeList({Q("年级名称"), Q("班级数")});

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
    layOut(left, {help});

    connect(help, &QPushButton::clicked, this, &SchoolStepPage::helpRequested);
    refresh();
}

bool SchoolStepPage::addEntry() {
    // A class count of 0 is passed on when none is chosen; addGrade decides whether to accept it.
    return session_.school().addGrade(us(gradeName_->currentText()), classCount_->currentData().toInt());
}

bool SchoolStepPage::modifyEntries() {
    return session_.school().modifyGrades(selectedNames(), us(gradeName_->currentText()),
                                          classCount_->currentData().toInt());
}

bool SchoolStepPage::removeEntries() { return session_.school().deleteGrades(selectedNames()); }

void SchoolStepPage::calendarChanged() {
    CalendarDraft d;
    // The order matches the labels and the calendar_ combos, so calendar_[i] writes the i-th
    // field.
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

void SchoolStepPage::showRow(int row) {
    gradeName_->setEditText(list()->item(row, 0)->text());
    ShowNumber(classCount_, list()->item(row, 1)->text().toInt());
}

void SchoolStepPage::refreshFields() {
    const CalendarDraft& d = session_.school().calendar();
    const int values[] = {d.days, d.periodsPerDay, d.early, d.morning, d.afternoon, d.evening};
    for (int i = 0; i < 6; ++i) ShowNumber(calendar_[i], values[i]);
    const SchoolInfo& info = session_.model().info;
    // The blockers keep these programmatic updates from writing the school fields back through
    // schoolTermChanged.
    const QSignalBlocker blockName(schoolName_), blockYear(schoolYear_), blockTerm(term_);
    schoolName_->setText(qs(info.schoolName));
    schoolYear_->setText(qs(info.schoolYear));
    // An unknown term gives findData -1, so std::max shows index 0 ("not filled").
    term_->setCurrentIndex(std::max(0, term_->findData(info.term)));
}

std::vector<QStringList> SchoolStepPage::rows() const {
    std::vector<QStringList> rows;
    for (const GradeRow& g : session_.school().grades()) rows.push_back({qs(g.name), QString::number(g.classCount)});
    return rows;
}

std::string SchoolStepPage::summaryText() const { return session_.school().summary(); }

CourseStepPage::CourseStepPage(DataEntrySession& session, QWidget* parent) : ListStepPage(session, parent) {
    name_ = new QLineEdit(this);
    name_->setPlaceholderText(Q("例如：语文、音乐(单周)"));
    isMain_ = new QComboBox(this);
    isMain_->addItems({Q("是"), Q("否")});
    makeEditButtons();
    makeList({Q("课程名称"), Q("是否主科")});
    auto* form = new QFormLayout;
    form->addRow(Q("课程名称"), name_);
    form->addRow(Q("是否主科"), isMain_);
    layOut(form, Q("主科优先排在上午前几节；单双周课程的名称中写上“单周”或“双周”。"), {});
    refresh();
}

bool CourseStepPage::addEntry() { return session_.courses().add(us(name_->text()), chosenMain()); }

bool CourseStepPage::modifyEntries() {
    return session_.courses().modify(selectedNames(), us(name_->text()), chosenMain());
}

bool CourseStepPage::removeEntries() { return session_.courses().remove(selectedNames()); }

void CourseStepPage::showRow(int row) {
    name_->setText(list()->item(row, 0)->text());
    // Index 0 is "是" and index 1 is "否", matching the order of addItems.
    isMain_->setCurrentIndex(list()->item(row, 1)->text() == Q("是") ? 0 : 1);
}

std::vector<QStringList> CourseStepPage::rows() const {
    std::vector<QStringList> rows;
    for (const CourseItem& c : session_.courses().courses()) rows.push_back({qs(c.name), c.isMain ? Q("是") : Q("否")});
    return rows;
}

std::string CourseStepPage::summaryText() const { return session_.courses().summary(); }

TeacherStepPage::TeacherStepPage(DataEntrySession& session, QWidget* parent) : ListStepPage(session, parent) {
    name_ = new QLineEdit(this);
    group_ = new QComboBox(this);
    group_->setEditable(true);
    makeEditButtons();
    renewCodes_ = new QPushButton(Q("换查询码"), this);
    renewCodes_->setToolTip(Q("为选中的教师生成新的查询码；不选教师时，为还没有查询码的教师生成"));
    codeSlips_ = new QPushButton(Q("打印查询码"), this);
    codeSlips_->setToolTip(Q("打印“教师查询码”：每位教师的姓名、查询码、查询地址和二维码"));
    makeList({Q("教师姓名"), Q("所在教研组"), Q("锁定"), qs(entry_text::kAccessCodeColumn)});
    auto* form = new QFormLayout;
    form->addRow(Q("教师姓名"), name_);
    form->addRow(Q("所在教研组"), group_);
    layOut(form,
           Q("点击“锁定”一列可锁定或解锁教师：锁定教师的课不能手动调动。"
             "教师凭查询码在手机上查看自己的课表，换查询码后在下次课表发布时生效。"),
           {renewCodes_, codeSlips_});

    connect(renewCodes_, &QPushButton::clicked, this, [this] {
        // The current selection, possibly empty, goes to the session with a code source; the list
        // is refreshed only when the session reports a change.
        if (session_.renewAccessCodes(selectedNames(), SystemCodeSource())) refresh();
    });
    connect(codeSlips_, &QPushButton::clicked, this, &TeacherStepPage::codeSlipsRequested);
    // Only clicks in the lock column act. An empty cell means the teacher is unlocked, so the
    // click locks them; a marked cell unlocks them.
    connect(list(), &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column != 2 || !list()->item(row, 0)) return;
        session_.change([&] {
            session_.teachers().setLocked(us(list()->item(row, 0)->text()), list()->item(row, 2)->text().isEmpty());
            return true;
        });
        refresh();
    });
    refresh();
}

bool TeacherStepPage::addEntry() { return session_.teachers().add(us(name_->text()), us(group_->currentText())); }

bool TeacherStepPage::modifyEntries() {
    return session_.teachers().modify(selectedNames(), us(name_->text()), us(group_->currentText()));
}

bool TeacherStepPage::removeEntries() { return session_.teachers().remove(selectedNames()); }

void TeacherStepPage::showRow(int row) {
    name_->setText(list()->item(row, 0)->text());
    group_->setEditText(list()->item(row, 1)->text());
}

std::vector<QStringList> TeacherStepPage::rows() const {
    std::vector<QStringList> rows;
    for (const TeacherRow& t : session_.teachers().teachers())
        rows.push_back({qs(t.name), qs(t.group), t.locked ? qs(entry_text::kLocked) : QString(), qs(t.accessCode)});
    return rows;
}

std::string TeacherStepPage::summaryText() const { return session_.teachers().summary(); }

void TeacherStepPage::refreshFields() {
    // The teacher groups are rebuilt from the session while the typed group text is kept, with
    // signals blocked during the rebuild.
    const QString typed = group_->currentText();
    const QSignalBlocker quiet(group_);
    group_->clear();
    for (const std::string& g : session_.teachers().groups()) group_->addItem(qs(g));
    group_->setEditText(typed);
}

}  // namespace kestrin::ui
