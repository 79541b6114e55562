// Edit scripts: the timetable pages driven from text, one action a line, for
// `kestrin-cli edit` and for replaying a user's steps. Each action is a row
// of a table (its name, how it is written, a check of its arguments made
// before anything runs, and what it does), so a page adds its own actions
// without touching the parser. Every text the window would show becomes one
// output line; a question shows the answer it was given.
#pragma once

#include "common/prompter.h"
#include "editing/class_edit_session.h"
#include "editing/fixed_lesson_page.h"
#include "editing/teacher_edit_session.h"
#include "model/school_model.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// Questions take the next queued answer ("no" when none is queued); a
// message with OK and Cancel is a message only and takes none.
class ScriptPrompter final : public Prompter {
public:
    using Output = std::function<void(const std::string&)>;
    explicit ScriptPrompter(Output out) : out_(std::move(out)) {}

    void queueAnswer(bool yes) { answers_.push_back(yes); }
    // The text typed at the next text question (a name asked for).
    void queueText(std::string text) { texts_.push_back(std::move(text)); }

    void inform(const std::string& text, const std::string& title) override;
    bool askYesNo(const std::string& text, const std::string& title) override;
    bool askOkCancel(const std::string& text, const std::string& title) override;
    std::optional<std::string> askText(const std::string& prompt) override;
    // A line of the script's own output (a verdict asked for).
    void say(const std::string& line);

private:
    Output out_;
    std::deque<bool> answers_;
    std::deque<std::string> texts_;
};

// What the actions work on. A page that adds actions adds its session here.
struct EditScriptContext {
    SchoolModel& model;
    ScriptPrompter& prompter;
    ClassEditSession& classView;
    TeacherEditSession* teacherView = nullptr;
    FixedLessonPage* fixedPage = nullptr;
    // Set by actions that change more than the timetables (a course's
    // teacher, fixed-lesson marks), so the result is saved.
    bool dataChanged = false;
};

// One action line: its number in the script, the action word, the words
// after it and the text after the action word as written.
struct ScriptLine {
    int number = 0;
    std::string action;
    std::vector<std::string> args;
    std::string rest;
};

struct EditAction {
    std::string name;
    std::string usage;
    // "" when the line may run; else why not.
    std::function<std::string(const ScriptLine&, const SchoolModel&)> check;
    std::function<void(const ScriptLine&, EditScriptContext&)> run;
};

class EditActionTable {
public:
    void add(EditAction action) { actions_.push_back(std::move(action)); }
    const EditAction* find(std::string_view name) const;
    const std::vector<EditAction>& actions() const { return actions_; }

private:
    std::vector<EditAction> actions_;
};

// The actions of the class timetable view: class, click, why, undo,
// place-pending, ignore-limits, answer.
void AddClassViewActions(EditActionTable& table);
// The actions of the teacher timetable view (teacher, tclick, substitute)
// and of the fixed-lesson page (fix-classes, no-teacher, fix, unfix,
// to-ordinary), and answer-text for a name asked for.
void AddTeacherViewActions(EditActionTable& table);
void AddFixedLessonActions(EditActionTable& table);
// The actions beyond the timetable pages, each one step of the project's
// history: redo, the teacher lock, the wizard, the condition pages and the
// options (redo, lock, add-teacher, exclude, double, merge, block-class,
// quality).
void AddProjectActions(EditActionTable& table);

// Argument checks shared by the action tables.
std::optional<int> ScriptNumber(const std::string& word);
std::string CheckScriptRange(const std::string& word, int low, int high, const char* what);
std::string CheckScriptSlot(const ScriptLine& line, std::size_t first, const char* usage);
// The slot lies in the school's week (its days and periods).
std::string CheckScriptWeekSlot(const ScriptLine& line, std::size_t first, const SchoolModel& m);

struct ScriptError {
    int line = 0;
    std::string reason;
};

// The script's action lines ("#" starts a comment), every one checked, or
// the first line that cannot run.
struct ParsedScript {
    std::vector<ScriptLine> lines;
    std::optional<ScriptError> error;
};
ParsedScript ParseEditScript(std::string_view text, const EditActionTable& table, const SchoolModel& m);

// Runs the lines in order; `afterLine`, when given, is asked after each one
// whether to go on.
void RunEditScript(const ParsedScript& script, const EditActionTable& table, EditScriptContext& context,
                   const std::function<bool(const ScriptLine&)>& afterLine = {});

}  // namespace kestrin
