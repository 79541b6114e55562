/*
 * Builds the main working area: a fixed-width navigation column on the left and a QStackedWidget
 * on the right. Each navigation button either shows a page or, with page -1, only forwards its
 * click as a request signal for the main window. Pages are made on first request by pageWidget
 * through makePage, cached in pages_ and added to the stack once. The class and teacher timetable
 * views live side by side in one QSplitter that is cached under both timetable page numbers.
 * refreshViews and showChange touch only pages made so far, and attachHistory must come before the
 * first page is made, because the history is hooked in at creation.
 */
#include "ui/main_dlg.h"

#include "ui/blocked_slots_page.h"
#include "ui/class_timetable_view.h"
#include "ui/data_entry_wizard.h"
#include "ui/double_period_page.h"
#include "ui/exclusion_page.h"
#include "ui/hand_arr_dlg.h"
#include "ui/merged_class_page.h"
#include "ui/school_table_view.h"
#include "ui/teacher_timetable_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

namespace kestrin::ui {
namespace {

// Width in pixels before scaling by scaleX; makeNavigation keeps the result at 150 or more.
constexpr int kNavigationWidth = 204;
// Minimum button height before scaling; the scale used for it never goes below 0.75.
constexpr int kNavigationRowHeight = 40;

// One navigation button. Items with page -1 stay uncheckable, and makeNavigation wires them to
// signals by their text.
struct NavItem {
    const char* text;
    int page;         // the page it shows, or -1 for a command
    const char* tip;  // the status-bar prompt
};

// A bold group label followed by its buttons, laid out in table order.
struct NavGroup {
    const char* title;
    std::vector<NavItem> items;
};

// Built once on first call. The order sets the column from top to bottom and decides which button
// showPage checks when two items share a page: "班级课表" comes before "调课", so page 7 checks "班级课表".
const std::vector<NavGroup>& navigation() {
    static const std::vector<NavGroup> groups = {
        {"录入数据", {{"录入数据", kPageDataEntry, "录入学校、年级、班级、课程、教师与任课数据"}}},
        {"设置条件",
         {{"互斥设置", kPageExclusions, "设置不能同时上课的教师"},
          {"连堂设置", kPageDoublePeriods, "设置需要连堂的课程"},
          {"合班设置", kPageMergedClasses, "设置合班上课的课程"},
          {"班级不排", kPageClassBlocked, "设置班级不排课的节次"},
          {"教师不排", kPageTeacherBlocked, "设置教师不排课的节次"}}},
        {"课表编排",
         {{"固定课表", kPageFixedLessons, "手动固定部分课程的节次"},
          {"自动排课", -1, "自动编排全校的班级课表和教师课表"},
          {"清空课表", -1, "清空所有课表（不包括手动固定的课表）"}}},
        {"课表调整",
         {{"班级课表", kPageClassTimetable, "查看与调整班级课表"},
          {"调课", kPageClassTimetable, "在班级课表中调课"},
          {"教师课表", kPageTeacherTimetable, "查看与调整教师课表"},
          {"学校总表", kPageSchoolTable, "查看全校班级的总课表"}}},
        {"导出课表",
         {{"修改模版", -1, "修改导出课表所用的模版"},
          {"选择样式", -1, "选择导出课表的样式"},
          {"开始导出", -1, "把课表导出到工作簿"}}},
    };
    return groups;
}

}  // namespace

CMainDlg::CMainDlg(SchoolModel& model, Prompter& prompter, double scaleX, QWidget* parent)
    : QWidget(parent), model_(model), prompter_(prompter) {
    stack_ = new QStackedWidget(this);
    empty_ = new QWidget(stack_);
    stack_->addWidget(empty_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(static_cast<int>(14 * scaleX) + 4);
    layout->addWidget(makeNavigation(scaleX));
    // Only the stack stretches, so the navigation column keeps its fixed width when the window is
    // resized.
    layout->addWidget(stack_, 1);
}

QWidget* CMainDlg::makeNavigation(double scaleX) {
    auto* column = new QWidget;
    column->setObjectName("navigation");
    // Example: scaleX 1.0 gives 204; scaleX 0.6 gives int(122.4) = 122, which is raised to 150.
    column->setFixedWidth(std::max(150, static_cast<int>(kNavigationWidth * scaleX)));
    column->setStyleSheet(
        "#navigation { background: #2f4f4f; border-radius: 4px; }"
        "#navigation QLabel { color: #e8f0f0; font-weight: bold; padding: 8px 6px 2px 6px; }"
        "#navigation QPushButton { color: #ffffff; background: #3f6464; border: none; text-align: left;"
        " padding-left: 18px; }"
        "#navigation QPushButton:hover { background: #548484; }"
        "#navigation QPushButton:checked { background: #66cdaa; color: #10302a; }"
        "#navigation QPushButton:disabled { color: #8aa0a0; }");
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(4, 4, 4, 4);
    rows->setSpacing(2);
    for (const NavGroup& group : navigation()) {
        rows->addWidget(new QLabel(QString::fromUtf8(group.title), column));
        for (const NavItem& item : group.items) {
            QPushButton* b = addButton(column, item.text, item.tip);
            // Example: scaleX 0.6 is raised to 0.75, giving 30 pixels; scaleX 1.0 gives 40.
            b->setMinimumHeight(static_cast<int>(kNavigationRowHeight * std::max(0.75, scaleX)));
            rows->addWidget(b);
            // Only page buttons become checkable, so showPage's unchecking pass leaves the command
            // buttons alone.
            if (item.page >= 0) {
                b->setCheckable(true);
                // Copied so that the lambda captures the page number by value, not the table
                // entry.
                const int page = item.page;
                connect(b, &QPushButton::clicked, this, [this, page] { showPage(page); });
            }
        }
    }
    rows->addStretch(1);
    // The command buttons are found by their display text, so each text here has to match its
    // entry in navigation() exactly.
    connect(buttons_.value(QString::fromUtf8("自动排课")), &QPushButton::clicked, this, &CMainDlg::scheduleRequested);
    connect(buttons_.value(QString::fromUtf8("清空课表")), &QPushButton::clicked, this, &CMainDlg::clearRequested);
    connect(buttons_.value(QString::fromUtf8("开始导出")), &QPushButton::clicked, this, &CMainDlg::exportRequested);
    connect(buttons_.value(QString::fromUtf8("修改模版")), &QPushButton::clicked, this, &CMainDlg::templateRequested);
    connect(buttons_.value(QString::fromUtf8("选择样式")), &QPushButton::clicked, this, &CMainDlg::styleRequested);
    return column;
}

// The map key is the button's text, which navButton and showPage also use for lookup; all item
// texts in the table are distinct.
QPushButton* CMainDlg::addButton(QWidget* column, const char* text, const char* tip) {
    auto* b = new QPushButton(QString::fromUtf8(text), column);
    b->setStatusTip(QString::fromUtf8(tip));
    b->setCursor(Qt::PointingHandCursor);
    buttons_.insert(b->text(), b);
    return b;
}

// Called only by pageWidget when the cache has no entry. Each widget is parented to the stack or
// to the splitter, so Qt's parent ownership disposes of it.
QWidget* CMainDlg::makePage(int page) {
    switch (page) {
        case kPageDataEntry: {
            auto* wizard = new CInputDataDlg(model_, prompter_, stack_);
            // The wizard's edits join the project history only when a history was attached before
            // this page was made.
            if (history_) wizard->session().attachHistory(*history_);
            connect(wizard, &CInputDataDlg::schoolStepLeft, this, &CMainDlg::schoolStepLeft);
            connect(wizard, &CInputDataDlg::codeSlipsRequested, this, &CMainDlg::codeSlipsRequested);
            return wizard;
        }
        case kPageExclusions: return new CSetRejectDlg(model_, prompter_, stack_);
        case kPageDoublePeriods: return new CLinkCouDlg(model_, prompter_, stack_);
        case kPageMergedClasses: return new CComDlg(model_, prompter_, stack_);
        case kPageClassBlocked: return new CClsConsDlg(model_, prompter_, stack_);
        case kPageTeacherBlocked: return new CTcConsDlg(model_, prompter_, stack_);
        case kPageClassTimetable:
        case kPageTeacherTimetable: {
            // Either timetable page number builds the whole pair, so both views always exist
            // together.
            auto* pair = new QSplitter(Qt::Horizontal, stack_);
            classView_ = new CClsTabDlg(model_, prompter_, pair);
            if (history_) classView_->editSession().attachHistory(*history_);
            // The teacher view pushes its commands into the class view's edit session and checks
            // them against that session's rules, so edits from both views share one undo stack.
            teacherView_ = new CTcTabDlg(
                model_, prompter_,
                [this](std::unique_ptr<EditCommand> c) { classView_->editSession().pushCommand(std::move(c)); }, pair,
                &classView_->editSession().rules());
            auto* complete = new QPushButton(QString::fromUtf8("智能补排"), classView_);
            complete->setToolTip(QString::fromUtf8(
                "在遵守全部排课条件的前提下把待排课排入课表（必要时调动已排的课），并说明没有排入的原因"));
            // The button sits with the class view's pending lessons; its click only reaches the
            // main window through completeRequested.
            classView_->addPendingCommand(complete);
            connect(complete, &QPushButton::clicked, this, &CMainDlg::completeRequested);
            pair->addWidget(classView_);
            pair->addWidget(teacherView_);
            pair->setStretchFactor(0, 3);
            pair->setStretchFactor(1, 2);
            pair->setChildrenCollapsible(false);
            // Applies a split set through setTimetableSplit before this page existed.
            if (!timetableSplit_.isEmpty()) pair->restoreState(timetableSplit_);
            timetablePair_ = pair;
            // Clicking a class in the teacher view selects that class in the class view.
            connect(teacherView_, &CTcTabDlg::classClicked, classView_, &CClsTabDlg::selectClass);
            // The pair is stored under both numbers so that pageWidget finds it for either one.
            // pageWidget then inserts it again under the requested number with the same value.
            pages_.insert(kPageClassTimetable, pair);
            pages_.insert(kPageTeacherTimetable, pair);
            return pair;
        }
        case kPageSchoolTable: return new CSChoolTabDlg(model_, stack_);
        case kPageFixedLessons: return new CHandArrDlg(model_, prompter_, stack_);
        default: return empty_;  // pageWidget only asks for the pages above
    }
}

// While the pair has not been made, the stored bytes are returned unchanged, so a saved split
// survives a session in which the timetables were never opened.
QByteArray CMainDlg::timetableSplit() const { return timetablePair_ ? timetablePair_->saveState() : timetableSplit_; }

void CMainDlg::setTimetableSplit(const QByteArray& state) {
    // Kept so that makePage can apply it if the pair is made later.
    timetableSplit_ = state;
    if (timetablePair_) timetablePair_->restoreState(state);
}

QWidget* CMainDlg::pageWidget(int page) {
    // Any number outside 0..9, kNoPage (13) included, gets the empty page, which is never cached.
    if (page < kPageDataEntry || page > kPageSchoolTable) return empty_;
    // QMap::value returns nullptr when the page is missing, so a null result falls through to
    // creation.
    if (QWidget* made = pages_.value(page)) return made;
    QWidget* w = makePage(page);
    // The splitter is not a Page, so the timetable views get their history only through
    // attachHistory in makePage.
    if (auto* p = qobject_cast<Page*>(w); p && history_) p->setRecorder(RecorderOf(*history_, model_));
    pages_.insert(page, w);
    stack_->addWidget(w);
    return w;
}

void CMainDlg::showPage(int page) {
    // Example: showPage(42) sets current_ to kNoPage, shows the empty page and leaves every
    // navigation button unchecked.
    current_ = (page >= kPageDataEntry && page <= kPageSchoolTable) ? page : kNoPage;
    QWidget* w = pageWidget(current_);
    // Pages are refreshed before they are shown. The timetable splitter is not a Page, so its two
    // views are refreshed separately below.
    if (auto* p = qobject_cast<Page*>(w)) p->refresh();
    if (current_ == kPageClassTimetable || current_ == kPageTeacherTimetable) {
        classView_->refresh();
        teacherView_->refresh();
    }
    stack_->setCurrentWidget(w);
    // Every checkable button is cleared first, so at most one stays checked. When current_ is
    // kNoPage no item matches and none is checked.
    for (QPushButton* b : buttons_)
        if (b->isCheckable()) b->setChecked(false);
    // The page's first button shows as chosen.
    for (const NavGroup& group : navigation())
        for (const NavItem& item : group.items)
            if (item.page == current_) {
                buttons_.value(QString::fromUtf8(item.text))->setChecked(true);
                return;
            }
}

void CMainDlg::refreshViews() {
    // The timetable pair appears twice in pages_, under 7 and 8; done keeps each widget from being
    // visited twice.
    QList<QWidget*> done;
    for (QWidget* w : pages_) {
        if (done.contains(w)) continue;
        done << w;
        if (auto* p = qobject_cast<Page*>(w)) p->refresh();
    }
    if (classView_) classView_->refresh();
    if (teacherView_) teacherView_->refresh();
}

// The school table decides for itself what to redraw from the flags. The fixed-lessons page is
// also refreshed when only the timetables changed, since it shows them. Every other page is
// refreshed only for entries, conditions, options or names.
void CMainDlg::showChange(const ChangeFlags& flags) {
    // A change of the timetables alone leaves the condition and entry pages as they are.
    const bool beyondTimetables = flags.entries || flags.conditions || flags.options || flags.names;
    QList<QWidget*> done;
    for (QWidget* w : pages_) {
        // The pair is skipped here because its two views get the flags directly below.
        if (done.contains(w) || w == timetablePair_) continue;
        done << w;
        if (auto* school = qobject_cast<CSChoolTabDlg*>(w)) {
            school->showChange(flags);
            continue;
        }
        const bool showsTimetables = qobject_cast<CHandArrDlg*>(w);
        if (auto* p = qobject_cast<Page*>(w); p && (beyondTimetables || (showsTimetables && flags.touchesTimetables())))
            p->refresh();
    }
    if (classView_) classView_->showChange(flags);
    if (teacherView_) teacherView_->showChange(flags);
}

void CMainDlg::resetEditing() {
    // Only the class view keeps a selection and an undo history to forget; the teacher view is
    // left as it is.
    if (classView_) classView_->resetEditing();
}

CClsTabDlg* CMainDlg::classView() {
    // Makes the timetable pair if needed, without showing it, so the returned pointer is not null.
    pageWidget(kPageClassTimetable);
    return classView_;
}

CTcTabDlg* CMainDlg::teacherView() {
    // Asks for page 7, not 8, because both numbers build the same pair that holds both views.
    pageWidget(kPageClassTimetable);
    return teacherView_;
}

}  // namespace kestrin::ui
