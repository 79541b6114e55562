/*
 * Parses edit scripts into checked action lines and runs them against the timetable pages.
 * ParseEditScript looks each line's first word up in an EditActionTable and runs that action's
 * check, stopping at the first failure. RunEditScript later looks each action up again and calls
 * its run step on the shared EditScriptContext. ScriptPrompter stands in for the window's dialogs:
 * it turns every message into an output line and answers questions from queues that earlier script
 * lines fill. The shared argument checks return an empty string for a good argument and a message
 * otherwise.
 */
#include "editing/edit_script.h"

#include "common/text_format.h"
#include "model/time_grid.h"

#include <charconv>
#include <sstream>

namespace kestrin {

namespace {

// Strips spaces, tabs and carriage returns from both ends, so a script saved with CRLF endings
// reads the same; an all-blank line becomes empty.
std::string trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

// The line without its comment: "#" at the start or after a space.
std::string_view withoutComment(std::string_view line) {
    // A "#" glued to a word, as in "a#b", stays part of that word; only a hash at the line's start
    // or after a space or tab opens a comment.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

}  // namespace

// The whole word must be a decimal int. "3x", " 3", "+3" and a value too large for int give
// nothing, while "-2" parses and is left for the range checks to refuse.
std::optional<int> ScriptNumber(const std::string& word) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// Empty when the word is a number within low..high inclusive; otherwise a message naming `what`,
// the bounds and the word as typed.
std::string CheckScriptRange(const std::string& word, int low, int high, const char* what) {
    const std::optional<int> n = ScriptNumber(word);
    if (!n || *n < low || *n > high) return Format("%s应为%d到%d的整数：%s", what, low, high, word.c_str());
    return {};
}

// Checks the two words from `first` as a day and a period against the fixed grid limits. A line
// with too few words gets the usage instead, so indexing both words afterwards stays within args.
std::string CheckScriptSlot(const ScriptLine& line, std::size_t first, const char* usage) {
    if (line.args.size() < first + 2) return Format("写法应为 %s", usage);
    if (std::string r = CheckScriptRange(line.args[first], 1, kMaxDays, "星期"); !r.empty()) return r;
    return CheckScriptRange(line.args[first + 1], 1, kMaxPeriods, "节次");
}

// Indexes args[first] and args[first + 1] without a size check, so callers run CheckScriptSlot
// first. This narrows the bounds to the school's own week: day 6 can pass CheckScriptSlot but
// fails here on a five-day week.
std::string CheckScriptWeekSlot(const ScriptLine& line, std::size_t first, const SchoolModel& m) {
    if (std::string r = CheckScriptRange(line.args[first], 1, m.info.daysPerWeek, "星期"); !r.empty()) return r;
    return CheckScriptRange(line.args[first + 1], 1, m.info.periodsPerDay, "节次");
}

namespace {

// Run steps use this on words their check has already accepted as numbers; any other word reads as
// 0.
int number(const std::string& word) { return ScriptNumber(word).value_or(0); }

std::string checkRange(const std::string& word, int low, int high, const char* what) {
    return CheckScriptRange(word, low, high, what);
}

// The "pending N" form is tested first because it also has two words. Any other pair must be a day
// and a period within the fixed grid limits.
std::string checkClick(const ScriptLine& line, const SchoolModel&) {
    if (line.args.size() == 2 && line.args[0] == "pending")
        return checkRange(line.args[1], 1, kPendingSlots, "待排课行号");
    if (line.args.size() != 2) return "写法应为 click D P 或 click pending N";
    if (std::string r = checkRange(line.args[0], 1, kMaxDays, "星期"); !r.empty()) return r;
    return checkRange(line.args[1], 1, kMaxPeriods, "节次");
}

// Needs exactly one word, equal to `on` or `off`; anything else gets the usage.
std::string checkOnOff(const ScriptLine& line, const char* on, const char* off, const char* usage) {
    if (line.args.size() == 1 && (line.args[0] == on || line.args[0] == off)) return {};
    return Format("写法应为 %s", usage);
}

std::string noArguments(const ScriptLine& line, const SchoolModel&) {
    return line.args.empty() ? std::string() : Format("%s 不带参数", line.action.c_str());
}

}  // namespace

// The title is dropped; only the text becomes an output line.
void ScriptPrompter::inform(const std::string& text, const std::string&) { out_(text); }
void ScriptPrompter::say(const std::string& line) { out_(line); }

// With nothing queued the answer is no. Each queued answer is used once, in the order the answer
// lines ran, and the echoed line shows which answer was taken.
bool ScriptPrompter::askYesNo(const std::string& text, const std::string&) {
    bool yes = false;
    if (!answers_.empty()) {
        yes = answers_.front();
        answers_.pop_front();
    }
    out_(text + (yes ? "（回答：是）" : "（回答：否）"));
    return yes;
}

// Always confirms, without touching the answer queue.
bool ScriptPrompter::askOkCancel(const std::string& text, const std::string&) {
    out_(text);
    return true;
}

// With no queued text the question counts as cancelled. Either way the prompt is echoed with the
// answer it got.
std::optional<std::string> ScriptPrompter::askText(const std::string& prompt) {
    if (texts_.empty()) {
        out_(prompt + "（回答：取消）");
        return std::nullopt;
    }
    std::string text = std::move(texts_.front());
    texts_.pop_front();
    out_(prompt + "（回答：" + text + "）");
    return text;
}

// A linear search; when two actions share a name, the one added first wins.
const EditAction* EditActionTable::find(std::string_view name) const {
    for (const EditAction& a : actions_)
        if (a.name == name) return &a;
    return nullptr;
}

void AddClassViewActions(EditActionTable& table) {
    table.add({"class", "class 班级名称",
               [](const ScriptLine& line, const SchoolModel& m) {
                   // Uses the whole text after the word, so a class name may contain spaces:
                   // "class Grade 1" looks up the class named "Grade 1".
                   if (line.rest.empty()) return std::string("写法应为 class 班级名称");
                   return m.FindClass(line.rest) ? std::string() : "没有这个班级：" + line.rest;
               },
               [](const ScriptLine& line, EditScriptContext& x) { x.classView.selectClass(line.rest); }});
    table.add({"click", "click D P | click pending N", checkClick, [](const ScriptLine& line, EditScriptContext& x) {
                   if (line.args[0] == "pending")
                       x.classView.clickPending(number(line.args[1]));
                   else
                       x.classView.click(number(line.args[0]), number(line.args[1]));
               }});
    table.add({"why", "why D P | why pending N", checkClick, [](const ScriptLine& line, EditScriptContext& x) {
                   const EditCell cell = line.args[0] == "pending"
                                             ? EditCell::pending(number(line.args[1]))
                                             : EditCell::slot(number(line.args[0]), number(line.args[1]));
                   // Without a verdict at that cell, the fixed refusal text with
                   // kSelectLessonFirst is said instead.
                   const MoveVerdict* v = x.classView.verdictAt(cell);
                   x.prompter.say(v ? v->line() : std::string("不可调：") + kSelectLessonFirst);
               }});
    table.add({"pin", "pin D P",
               [](const ScriptLine& l, const SchoolModel& m) {
                   // The fixed-limit check comes first because it also makes sure both words exist
                   // before CheckScriptWeekSlot indexes them.
                   std::string r = CheckScriptSlot(l, 0, "pin D P");
                   return r.empty() ? CheckScriptWeekSlot(l, 0, m) : r;
               },
               [](const ScriptLine& line, EditScriptContext& x) {
                   // Only a pin that took effect marks the data as changed.
                   if (x.classView.pin(number(line.args[0]), number(line.args[1]))) x.dataChanged = true;
               }});
    table.add({"unpin", "unpin D P",
               [](const ScriptLine& l, const SchoolModel& m) {
                   std::string r = CheckScriptSlot(l, 0, "unpin D P");
                   return r.empty() ? CheckScriptWeekSlot(l, 0, m) : r;
               },
               [](const ScriptLine& line, EditScriptContext& x) {
                   if (x.classView.unpin(number(line.args[0]), number(line.args[1]))) x.dataChanged = true;
               }});
    table.add({"undo", "undo", noArguments, [](const ScriptLine&, EditScriptContext& x) { x.classView.undo(); }});
    table.add({"place-pending", "place-pending", noArguments,
               [](const ScriptLine&, EditScriptContext& x) { x.classView.placePendingLessons(); }});
    table.add(
        {"ignore-limits", "ignore-limits on|off",
         [](const ScriptLine& line, const SchoolModel&) {
             return checkOnOff(line, "on", "off", "ignore-limits on|off");
         },
         [](const ScriptLine& line, EditScriptContext& x) { x.classView.setIgnoreLimits(line.args[0] == "on"); }});
    // The answer is only queued, to be taken by a later yes/no question, so an answer line must
    // come before the line that asks.
    table.add(
        {"answer", "answer yes|no",
         [](const ScriptLine& line, const SchoolModel&) { return checkOnOff(line, "yes", "no", "answer yes|no"); },
         [](const ScriptLine& line, EditScriptContext& x) { x.prompter.queueAnswer(line.args[0] == "yes"); }});
}

ParsedScript ParseEditScript(std::string_view text, const EditActionTable& table, const SchoolModel& m) {
    ParsedScript out;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // A UTF-8 byte order mark is dropped only at the very start of the text, so the first action
    // word still matches a table name.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::istringstream in{std::string(text)};
    std::string raw;
    // Every raw line is counted, blank and comment lines included, so the number in an error is
    // the line's number in the file.
    for (int number = 1; std::getline(in, raw); ++number) {
        const std::string line = trim(withoutComment(raw));
        if (line.empty()) continue;
        ScriptLine parsed;
        parsed.number = number;
        std::istringstream words(line);
        words >> parsed.action;
        for (std::string w; words >> w;) parsed.args.push_back(w);
        // rest is the trimmed line after the action word: "class Grade 1" gives args {"Grade",
        // "1"} and rest "Grade 1".
        parsed.rest = trim(std::string_view(line).substr(parsed.action.size()));
        const EditAction* action = table.find(parsed.action);
        // Parsing stops at the first unknown or refused line. The lines before it stay in `lines`,
        // so callers must look at `error` before running.
        if (!action) {
            out.error = ScriptError{number, "未知的操作：" + parsed.action};
            return out;
        }
        if (std::string reason = action->check(parsed, m); !reason.empty()) {
            out.error = ScriptError{number, std::move(reason)};
            return out;
        }
        out.lines.push_back(std::move(parsed));
    }
    return out;
}

void RunEditScript(const ParsedScript& script, const EditActionTable& table, EditScriptContext& context,
                   const std::function<bool(const ScriptLine&)>& afterLine) {
    for (const ScriptLine& line : script.lines) {
        // The action is looked up again by name; a line whose action is not in this table is
        // skipped, not reported.
        if (const EditAction* action = table.find(line.action)) action->run(line, context);
        // afterLine is asked after every line, and a false answer stops the run with the remaining
        // lines not run.
        if (afterLine && !afterLine(line)) return;
    }
}

}  // namespace kestrin
