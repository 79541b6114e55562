/*
 * Builds the fixed-lesson page and hands every user action to the FixedLessonPage session, then
 * redraws from what the session reports. Choosing a grade or clicking a class changes the
 * session's selection, then redraws the class list, the course table and the grid. A cell press
 * stores its position in cellRow_/cellColumn_ and pops the course box over that cell;
 * onCourseChosen later reads that stored position. Choosing a course, removing a slot and
 * converting everything each run inside record() with the Classes and Teachers sections, and
 * changed() runs only when record() gives true.
 */
#include "ui/hand_arr_dlg.h"

#include "ui/help_pages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kestrin::ui {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Indices in courses_ of the evening-hours pair (4 晚课时, 5 已排) and the early-hours pair (6 早课时, 7
// 已排), matching the header order; refresh() hides each pair when the session says not to show it.
constexpr int kEveningColumns[] = {4, 5};
constexpr int kEarlyColumns[] = {6, 7};

}  // namespace

CHandArrDlg::CHandArrDlg(SchoolModel& model, Prompter& prompter, QWidget* parent)
    : Page(parent), model_(model), session_(model, prompter) {
    auto* caption = new QLabel(QString::fromUtf8(kFixedPageCaption), this);
    caption->setWordWrap(true);
    grades_ = new QComboBox(this);
    grades_->setPlaceholderText(QString::fromUtf8(kChooseGradeHint));
    classes_ = new QTableWidget(0, 1, this);
    classes_->setHorizontalHeaderLabels({QString::fromUtf8("班级名称")});
    classes_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    classes_->verticalHeader()->hide();
    classes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    classes_->setSelectionBehavior(QAbstractItemView::SelectRows);
    classes_->setMaximumWidth(160);
    // Eight columns: course and teacher, then weekly, evening and early hours, each followed by
    // its 已排 count. showCourses reads eight entries from each row's columns.
    courses_ = new QTableWidget(0, 8, this);
    courses_->setHorizontalHeaderLabels({QString::fromUtf8("课程"), QString::fromUtf8("教师"),
                                         QString::fromUtf8("周课时"), QString::fromUtf8("已排"),
                                         QString::fromUtf8("晚课时"), QString::fromUtf8("已排"),
                                         QString::fromUtf8("早课时"), QString::fromUtf8("已排")});
    courses_->verticalHeader()->hide();
    courses_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    courses_->setMaximumHeight(180);
    grid_ = new TimetableGrid(false, this);
    // The box is a child of the grid's viewport, so visualItemRect (viewport coordinates) places
    // it exactly over the pressed cell; it stays hidden until a press.
    courseBox_ = new QComboBox(grid_->viewport());
    courseBox_->hide();
    noTeacher_ = new QCheckBox(QString::fromUtf8("无教师"), this);
    toOrdinary_ = new QPushButton(QString::fromUtf8("转普通课"), this);
    toOrdinary_->setToolTip(QString::fromUtf8("把所勾选班级的全部固定课转为普通课"));
    auto* help = new QPushButton(QString::fromUtf8("帮助"), this);

    auto* side = new QVBoxLayout;
    side->addWidget(grades_);
    side->addWidget(classes_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(noTeacher_);
    buttons->addWidget(toOrdinary_);
    buttons->addStretch(1);
    buttons->addWidget(help);
    auto* main = new QVBoxLayout;
    main->addWidget(caption);
    main->addLayout(buttons);
    main->addWidget(courses_);
    main->addWidget(grid_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(side);
    layout->addLayout(main, 1);

    // textActivated comes only from a user choice, so the programmatic rebuild in fillGrades does
    // not reselect a grade.
    connect(grades_, &QComboBox::textActivated, this, [this](const QString& grade) {
        session_.chooseGrade(grade.toStdString());
        showClasses();
        showCourses();
        showGrid();
    });
    // The clicked row goes to the session unchanged, so the session's class order must stay the
    // order showClasses lays out.
    connect(classes_, &QTableWidget::cellClicked, this, [this](int row, int) {
        session_.clickClass(row);
        showClasses();
        showCourses();
        showGrid();
    });
    // Only the session's flag changes; nothing is redrawn until the next course choice uses it.
    connect(noTeacher_, &QCheckBox::toggled, this, [this](bool on) { session_.setNoTeacher(on); });
    connect(toOrdinary_, &QPushButton::clicked, this, [this] {
        // The string labels the recorded change; the views are redrawn and timetablesChanged sent
        // only when record() gives true.
        if (record("固定课表：转为普通课", ModelSection::Classes | ModelSection::Teachers,
                   [&] { return session_.convertAll(); }))
            changed();
    });
    connect(help, &QPushButton::clicked, this, [] { OpenHelpPage(help::kFixedLessons); });
    // Needed for customContextMenuRequested to fire: a right click converts the slot at once, with
    // no menu.
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &TimetableGrid::cellPressedLeft, this, &CHandArrDlg::onCellPressed);
    connect(grid_, &TimetableGrid::cellChosenByKey, this, &CHandArrDlg::onCellPressed);
    // A cancel from the grid just hides the box; cellRow_/cellColumn_ keep the last press.
    connect(grid_, &TimetableGrid::cancelRequested, courseBox_, &QWidget::hide);
    // A double click and a right click (below) both end in removeAt; a right click outside any
    // cell does nothing.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &CHandArrDlg::removeAt);
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex at = grid_->indexAt(pos);
        if (at.isValid()) removeAt(at.row(), at.column());
    });
    connect(courseBox_, &QComboBox::activated, this, &CHandArrDlg::onCourseChosen);
    // Fills every view once at construction.
    refresh();
}

void CHandArrDlg::refresh() {
    courses_->setColumnHidden(kEveningColumns[0], !session_.showEveningColumns());
    courses_->setColumnHidden(kEveningColumns[1], !session_.showEveningColumns());
    courses_->setColumnHidden(kEarlyColumns[0], !session_.showEarlyColumns());
    courses_->setColumnHidden(kEarlyColumns[1], !session_.showEarlyColumns());
    fillGrades();
    session_.refreshClasses();
    showClasses();
    showCourses();
    showGrid();
}

void CHandArrDlg::fillGrades() {
    // Rebuilding the list keeps the current grade by text; if it is gone, findText gives -1 and
    // the box shows its placeholder. The blocker keeps the rebuild quiet.
    const QSignalBlocker block(grades_);
    const QString current = grades_->currentText();
    grades_->clear();
    for (const std::string& g : session_.gradeItems()) grades_->addItem(qs(g));
    grades_->setCurrentIndex(grades_->findText(current));
}

void CHandArrDlg::showClasses() {
    const auto& listed = session_.classes();
    // Each row gets a fresh, non-editable item whose check box mirrors the session's ticked flag.
    classes_->setRowCount(static_cast<int>(listed.size()));
    for (int row = 0; row < static_cast<int>(listed.size()); ++row) {
        auto* item = new QTableWidgetItem(qs(listed[row].name));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(listed[row].ticked ? Qt::Checked : Qt::Unchecked);
        classes_->setItem(row, 0, item);
    }
}

void CHandArrDlg::showCourses() {
    const auto rows = session_.courseRows();
    courses_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < 8; ++c) courses_->setItem(r, c, new QTableWidgetItem(qs(rows[r].columns[c])));
    // The drop-down is rebuilt from the session's course names each time, with its signals blocked
    // while it changes.
    const QSignalBlocker block(courseBox_);
    courseBox_->clear();
    for (const std::string& name : session_.courseNames()) courseBox_->addItem(qs(name));
}

void CHandArrDlg::showGrid() {
    // Only non-empty cells inside the day columns get the right-click hint; columns from
    // dayColumns() on are skipped.
    grid_->showDisplay(session_.display());
    for (int row = 0; row < grid_->rowCount(); ++row)
        for (int column = 0; column < grid_->dayColumns(); ++column)
            if (QTableWidgetItem* item = grid_->item(row, column); item && !item->text().isEmpty())
                item->setToolTip(item->text() + QString::fromUtf8("\n右击转为普通课"));
}

// A click on a cell opens the course drop-down over it.
void CHandArrDlg::onCellPressed(int row, int column) {
    // Presses outside the day columns are ignored; with 5 day columns, column 5 returns here.
    if (row < 0 || column < 0 || column >= grid_->dayColumns()) return;
    cellRow_ = row;
    cellColumn_ = column;
    courseBox_->setGeometry(grid_->visualItemRect(grid_->item(row, column)));
    // No course is preselected, so the popup opens with nothing chosen.
    courseBox_->setCurrentIndex(-1);
    courseBox_->show();
    courseBox_->showPopup();
}

void CHandArrDlg::onCourseChosen(int index) {
    courseBox_->hide();
    // Nothing happens when no course was picked or no cell has been pressed yet.
    if (index < 0 || cellRow_ < 0) return;
    const std::string course = courseBox_->itemText(index).toStdString();
    // The session counts days and periods from 1: a press on row 2, column 0 becomes
    // chooseCourse(1, 3, course). A result of 0 counts as failure, and then only the course table
    // is redrawn.
    if (record("固定课表：" + course, ModelSection::Classes | ModelSection::Teachers,
               [&] { return session_.chooseCourse(cellColumn_ + 1, cellRow_ + 1, course) > 0; }))
        changed();
    else
        showCourses();
}

void CHandArrDlg::removeAt(int row, int column) {
    courseBox_->hide();
    if (row < 0 || column < 0 || column >= grid_->dayColumns()) return;
    // The same 1-based conversion as in onCourseChosen: day is column + 1, period is row + 1.
    if (record("固定课表：删除", ModelSection::Classes | ModelSection::Teachers,
               [&] { return session_.removeAt(column + 1, row + 1); }))
        changed();
}

// Redraws the course table and grid but not the class list, then tells the timetable views to
// reload.
void CHandArrDlg::changed() {
    showCourses();
    showGrid();
    Q_EMIT timetablesChanged();
}

}  // namespace kestrin::ui
