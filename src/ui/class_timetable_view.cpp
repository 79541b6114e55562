/*
 * A page that shows one class's timetable. The grade combo filters the class combo, and the chosen
 * class name is kept both in selected_ and in the session. Presses, drags, keys and context-menu
 * commands go to the session, which decides moves, undo, pins and pending lessons. act then
 * repaints through showSelected and, after a change, plays the move animation and emits
 * timetablesChanged. showChange chooses between a full refresh and a lighter repaint when the
 * model changed elsewhere.
 */
#include "ui/class_timetable_view.h"

#include "editing/pin_lessons.h"
#include "editing/timetable_display.h"
#include "reports/quality_report.h"
#include "ui/help_pages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kestrin::ui {
namespace {

// The change reached the class's timetable or one of its teachers', whose
// lessons colour the class's week.
bool ReachesWeekOf(const SchoolClass& c, const ChangeFlags& flags) {
    // Every entry of the class is visited; once one teacher matched, the || skips the remaining
    // lookups.
    if (flags.touchesClass(c.name)) return true;
    bool teacher = false;
    c.forEachEntry([&](const CourseHours& e) { teacher = teacher || flags.teachers.count(e.teacher) > 0; });
    return teacher;
}

// The first item of the grade combo; fillClasses treats this text as lifting the grade filter.
constexpr const char* kAllGrades = "所有年级";
constexpr const char* kPendingExplained = "待排课：自动排课时没有正确安排进入课表的课程，需要您手动将其调入课表中";

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A coloured legend label; its text colour comes from TextColourOn, so the word stays readable on
// the swatch.
QLabel* swatch(const Rgb& rgb, const char* label, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(label), parent);
    const QColor background(rgb.r, rgb.g, rgb.b);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(44);
    l->setStyleSheet(QString("background:%1; color:%2; padding:2px 6px; border-radius:3px;")
                         .arg(background.name(), TextColourOn(background).name()));
    return l;
}

}  // namespace

CClsTabDlg::CClsTabDlg(SchoolModel& model, Prompter& prompter, QWidget* parent)
    : Page(parent), model_(model), prompter_(prompter), session_(model, prompter) {
    setToolTip(
        QString::fromUtf8("班级课表查看与调整（选择班级，右侧显示课表，点击课表，蓝色显示的可调，颜色不变的不可调）"));
    gradeBox_ = new QComboBox(this);
    classBox_ = new QComboBox(this);
    classBox_->setMinimumContentsLength(8);
    undo_ = new QPushButton(QString::fromUtf8("撤销(0)"), this);
    undo_->setEnabled(false);
    auto* whatPending = new QPushButton(QString::fromUtf8("什么叫待排课？"), this);
    placePending_ = new QPushButton(QString::fromUtf8("待排课自动放入"), this);
    placePending_->setToolTip(QString::fromUtf8("把所有班级的待排课放入课表中第一个可以放的节次"));
    ignoreLimits_ = new QCheckBox(QString::fromUtf8("忽略课时限制和课程质量"), this);
    showQuality_ = new QCheckBox(QString::fromUtf8("显示质量窗口"), this);
    auto* help = new QPushButton(QString::fromUtf8("帮助"), this);
    textSize_ = new QSlider(Qt::Horizontal, this);
    textSize_->setRange(8, 24);
    textSize_->setValue(12);
    textSize_->setMaximumWidth(140);
    textSize_->setToolTip(QString::fromUtf8("课表文字大小"));
    title_ = new QLabel(this);
    QFont bold = title_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    title_->setFont(bold);
    grid_ = new TimetableGrid(true, this);
    quality_ = new QTableWidget(this);
    quality_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    quality_->verticalHeader()->hide();
    // The quality table stays hidden until the check box shows it.
    quality_->hide();

    auto* choose = new QHBoxLayout;
    choose->addWidget(new QLabel(QString::fromUtf8("年级"), this));
    choose->addWidget(gradeBox_);
    choose->addWidget(new QLabel(QString::fromUtf8("班级"), this));
    choose->addWidget(classBox_, 1);
    choose->addWidget(undo_);
    choose->addWidget(help);
    auto* options = new QHBoxLayout;
    options->addWidget(whatPending);
    // The pending-lesson commands share one box: further passes go in after
    // "待排课自动放入" (addPendingCommand).
    pendingCommands_ = new QHBoxLayout;
    pendingCommands_->setContentsMargins(0, 0, 0, 0);
    pendingCommands_->addWidget(placePending_);
    options->addLayout(pendingCommands_);
    options->addWidget(ignoreLimits_);
    options->addWidget(showQuality_);
    options->addStretch(1);
    auto* legend = new QHBoxLayout;
    legend->addWidget(title_, 1);
    legend->addWidget(makeLegend());
    legend->addWidget(new QLabel(QString::fromUtf8("字号"), this));
    legend->addWidget(textSize_);
    auto* tables = new QHBoxLayout;
    tables->addWidget(grid_, 3);
    tables->addWidget(quality_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(choose);
    layout->addLayout(options);
    layout->addLayout(legend);
    layout->addLayout(tables, 1);

    // Changing the grade only refills the class combo. The shown class changes only when the user
    // picks one, since textActivated is not sent for changes made in code.
    connect(gradeBox_, &QComboBox::currentTextChanged, this, [this](const QString& grade) { fillClasses(grade); });
    connect(classBox_, &QComboBox::textActivated, this, &CClsTabDlg::selectClass);
    connect(whatPending, &QPushButton::clicked, this, [this] { prompter_.inform(kPendingExplained, kAppTitle); });
    connect(ignoreLimits_, &QCheckBox::toggled, this, [this](bool on) { session_.setIgnoreLimits(on); });
    connect(undo_, &QPushButton::clicked, this, &CClsTabDlg::undoLastMove);
    connect(placePending_, &QPushButton::clicked, this, [this] {
        // Nothing is repainted or announced when no pending lesson was placed.
        if (session_.placePendingLessons()) act(ClickOutcome::Changed);
    });
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &TimetableGrid::cellPressedLeft, this, &CClsTabDlg::onPressed);
    connect(grid_, &TimetableGrid::cellReleased, this, &CClsTabDlg::onReleased);
    // A cell chosen by key counts as a single click, with no drag tracking.
    connect(grid_, &TimetableGrid::cellChosenByKey, this, [this](int row, int column) {
        if (const auto cell = cellAt(row, column)) act(session_.clickCell(*cell));
    });
    connect(grid_, &TimetableGrid::cancelRequested, this, [this] {
        session_.cancel();
        showSelected();
    });
    connect(grid_, &QWidget::customContextMenuRequested, this, &CClsTabDlg::showContextMenu);
    connect(showQuality_, &QCheckBox::toggled, this, [this](bool on) {
        // Visibility is set first, since showQualityPanel does nothing while the table is hidden.
        quality_->setVisible(on);
        showQualityPanel();
    });
    connect(textSize_, &QSlider::valueChanged, this, [this](int points) {
        grid_->setTextSize(points);
        showSelected();
    });
    connect(help, &QPushButton::clicked, this, [] {
        OpenHelpPage(help::kClassTimetable);
        OpenHelpPage(help::kMovingLessons);
    });
    refresh();
}

QWidget* CClsTabDlg::makeLegend() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(swatch(kColourGood, "适合", box));
    row->addWidget(swatch(kColourFair, "一般", box));
    row->addWidget(swatch(kColourWorst, "最差", box));
    row->addWidget(swatch(kColourMovable, "可调", box));
    row->addWidget(swatch(kColourConfirm, "需确认", box));
    return box;
}

void CClsTabDlg::refresh() {
    {
        // Blocked, so syncing the check box does not call setIgnoreLimits back.
        const QSignalBlocker block(ignoreLimits_);
        ignoreLimits_->setChecked(session_.ignoreLimits());
    }
    // The page always shows a class: the one shown last, else the first.
    if (!selected_.isEmpty() && !model_.FindClass(selected_.toStdString())) selected_.clear();
    // Falls back to the first class in the model's order; with no classes at all, selected_ stays
    // empty.
    if (selected_.isEmpty() && !model_.classes.empty()) selected_ = qs(model_.classes.begin()->name);
    if (session_.selectedClass() != selected_.toStdString()) session_.selectClass(selected_.toStdString());
    session_.refreshSelection();
    fillGrades();
    // When the chosen grade hides the selected class, the grade combo falls back to all grades
    // without firing its own refill, and the class list is filled once here.
    if (classBox_->findText(selected_) < 0) {
        const QSignalBlocker block(gradeBox_);
        gradeBox_->setCurrentIndex(0);
        fillClasses(gradeBox_->currentText());
    }
    showSelected();
}

void CClsTabDlg::fillGrades() {
    const QString current = gradeBox_->currentText();
    {
        const QSignalBlocker block(gradeBox_);
        gradeBox_->clear();
        gradeBox_->addItem(QString::fromUtf8(kAllGrades));
        for (const Grade& g : model_.grades) gradeBox_->addItem(qs(g.name));
        // The previous grade stays chosen if it still exists, else all grades. Signals are blocked
        // during the refill, so fillClasses runs only once, after it.
        const int keep = gradeBox_->findText(current);
        gradeBox_->setCurrentIndex(keep < 0 ? 0 : keep);
    }
    fillClasses(gradeBox_->currentText());
}

void CClsTabDlg::fillClasses(const QString& grade) {
    const QSignalBlocker block(classBox_);
    classBox_->clear();
    const bool all = grade == QString::fromUtf8(kAllGrades);
    for (const SchoolClass& c : model_.classes)
        if (all || qs(c.gradeName) == grade) classBox_->addItem(qs(c.name));
    // When selected_ is not in this grade, findText gives -1 and the combo shows no class.
    classBox_->setCurrentIndex(classBox_->findText(selected_));
}

void CClsTabDlg::selectClass(const QString& name) {
    selected_ = name;
    session_.selectClass(name.toStdString());
    {
        const QSignalBlocker block(classBox_);
        // A name outside the filtered list, as from a call made in code, switches the filter to
        // all grades so the combo can show it.
        if (classBox_->findText(name) < 0) {
            const QSignalBlocker blockGrades(gradeBox_);
            gradeBox_->setCurrentIndex(0);
            fillClasses(gradeBox_->currentText());
        }
        classBox_->setCurrentIndex(classBox_->findText(name));
    }
    showSelected();
}

void CClsTabDlg::showSelected() {
    const TimetableDisplay display = session_.display();
    grid_->showDisplay(display);
    const SchoolClass* shown = session_.currentClass();
    // The grid is drawn from the display first. Tooltips and the fixed mark are then laid over its
    // items, only on cells that cellAt maps to a slot or to the pending column.
    for (int row = 0; row < grid_->rowCount(); ++row)
        for (int column = 0; column < grid_->columnCount(); ++column)
            if (QTableWidgetItem* item = grid_->item(row, column))
                if (const auto cell = cellAt(row, column)) {
                    item->setToolTip(qs(session_.tooltip(*cell)));
                    // A fixed lesson carries its mark.
                    if (shown && !cell->isPending() && IsPinned(*shown, cell->day, cell->period))
                        item->setText(QString::fromUtf8(kFixedMark) + item->text());
                }
    // Without a title in the display, the heading falls back to the generic class-timetable text.
    title_->setText(display.title ? qs(*display.title) : QString::fromUtf8("班级课表"));
    showUndoCount();
    showQualityPanel();
}

void CClsTabDlg::showUndoCount() {
    undo_->setText(qs(session_.undoButtonText()));
    undo_->setEnabled(session_.undoCount() > 0);
}

void CClsTabDlg::showChange(const ChangeFlags& flags) {
    // Broad changes rebuild combos, selection and grid through refresh; any other change repaints
    // the grid only when it could look different.
    if (flags.allTimetables || flags.entries || flags.names || flags.options || flags.conditions) return refresh();
    const SchoolClass* shown = session_.currentClass();
    // With a first click held the page always repaints; otherwise only changes reaching the class
    // or its teachers do. The rest just update the undo count, since the history may have grown.
    if (session_.firstClick() || (shown && ReachesWeekOf(*shown, flags))) {
        session_.refreshSelection();
        showSelected();
    } else {
        showUndoCount();
    }
}

void CClsTabDlg::resetEditing() {
    session_.cancel();
    showSelected();
}

void CClsTabDlg::addPendingCommand(QPushButton* button) { pendingCommands_->addWidget(button); }

std::optional<EditCell> CClsTabDlg::cellAt(int row, int column) const {
    if (row < 0 || column < 0) return std::nullopt;
    // Rows map to periods and columns to days, both counted from 1: row 2, column 0 is day 1,
    // period 3. The pending column gives pending entry row + 1. A -1 from an invalid index, or a
    // column past the days, gives nothing.
    if (column == grid_->pendingColumn()) return EditCell::pending(row + 1);
    if (column < grid_->dayColumns()) return EditCell::slot(column + 1, row + 1);
    return std::nullopt;
}

// A press is a click; a release over another cell ends a drag there.
void CClsTabDlg::onPressed(int row, int column) {
    const auto cell = cellAt(row, column);
    if (!cell) return;
    act(session_.clickCell(*cell));
    // The press cell is kept only while the press left a first click held, that is, when it began
    // a move that a release elsewhere can finish.
    pressed_ = session_.firstClick() ? cell : std::nullopt;
}

void CClsTabDlg::onReleased(int row, int column) {
    const auto cell = cellAt(row, column);
    const auto from = pressed_;
    pressed_.reset();
    // A release ends a drag only on a different cell, and only while the held first click is still
    // the pressed one; the release then acts as the second click.
    if (!cell || !from || *cell == *from || session_.firstClick() != from) return;
    act(session_.clickCell(*cell));
}

void CClsTabDlg::act(ClickOutcome outcome) {
    // Repaints even when the click was refused, so the session's latest state is always shown.
    showSelected();
    if (outcome != ClickOutcome::Changed) return;
    // The session hands over the move to animate, if it has one.
    if (const auto move = session_.takeAnimation()) grid_->animateMove(*move);
    Q_EMIT timetablesChanged();
}

void CClsTabDlg::undoLastMove() {
    const EditCommand* top = session_.history().top();
    // The label is read before undo, while that step is still on top of the history.
    const QString label = top ? qs(top->text()) : QString();
    if (!session_.undo()) {
        showSelected();
        return;
    }
    act(ClickOutcome::Changed);
    // The undone step's label goes out after timetablesChanged.
    Q_EMIT stepUndone(label);
}

void CClsTabDlg::showContextMenu(const QPoint& pos) {
    const QModelIndex at = grid_->indexAt(pos);
    const auto cell = cellAt(at.row(), at.column());
    if (!cell) return;
    QMenu menu(this);
    QAction* toPending = menu.addAction(QString::fromUtf8("放入待排课"));
    // Sending to pending and pinning both need a day cell that holds a lesson.
    toPending->setEnabled(!cell->isPending() && !session_.cellText(*cell).empty());
    QAction* why = menu.addAction(QString::fromUtf8("为什么不能排到这里？"));
    why->setEnabled(session_.firstClick().has_value());
    const SchoolClass* c = session_.currentClass();
    // The pinned state is read before the menu opens, so the label and the chosen action agree.
    const bool pinned = c && !cell->isPending() && IsPinned(*c, cell->day, cell->period);
    QAction* pin = menu.addAction(QString::fromUtf8(pinned ? kUnpinLabel : kPinLabel));
    pin->setEnabled(!cell->isPending() && !session_.cellText(*cell).empty());
    // exec blocks in its own event loop until an action is chosen, or returns null when the menu
    // closes.
    QAction* chosen = menu.exec(grid_->viewport()->mapToGlobal(pos));
    // A pin or unpin that fails reaches act as Refused, which still repaints.
    if (chosen == toPending)
        act(session_.sendToPending(cell->day, cell->period));
    else if (chosen == why)
        session_.explain(*cell);
    else if (chosen == pin)
        act((pinned ? session_.unpin(cell->day, cell->period) : session_.pin(cell->day, cell->period))
                ? ClickOutcome::Changed
                : ClickOutcome::Refused);
}

void CClsTabDlg::showQualityPanel() {
    // Skipped while hidden; toggling the check box calls it again.
    if (!quality_->isVisible()) return;
    quality_->clear();
    // Reads selected_ rather than the session; a missing class gives a table with headers only.
    const SchoolClass* c = model_.FindClass(selected_.toStdString());
    const std::vector<CourseDayRow> rows = c ? ClassQualityRows(model_, *c) : std::vector<CourseDayRow>{};
    const int days = ShownDays(model_.info);
    quality_->setColumnCount(days + 1);
    QStringList headers{QString::fromUtf8("课程")};
    // One short name per weekday, so ShownDays may not exceed 7.
    static const char* const kShort[] = {"一", "二", "三", "四", "五", "六", "日"};
    for (int d = 0; d < days; ++d) headers << QString::fromUtf8(kShort[d]);
    quality_->setHorizontalHeaderLabels(headers);
    quality_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        quality_->setItem(r, 0, new QTableWidgetItem(qs(rows[r].course)));
        // Stops at the shorter of the row's day count and the shown days; missing days stay blank.
        for (int d = 0; d < static_cast<int>(rows[r].lessonsPerDay.size()) && d < days; ++d)
            quality_->setItem(r, d + 1, new QTableWidgetItem(QString::number(rows[r].lessonsPerDay[d])));
    }
    quality_->resizeColumnsToContents();
}

}  // namespace kestrin::ui
