// The editing behind the class timetable view. It holds the view's state
// (the selected class, the click counter, the first click and the targets
// it may go to) and the undo history, takes the user's gestures as calls,
// asks and tells through the Prompter, and says what to paint. The desktop
// view, `kestrin-cli edit` and the tests all drive it the same way: a
// click, a drag (press = first click, release = second click) and a key
// press are the same calls.
#pragma once

#include "common/prompter.h"
#include "editing/edit_cell.h"
#include "editing/edit_history.h"
#include "editing/move_verdict.h"
#include "editing/timetable_display.h"
#include "model/school_model.h"
#include "rules/exchange_slots.h"
#include "rules/rule_context.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// Colours of a selection.
inline constexpr Rgb kColourClicked{102, 139, 139};     // the first-clicked cell
inline constexpr Rgb kColourSameLesson{236, 173, 158};  // cells holding the same lesson

inline constexpr const char* kSelectClassFirst = "请先选择一个班级再继续！";
inline constexpr const char* kPlacePendingQuestion =
    "待排课自动放入功能不会考虑课程分布和教师课时分布，放入的待排课质量有所下降，是否继续";

// What a click did.
enum class ClickOutcome {
    Ignored,    // outside the grid, or nothing to select
    Selected,   // a first click: the lesson and its targets are marked
    Cancelled,  // the selection was dropped (refused first click, same cell again, Esc)
    Refused,    // a second click that changed nothing
    Changed,    // a second click that changed the timetables
};

// The floating labels of a recorded move: the course parts of the two cells
// glide towards each other's cell (the model has already changed).
struct MoveAnimation {
    DayPeriod from, to;
    std::string fromText, toText;
};

class ClassEditSession {
public:
    ClassEditSession(SchoolModel& model, Prompter& prompter);

    // Chooses the class shown; false (nothing selected) for an unknown name.
    bool selectClass(std::string_view name);
    const std::string& selectedClass() const { return className_; }
    SchoolClass* currentClass() const;

    // Gestures.
    ClickOutcome click(int day, int period);
    ClickOutcome clickPending(int row);
    ClickOutcome clickCell(EditCell cell);
    // Drops the selection (Esc).
    void cancel();
    // A new project or a new run: the selection and the undo history go.
    void reset();
    // The model changed elsewhere: the selection's targets are found afresh.
    void refreshSelection();
    // "放入待排课" on a lesson: that lesson to the first free pending row.
    ClickOutcome sendToPending(int day, int period);
    // "固定这节课" / "取消固定" on the lesson at the slot, one undo step each.
    bool pin(int day, int period);
    bool unpin(int day, int period);
    // The undo button; true when a record was taken back.
    bool undo();
    // "待排课自动放入" with its question; the number placed, or nothing when
    // the user declined.
    std::optional<int> placePendingLessons();
    // The check box "忽略课时限制和课程质量": the one place this session reads
    // and writes the flag.
    void setIgnoreLimits(bool on) { rules_.ignoreLimits = on; }
    bool ignoreLimits() const { return rules_.ignoreLimits; }
    // How hand moves are judged; the teacher page shares it.
    const RuleContext& rules() const { return rules_; }

    // Records `edit` as one undo step when it reports success and changed
    // something (a completion pass, a page's batch change); true then.
    bool recordAsOneStep(std::string label, const std::function<bool()>& edit);
    void pushCommand(std::unique_ptr<EditCommand> command);
    // The page's steps go into the project's one history from now on.
    void attachHistory(ProjectHistory& history) { history_.attach(history); }
    const EditHistory& history() const { return history_; }
    ProjectHistory& projectHistory() { return history_.project(); }
    // Makes the step undone last again; true when it went through.
    bool redo();
    int undoCount() const { return history_.count(); }
    // "撤销(%d)"
    std::string undoButtonText() const;

    // State of the clicks.
    int clickCount() const { return clicks_; }
    std::optional<EditCell> firstClick() const { return first_; }
    // "可调": the click there goes through without a question.
    bool isTarget(EditCell cell) const;
    // "需确认": the click there asks first.
    bool asksAt(EditCell cell) const;
    int targetCount() const;
    // What a second click on the cell would do; nothing without a selection.
    const MoveVerdict* verdictAt(EditCell cell) const;

    // What the view paints: the week, the pending column, the grade colours
    // and, over them, the selection and its targets.
    TimetableDisplay display() const;
    // The text of a cell as the view shows it.
    std::string cellText(EditCell cell) const;
    // Why the selected lesson cannot go to the cell: what the click would
    // say; "" when it can (perhaps after questions), or when nothing is selected.
    std::string why(EditCell cell) const;
    // The cell's full text and, while a lesson is selected, why it cannot go
    // there or what the click would ask.
    std::string tooltip(EditCell cell) const;
    // "为什么不能排到这里？": tells the verdict through the Prompter.
    void explain(EditCell cell);

    // The move to animate after the last change, taken once.
    std::optional<MoveAnimation> takeAnimation();
    // Rows the pending column shows: the week's rows or more when needed.
    int pendingRows() const;

private:
    ClickOutcome firstClick(EditCell cell);
    ClickOutcome secondClick(EditCell cell);
    bool recordMove(SchoolClass& c, EditCell a, EditCell b, const std::function<bool()>& edit);
    void highlightTargets(const SchoolClass& c);
    void resetClicks();
    bool inGrid(EditCell cell) const;

    SchoolModel& model_;
    Prompter& prompter_;
    RuleContext rules_;
    std::string className_;
    int clicks_ = 0;
    std::optional<EditCell> first_;
    std::vector<std::pair<EditCell, MoveVerdict>> verdicts_;
    EditHistory history_;
    std::optional<MoveAnimation> animation_;
};

}  // namespace kestrin
