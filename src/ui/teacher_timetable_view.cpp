/*
 * Shows one teacher's week beside a teacher list and passes every edit to a TeacherEditSession.
 * The group box and the initials box both refill the list through listTeachers and then show the
 * first listed teacher without colours. A click on a name shows that teacher with the session's
 * colours, while a click in the lock column only toggles the lock. Grid presses, releases, keys
 * and menu entries become session calls; act() then redraws, forwards a class to show and, on a
 * change, animates the move and emits timetablesChanged. selected_ holds the shown name, and
 * pressed_ holds a drag's first click from press to release.
 */
#include "ui/teacher_timetable_view.h"

#include "editing/pin_lessons.h"
#include "editing/teacher_work.h"
#include "editing/timetable_display.h"
#include "ui/help_pages.h"
#include "ui/teacher_work_tip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace kestrin::ui {
namespace {

// The change reached the teacher's timetable or a class the teacher gives
// lessons to, whose week colours the teacher's.
bool ReachesWeekOf(const SchoolModel& m, const std::string& teacher, const ChangeFlags& flags) {
    // A change naming the teacher counts at once; otherwise each changed class is searched for an
    // entry the teacher gives.
    if (flags.touchesTeacher(teacher)) return true;
    bool teaches = false;
    // Class names the model no longer finds are skipped, and once teaches turns true it stays
    // true.
    for (const std::string& name : flags.classes)
        if (const SchoolClass* c = m.FindClass(name))
            c->forEachEntry([&](const CourseHours& e) { teaches = teaches || e.teacher == teacher; });
    return teaches;
}

// The hint is the box's own text, not a placeholder; onInitialsTyped ignores it and eventFilter
// writes it back.
constexpr const char* kInitialHint = "姓名首字母";
constexpr int kLockColumn = 0;
constexpr int kNameColumn = 1;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A small padlock, shut for a locked teacher, open otherwise.
QIcon lockIcon(bool locked) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Red for a locked teacher, grey for an open one.
    const QColor colour = locked ? QColor(178, 34, 34) : QColor(120, 120, 120);
    p.setPen(QPen(colour, 1.6));
    p.setBrush(Qt::NoBrush);
    // drawArc counts angles in sixteenths of a degree, so 180 * 16 is the upper half circle. The
    // locked shackle spans x 4 to 12 over the body, while the open one is shifted to x 7 to 15 and
    // raised.
    if (locked)
        p.drawArc(QRectF(4, 1.5, 8, 9), 0, 180 * 16);
    else
        p.drawArc(QRectF(7, 0.5, 8, 9), 0, 180 * 16);
    p.setBrush(colour);
    // The filled body is drawn last, over the lower ends of the arc.
    p.drawRoundedRect(QRectF(2.5, 7, 11, 8), 1.5, 1.5);
    return QIcon(pixmap);
}

}  // namespace

CTcTabDlg::CTcTabDlg(SchoolModel& model, Prompter& prompter, TeacherEditSession::Recorder record, QWidget* parent,
                     const RuleContext* rules)
    : Page(parent), model_(model), prompter_(prompter), session_(model, prompter, std::move(record), rules) {
    groups_ = new QComboBox(this);
    list_ = new QTableWidget(0, 2, this);
    list_->setHorizontalHeaderLabels({QString(), QString::fromUtf8("教师")});
    list_->horizontalHeader()->setSectionResizeMode(kLockColumn, QHeaderView::Fixed);
    // A fixed 24-pixel column, just wide enough for the 16-pixel padlock.
    list_->horizontalHeader()->resizeSection(kLockColumn, 24);
    list_->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::ResizeToContents);
    // Names are never elided; fitListToNames widens the list instead, within its bounds.
    list_->setTextElideMode(Qt::ElideNone);
    list_->verticalHeader()->hide();
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(true);
    list_->setSortingEnabled(true);
    initials_ = new QLineEdit(QString::fromUtf8(kInitialHint), this);
    // Lets eventFilter clear the hint on focus-in and restore it on focus-out.
    initials_->installEventFilter(this);
    auto* refreshButton = new QPushButton(QString::fromUtf8("刷新"), this);
    auto* help = new QPushButton(QString::fromUtf8("帮助"), this);
    title_ = new QLabel(QString::fromUtf8("教师课表"), this);
    QFont bold = title_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    title_->setFont(bold);
    grid_ = new TimetableGrid(false, this);

    auto* side = new QVBoxLayout;
    side->addWidget(groups_);
    side->addWidget(list_, 1);
    side->addWidget(initials_);
    auto* top = new QHBoxLayout;
    top->addWidget(title_, 1);
    top->addWidget(refreshButton);
    top->addWidget(help);
    auto* main = new QVBoxLayout;
    main->addLayout(top);
    main->addWidget(grid_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(side);
    layout->addLayout(main, 1);

    // textActivated fires only on a user's choice, never on the programmatic filling in
    // fillGroups. Choosing the all-groups entry also refills the group box.
    connect(groups_, &QComboBox::textActivated, this, [this](const QString& group) {
        listTeachers(TeachersOfGroup(model_, group.toStdString()));
        if (group == QString::fromUtf8(kAllGroups)) fillGroups();
        showFirstListed();
    });
    connect(list_, &QTableWidget::cellClicked, this, &CTcTabDlg::onListClicked);
    connect(initials_, &QLineEdit::textChanged, this, &CTcTabDlg::onInitialsTyped);
    // Only the list is refilled with every teacher; the group box and the grid stay as they were.
    connect(refreshButton, &QPushButton::clicked, this, [this] { listTeachers(TeachersOfGroup(model_, kAllGroups)); });
    connect(help, &QPushButton::clicked, this, [] { OpenHelpPage(help::kTeacherTimetable); });
    // With this policy, right clicks arrive as customContextMenuRequested and are handled by
    // showContextMenu.
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &TimetableGrid::cellPressedLeft, this, &CTcTabDlg::onPressed);
    connect(grid_, &TimetableGrid::cellReleased, this, &CTcTabDlg::onReleased);
    connect(grid_, &TimetableGrid::cellChosenByKey, this, [this](int row, int column) {
        // Grid row and column are 0-based and the session's day and period are 1-based: row 0,
        // column 2 is day 3, period 1. Columns from dayColumns() on are ignored.
        if (column < grid_->dayColumns()) act(session_.click(column + 1, row + 1));
    });
    connect(grid_, &TimetableGrid::cancelRequested, this, [this] {
        session_.cancel();
        showGrid();
    });
    connect(grid_, &QWidget::customContextMenuRequested, this, &CTcTabDlg::showContextMenu);
    // Called last, once every widget and connection exists.
    refresh();
}

void CTcTabDlg::refresh() {
    fillGroups();
    listTeachers(TeachersOfGroup(model_, kAllGroups));
    // Forgets the shown name once the model has no such teacher.
    if (!selected_.isEmpty() && !model_.FindTeacher(selected_.toStdString())) selected_.clear();
    session_.refreshSelection();
    // With no teacher shown, the plain display built for an empty name is drawn; otherwise the
    // session's coloured week.
    if (selected_.isEmpty())
        grid_->showDisplay(ShowTeacherTimetable(model_, std::string()));
    else
        showGrid();
}

void CTcTabDlg::showChange(const ChangeFlags& flags) {
    // Changes beyond single lessons redraw the whole view.
    if (flags.allTimetables || flags.entries || flags.names || flags.options || flags.conditions) return refresh();
    // Nothing is redrawn when no teacher is shown, nor when no first click is pending and the
    // change misses this teacher's week. While a first click is pending, any change redraws.
    if (selected_.isEmpty() || (!session_.firstClick() && !ReachesWeekOf(model_, selected_.toStdString(), flags)))
        return;
    session_.refreshSelection();
    showGrid();
}

void CTcTabDlg::fillGroups() {
    // Blocked so that clearing and refilling emit nothing.
    const QSignalBlocker block(groups_);
    groups_->clear();
    for (const std::string& g : TeacherGroupNames(model_)) groups_->addItem(qs(g));
    // Selects the last name, at index count() - 1; an empty box gets -1, which means no selection.
    groups_->setCurrentIndex(groups_->count() - 1);
}

void CTcTabDlg::listTeachers(const std::vector<std::string>& names) {
    // While sorting is on, QTableWidget can move rows as items are set, so sorting is off during
    // the fill.
    list_->setSortingEnabled(false);
    list_->setRowCount(static_cast<int>(names.size()));
    for (int row = 0; row < static_cast<int>(names.size()); ++row) {
        const Teacher* t = model_.FindTeacher(names[row]);
        // A name the model does not find is shown unlocked.
        const bool locked = t && t->locked;
        auto* lock = new QTableWidgetItem(lockIcon(locked), QString());
        // Keeps the lock state as 1 or 0 under Qt::UserRole beside the icon.
        lock->setData(Qt::UserRole, locked ? 1 : 0);
        lock->setToolTip(QString::fromUtf8(locked ? "已锁定（点击解锁）" : "未锁定（点击锁定）"));
        list_->setItem(row, kLockColumn, lock);
        list_->setItem(row, kNameColumn, new QTableWidgetItem(qs(names[row])));
    }
    // Turning sorting back on re-sorts at once, so the rows may no longer follow the order of
    // `names`; listedTeachers reads the rows for that reason.
    list_->setSortingEnabled(true);
    fitListToNames();
}

// The list is as wide as its longest name (within bounds), so that no name
// is cut while the grid keeps the rest of the width.
void CTcTabDlg::fitListToNames() {
    constexpr int kNarrowest = 120;
    constexpr int kWidest = 220;
    list_->resizeColumnToContents(kNameColumn);
    // The full header length plus a scroll bar and both frame edges. With 24 + 96 for the columns,
    // a 17-pixel bar and a 1-pixel frame, the sum is 139, which lies inside the bounds.
    const int width =
        list_->horizontalHeader()->length() + list_->verticalScrollBar()->sizeHint().width() + 2 * list_->frameWidth();
    list_->setFixedWidth(std::clamp(width, kNarrowest, kWidest));
    // The initials box is kept exactly as wide as the list above it.
    initials_->setFixedWidth(list_->width());
}

QStringList CTcTabDlg::listedTeachers() const {
    QStringList names;
    for (int row = 0; row < list_->rowCount(); ++row)
        if (const QTableWidgetItem* item = list_->item(row, kNameColumn)) names << item->text();
    return names;
}

void CTcTabDlg::showFirstListed() {
    // On an empty list the grid keeps whatever it last showed.
    if (list_->rowCount() == 0) return;
    list_->selectRow(0);
    // Shown without the diagnosis colours.
    showTeacher(list_->item(0, kNameColumn)->text(), false);
}

void CTcTabDlg::onListClicked(int row, int column) {
    QTableWidgetItem* nameItem = list_->item(row, kNameColumn);
    if (!nameItem) return;
    if (column == kNameColumn) {
        showTeacher(nameItem->text(), true);
        return;
    }
    // The lock column toggles the teacher's lock; the view stays as it was.
    const std::string name = nameItem->text().toStdString();
    // When the session refuses the toggle, the row is left unchanged.
    if (!session_.toggleLock(name)) return;
    // Only this row's lock cell is updated, and it is read back from the model rather than
    // assumed.
    showLock(row, name);
}

void CTcTabDlg::showLock(int row, const std::string& name) {
    const Teacher* t = model_.FindTeacher(name);
    const bool locked = t && t->locked;
    list_->item(row, kLockColumn)->setIcon(lockIcon(locked));
    list_->item(row, kLockColumn)->setData(Qt::UserRole, locked ? 1 : 0);
    list_->item(row, kLockColumn)->setToolTip(QString::fromUtf8(locked ? "已锁定（点击解锁）" : "未锁定（点击锁定）"));
}

void CTcTabDlg::showTeacher(const QString& name, bool coloured) {
    // The name and the session selection are set before either way of drawing.
    selected_ = name;
    session_.selectTeacher(name.toStdString());
    if (coloured) {
        showGrid();
        return;
    }
    // The plain week is built straight from the model, not from the session; the title changes
    // only when the display carries one.
    const TimetableDisplay display = ShowTeacherTimetable(model_, name.toStdString());
    grid_->showDisplay(display);
    if (display.title) title_->setText(qs(*display.title));
}

// The session's week: diagnosis colours, the selection and its targets, a
// tooltip on every cell.
void CTcTabDlg::showGrid() {
    const TimetableDisplay display = session_.display();
    grid_->showDisplay(display);
    // Fixed marks follow the session's selected teacher; a name the model does not find gets none.
    const Teacher* shown = model_.FindTeacher(session_.selectedTeacher());
    for (int row = 0; row < grid_->rowCount(); ++row)
        for (int column = 0; column < grid_->dayColumns(); ++column)
            if (QTableWidgetItem* item = grid_->item(row, column)) {
                // Each tooltip comes from the session at the cell's 1-based day and period.
                item->setToolTip(qs(session_.tooltip(column + 1, row + 1)));
                // A fixed lesson carries its mark.
                if (shown && IsPinnedForTeacher(*shown, column + 1, row + 1))
                    item->setText(QString::fromUtf8(kFixedMark) + item->text());
            }
    if (display.title) title_->setText(qs(*display.title));
}

// A press is a click; a release over another cell ends a drag there.
void CTcTabDlg::onPressed(int row, int column) {
    // A press outside the day columns does nothing. pressed_ then keeps whatever first click the
    // session holds after this press, which is empty when no first click remains.
    if (row < 0 || column < 0 || column >= grid_->dayColumns()) return;
    act(session_.click(column + 1, row + 1));
    pressed_ = session_.firstClick();
}

void CTcTabDlg::onReleased(int row, int column) {
    // Cleared on every release, before any check, so a press never carries over to a later
    // release.
    const auto from = pressed_;
    pressed_.reset();
    if (row < 0 || column < 0 || column >= grid_->dayColumns() || !from) return;
    const DayPeriod to{column + 1, row + 1};
    // A release on the pressed cell, or after the first click changed, adds nothing. Pressing at
    // day 2, period 3 and releasing at day 4, period 1 sends click(4, 1).
    if (to == *from || session_.firstClick() != from) return;
    act(session_.click(to.day, to.period));
}

void CTcTabDlg::act(ClickOutcome outcome) {
    // The grid is redrawn whatever the outcome.
    showGrid();
    // take… calls hand over a pending value once, so it is not forwarded again by the next act().
    if (const auto className = session_.takeClassToShow()) Q_EMIT classClicked(qs(*className));
    if (outcome != ClickOutcome::Changed) return;
    // The animation and the change signal come only with ClickOutcome::Changed.
    if (const auto move = session_.takeAnimation()) grid_->animateMove(*move);
    Q_EMIT timetablesChanged();
}

void CTcTabDlg::showContextMenu(const QPoint& pos) {
    // For item views the menu position is in viewport coordinates, the same coordinates indexAt
    // takes.
    const QModelIndex at = grid_->indexAt(pos);
    if (!at.isValid() || at.column() >= grid_->dayColumns()) return;
    const int day = at.column() + 1, period = at.row() + 1;
    const bool lesson = !session_.cellText(day, period).empty();
    QMenu menu(this);
    QAction* sub = menu.addAction(QString::fromUtf8("代课…"));
    sub->setEnabled(lesson);
    QAction* why = menu.addAction(QString::fromUtf8("为什么不能排到这里？"));
    // Explaining a slot needs a first click to explain.
    why->setEnabled(session_.firstClick().has_value());
    QAction* work = menu.addAction(QString::fromUtf8("任课详情…"));
    work->setEnabled(!selected_.isEmpty());
    // exec() blocks and returns null when the menu is dismissed, so no branch below runs.
    QAction* chosen = menu.exec(grid_->viewport()->mapToGlobal(pos));
    if (chosen == sub) {
        substitute(day, period);
    } else if (chosen == why) {
        session_.explain(day, period);
    } else if (chosen == work) {
        // The detail window is opened for selected_, the name the list last showed.
        CTcWorkTip tip(model_, selected_, this);
        tip.exec();
    }
}

// "代课…": the teacher who takes over the lesson's course in its class.
void CTcTabDlg::substitute(int day, int period) {
    QStringList names;
    for (const std::string& n : session_.substitutes()) names << qs(n);
    bool ok = false;
    // A fixed, non-editable choice with the first name preselected; ok stays false on cancel.
    const QString chosen =
        QInputDialog::getItem(this, QString::fromUtf8("代课"),
                              QString::fromUtf8("代课教师（接替该班这门课程的全部课）："), names, 0, false, &ok);
    // An empty list returns an empty name, which stops here like a cancel.
    if (!ok || chosen.isEmpty()) return;
    // Only a substitution the session accepts redraws and notifies other views.
    if (session_.substituteAt(day, period, chosen.toStdString())) {
        showGrid();
        Q_EMIT timetablesChanged();
    }
}

void CTcTabDlg::onInitialsTyped(const QString& text) {
    // Focus-in clears the box, so that text arrives here empty and refilters the list.
    if (text == QString::fromUtf8(kInitialHint)) return;
    listTeachers(FilterTeachersByInitials(model_, text.toStdString()));
    showFirstListed();
}

bool CTcTabDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == initials_ && event->type() == QEvent::FocusIn) {
        initials_->clear();
    } else if (watched == initials_ && event->type() == QEvent::FocusOut) {
        // Restoring the hint is blocked, so the list keeps the last filter's names.
        const QSignalBlocker block(initials_);
        initials_->setText(QString::fromUtf8(kInitialHint));
    }
    // The event is always passed on, never swallowed here.
    return Page::eventFilter(watched, event);
}

}  // namespace kestrin::ui
