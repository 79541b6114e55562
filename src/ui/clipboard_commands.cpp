/*
 * Routes the window's cut, copy and paste to whatever the user is working on. FindTarget reads the
 * focused widget and the current page into a Target; update uses it to enable each action and set
 * its tip, and cut, copy and paste use it to act. A focused text field gets its own standard
 * editing, and on a timetable page copy takes the chosen week as a sheet with headers. An entry
 * grid takes cleared cells and pasted blocks through its request calls, while other tables only
 * copy their selection; lists set up by EnableBlockCopy copy with column headers through a key
 * filter and a context menu entry.
 */
#include "ui/clipboard_commands.h"

#include "editing/clipboard_block.h"
#include "ui/class_timetable_view.h"
#include "ui/grid_step_pages.h"
#include "ui/main_frame.h"
#include "ui/school_table_view.h"
#include "ui/teacher_timetable_view.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextEdit>

namespace kestrin::ui {
namespace {

// Each text below goes through SetAction as both status tip and tooltip; the no-edit and nothing
// texts are also what paste and copy show in a reminder when they cannot act.
constexpr const char* kCutTip = "剪切选中的内容";
constexpr const char* kCopyTip = "复制选中的格子，可以粘贴到电子表格中";
constexpr const char* kCopyWeekTip = "复制当前课表，可以粘贴到电子表格中";
constexpr const char* kPasteTip = "把剪贴板中的内容粘贴到当前位置";
constexpr const char* kTimetableNoEdit = "课表通过点击调课，不能剪切或粘贴；可以复制课表";
constexpr const char* kListNoEdit = "这里不能直接剪切或粘贴，请用页面上的按钮修改；可以复制选中的格子";
constexpr const char* kNothingToCopy = "请先点击一个表格或文本框，再复制";
constexpr const char* kNothingToEdit = "请先点击录入表格或文本框，再剪切或粘贴";
constexpr const char* kNoClassChosen = "请先选择一个班级或教师，再复制课表";
constexpr const char* kClipboardEmpty = "剪贴板中没有文字，不能粘贴";

QString Q(const char* text) { return QString::fromUtf8(text); }

// A widget that edits text on its own: the standard cut, copy and paste.
struct TextField {
    // At most one of the three pointers is set, since TextFieldOf casts to three unrelated widget
    // classes.
    QLineEdit* line = nullptr;
    QTextEdit* rich = nullptr;
    QPlainTextEdit* plain = nullptr;
    bool readOnly() const {
        // With no pointer set it reports read-only, so an empty TextField never enables cut or
        // paste.
        return line ? line->isReadOnly() : rich ? rich->isReadOnly() : plain ? plain->isReadOnly() : true;
    }
    explicit operator bool() const { return line || rich || plain; }
};

// A combo box counts through its line edit, which is null when the combo is not editable, so a
// plain drop-down gives an empty TextField; a spin box counts through its inner QLineEdit child.
TextField TextFieldOf(QWidget* w) {
    TextField f;
    if (!w) return f;
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        f.line = combo->lineEdit();
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
        f.line = spin->findChild<QLineEdit*>();
    } else {
        f.line = qobject_cast<QLineEdit*>(w);
        f.rich = qobject_cast<QTextEdit*>(w);
        f.plain = qobject_cast<QPlainTextEdit*>(w);
    }
    return f;
}

// What the commands act on, found from the focus and the current page.
struct Target {
    TextField field;
    EntryGrid* entry = nullptr;           // takes pasted blocks and cleared cells
    const QTableWidget* table = nullptr;  // copied by its selection
    bool week = false;                    // a class or teacher chosen on the timetable page
    // Set on either timetable page even when nothing is chosen, so update keeps copy on and copy
    // can remind the user what is missing.
    bool timetablePage = false;
    bool teacherWeek = false;  // the teacher's week rather than the class's
};

// The checks run in a fixed order and the first match wins: a focused text field, then the two
// timetable pages, then a focused entry grid, then any focused table, and last the school table
// page's list, which needs no focus.
Target FindTarget(CMainFrame& frame) {
    Target t;
    QWidget* focus = QApplication::focusWidget();
    // Focus outside the frame is dropped, so the commands fall back to the current page instead of
    // acting on another window.
    if (focus && !frame.isAncestorOf(focus)) focus = nullptr;
    t.field = TextFieldOf(focus);
    if (t.field) return t;
    CMainDlg* dlg = frame.mainDlg();
    const int page = dlg ? dlg->currentPage() : kNoPage;
    t.timetablePage = page == kPageClassTimetable || page == kPageTeacherTimetable;
    if (t.timetablePage) {
        // The two views share the page: the one holding the focus is meant.
        const bool inClass = focus && dlg->classView()->isAncestorOf(focus);
        const bool inTeacher = focus && dlg->teacherView()->isAncestorOf(focus);
        // Example: the teacher page is current but the focus is inside the class view, so inClass
        // is true and the class's week is meant; with focus in neither view the page decides.
        t.teacherWeek = inTeacher || (!inClass && page == kPageTeacherTimetable);
        t.week = t.teacherWeek ? !dlg->teacherView()->selectedTeacher().isEmpty()
                               : !dlg->classView()->selectedClass().isEmpty();
        return t;
    }
    // An EntryGrid is also a QTableWidget (t.table = t.entry), so it is tested before the general
    // table case to keep its cut and paste; it is still the source for copy.
    if ((t.entry = qobject_cast<EntryGrid*>(focus))) {
        t.table = t.entry;
        return t;
    }
    if (auto* table = qobject_cast<QTableWidget*>(focus)) {
        t.table = table;
        return t;
    }
    // With no focused table, the school page's list is still copied: its selection, or the whole
    // list when nothing is selected.
    if (page == kPageSchoolTable)
        if (auto* school = qobject_cast<CSChoolTabDlg*>(dlg->pageWidget(page))) t.table = school->table();
    return t;
}

// The week of the chosen class or teacher as a block with its headers.
std::string WeekText(CMainFrame& frame, bool teacher) {
    CMainDlg* dlg = frame.mainDlg();
    const SchoolModel& model = frame.session().model();
    if (teacher) return TabSeparatedSheet(TeacherWeekSheet(model, dlg->teacherView()->selectedTeacher().toStdString()));
    return TabSeparatedSheet(ClassWeekSheet(model, dlg->classView()->selectedClass().toStdString()));
}

// The reason text is set also when the action is disabled, so the tips say why it cannot act.
void SetAction(QAction* action, bool enabled, const char* tip) {
    action->setEnabled(enabled);
    action->setStatusTip(Q(tip));
    action->setToolTip(Q(tip));
}

// Copies the list's selection on Ctrl+C; the key is taken before any window
// shortcut sees it.
class BlockCopyKeys final : public QObject {
public:
    using QObject::QObject;
    // Accepting ShortcutOverride keeps the window's copy shortcut from firing for the table, so
    // the following KeyPress reaches this filter and copies with headers, where the window's copy
    // would leave them out; returning true keeps both events from the table itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool override = event->type() == QEvent::ShortcutOverride;
        if ((override || event->type() == QEvent::KeyPress) &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            event->accept();
            if (!override) CopySelectedBlock(static_cast<QTableWidget*>(watched), true);
            return true;
        }
        return false;
    }
};

}  // namespace

// Each cell carries its row and column for TabSeparatedBlock to place, and a cell with no item
// gives empty text; headers are gathered for every column of the table, not only the selected
// ones.
QString SelectedBlockText(const QTableWidget* table, bool withHeaders) {
    std::vector<GridCellText> cells;
    auto add = [&](int r, int c) {
        const QTableWidgetItem* item = table->item(r, c);
        cells.push_back({r, c, item ? item->text().toStdString() : std::string()});
    };
    const QModelIndexList selected =
        table->selectionModel() ? table->selectionModel()->selectedIndexes() : QModelIndexList();
    for (const QModelIndex& i : selected) add(i.row(), i.column());
    // An empty selection, or a table without a selection model, falls back to every cell; a table
    // with no rows gives no cells at all.
    if (cells.empty())
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c) add(r, c);
    std::vector<std::string> headers;
    if (withHeaders)
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem* h = table->horizontalHeaderItem(c);
            headers.push_back(h ? h->text().toStdString() : std::string());
        }
    return QString::fromStdString(TabSeparatedBlock(cells, headers));
}

void CopySelectedBlock(const QTableWidget* table, bool withHeaders) {
    QApplication::clipboard()->setText(SelectedBlockText(table, withHeaders));
}

// ExtendedSelection lets several rows be chosen together; the filter and the action are parented
// to the table, so they go with it, and ActionsContextMenu makes right-click show the table's
// actions.
void EnableBlockCopy(QTableWidget* table) {
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->installEventFilter(new BlockCopyKeys(table));
    auto* copy = new QAction(Q("复制"), table);
    QObject::connect(copy, &QAction::triggered, table, [table] { CopySelectedBlock(table, true); });
    table->addAction(copy);
    table->setContextMenuPolicy(Qt::ActionsContextMenu);
}

ClipboardCommands::ClipboardCommands(CMainFrame& frame, QAction* cut, QAction* copy, QAction* paste)
    : QObject(&frame), frame_(frame), cut_(cut), copy_(copy), paste_(paste) {
    // Standard platform keys; QIcon::fromTheme gives an empty icon where the desktop theme has
    // none.
    cut_->setShortcut(QKeySequence::Cut);
    copy_->setShortcut(QKeySequence::Copy);
    paste_->setShortcut(QKeySequence::Paste);
    cut_->setIcon(QIcon::fromTheme("edit-cut"));
    copy_->setIcon(QIcon::fromTheme("edit-copy"));
    paste_->setIcon(QIcon::fromTheme("edit-paste"));
    connect(cut_, &QAction::triggered, this, &ClipboardCommands::cut);
    connect(copy_, &QAction::triggered, this, &ClipboardCommands::copy);
    connect(paste_, &QAction::triggered, this, &ClipboardCommands::paste);
    // Any focus change in the application recomputes the three actions.
    connect(qApp, &QApplication::focusChanged, this, &ClipboardCommands::update);
    // A page shown by a command moves no focus; the page stack says so.
    for (auto* pages : frame.mainDlg()->findChildren<QStackedWidget*>(Qt::FindDirectChildrenOnly))
        connect(pages, &QStackedWidget::currentChanged, this, &ClipboardCommands::update);
    // Run once so the actions start in the right state before any focus change.
    update();
}

void ClipboardCommands::update() {
    const Target t = FindTarget(frame_);
    // A read-only field still allows copy; cut and paste go off with the list text.
    if (t.field) {
        const bool editable = !t.field.readOnly();
        SetAction(cut_, editable, editable ? kCutTip : kListNoEdit);
        SetAction(copy_, true, kCopyTip);
        SetAction(paste_, editable, editable ? kPasteTip : kListNoEdit);
        return;
    }
    if (t.timetablePage) {
        // A class chosen later changes no focus: copy stays on and says what is missing.
        SetAction(copy_, true, kCopyWeekTip);
        SetAction(cut_, false, kTimetableNoEdit);
        SetAction(paste_, false, kTimetableNoEdit);
        return;
    }
    // An entry grid also sits in t.table, so it gets here with copy on before cut and paste are
    // turned on below.
    SetAction(copy_, t.table != nullptr, t.table ? kCopyTip : kNothingToCopy);
    if (t.entry) {
        SetAction(cut_, true, kCutTip);
        SetAction(paste_, true, kPasteTip);
        return;
    }
    const char* why = t.table ? kListNoEdit : kNothingToEdit;
    SetAction(cut_, false, why);
    SetAction(paste_, false, why);
}

// Follows the same order as FindTarget; tables copy here without headers, unlike Ctrl+C on a list
// set up by EnableBlockCopy.
void ClipboardCommands::copy() {
    const Target t = FindTarget(frame_);
    if (t.field) {
        if (t.field.line) t.field.line->copy();
        if (t.field.rich) t.field.rich->copy();
        if (t.field.plain) t.field.plain->copy();
    } else if (t.week) {
        QApplication::clipboard()->setText(QString::fromStdString(WeekText(frame_, t.teacherWeek)));
    } else if (t.timetablePage) {
        // Reached on a timetable page with no class or teacher chosen, where update kept copy
        // enabled.
        frame_.session().prompter().inform(kNoClassChosen, kReminderTitle);
    } else if (t.table) {
        CopySelectedBlock(t.table, false);
    }
}

// A read-only field does nothing, since FindTarget leaves t.entry null whenever it found a field.
void ClipboardCommands::cut() {
    const Target t = FindTarget(frame_);
    if (t.field && !t.field.readOnly()) {
        if (t.field.line) t.field.line->cut();
        if (t.field.rich) t.field.rich->cut();
        if (t.field.plain) t.field.plain->cut();
    } else if (t.entry) {
        // The grid's cut is a copy of the selection followed by a clear request that the grid
        // handles.
        CopySelectedBlock(t.entry, false);
        t.entry->requestClear();
    }
}

void ClipboardCommands::paste() {
    const Target t = FindTarget(frame_);
    // The empty-clipboard check comes first, so a read-only field with an empty clipboard gets
    // this reminder rather than a no-edit one.
    if ((t.field || t.entry) && QApplication::clipboard()->text().isEmpty()) {
        frame_.session().prompter().inform(kClipboardEmpty, kReminderTitle);
    } else if (t.field && !t.field.readOnly()) {
        if (t.field.line) t.field.line->paste();
        if (t.field.rich) t.field.rich->paste();
        if (t.field.plain) t.field.plain->paste();
    } else if (t.entry) {
        t.entry->requestPaste();
    } else {
        // Also reached by a read-only field with text on the clipboard: it has no table and no
        // timetable page, so it gets the nothing-to-edit text.
        frame_.session().prompter().inform(t.timetablePage ? kTimetableNoEdit
                                           : t.table       ? kListNoEdit
                                                           : kNothingToEdit,
                                           kReminderTitle);
    }
}

}  // namespace kestrin::ui
