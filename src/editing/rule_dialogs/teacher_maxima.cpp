/*
 * Shows one teacher's daily and per-period maxima and writes each chosen value to every ticked
 * teacher; all teachers start ticked. The shown teacher is kept by name and looked up on each
 * read. mayClose runs the shortfall check and lets the window close only when no teacher falls
 * short.
 */
#include "editing/rule_dialogs/teacher_maxima.h"

#include "common/text_format.h"
#include "reports/statistics.h"
#include "scheduler/default_rules.h"

namespace kestrin {

std::optional<std::string> TeacherMaximaShortfall(const SchoolModel& m) {
    for (const TeacherLoad& load : TeacherLoads(m)) {
        const Teacher* t = m.FindTeacher(load.name);
        if (!t) continue;
        // The load is cast to int, dropping any fraction before the comparison.
        const int hours = static_cast<int>(load.total);
        // The daily sum is tested before the per-period one. For example, daily maxima adding up
        // to 10 against 12 hours return the days message for that teacher at once.
        if (const int sum = MaximaSum(m.info, *t, MaxKind::PerDay); sum < hours)
            return Format(kTeacherDaysTooFew, t->name.c_str(), sum, hours);
        if (const int sum = MaximaSum(m.info, *t, MaxKind::PerPeriod); sum < hours)
            return Format(kTeacherPeriodsTooFew, t->name.c_str(), sum, hours);
    }
    return std::nullopt;
}

TeacherMaximaSession::TeacherMaximaSession(SchoolModel& model, Prompter& prompter)
    : m_(model), prompter_(prompter), lists_(model.info) {
    std::vector<CheckRow> rows;
    for (const TeacherLoad& load : TeacherLoads(m_))
        rows.push_back({{load.name, std::to_string(static_cast<int>(load.total))}, true});
    teachers_.assign(std::move(rows));
    shown_ = teachers_.name(0);
}

std::string TeacherMaximaSession::title() const {
    return shownTeacher() ? Format(kTeacherMaximaTitle, shown_.c_str()) : std::string();
}

std::vector<std::string> TeacherMaximaSession::values(MaxKind kind) const {
    const Teacher* t = shownTeacher();
    return t ? MaximaTexts(lists_, *t, kind) : std::vector<std::string>{};
}

void TeacherMaximaSession::clickTeacher(int row) {
    lists_.closeEditors();
    if (teachers_.toggle(row)) shown_ = teachers_.name(row);
}

void TeacherMaximaSession::clickHeader() {
    lists_.closeEditors();
    teachers_.clickHeader();
}

bool TeacherMaximaSession::choose(MaxKind kind, int value) {
    const Teacher* t = shownTeacher();
    const std::optional<int> row = lists_.currentRow(kind);
    // currentRow is 0-based while MaximumOf takes a 1-based index, hence the + 1. Without a shown
    // teacher or a current row, shown stays empty.
    const std::optional<int> shown = t && row ? std::optional<int>(MaximumOf(*t, kind, *row + 1)) : std::nullopt;
    const std::optional<int> index = lists_.acceptChoice(kind, value, shown, prompter_);
    if (!index) return false;
    // The last ticked teacher written becomes the shown teacher.
    for (const std::string& name : teachers_.tickedNames())
        if (Teacher* teacher = m_.FindTeacher(name)) {
            MaximumOf(*teacher, kind, *index) = value;
            shown_ = name;
        }
    return true;
}

void TeacherMaximaSession::reset() {
    ResetTeacherLimits(m_);
    prompter_.inform(kMaximaResetDone, kReminderTitle);
    // After the reset, the last teacher row is shown.
    if (!teachers_.empty()) shown_ = teachers_.name(static_cast<int>(teachers_.rows().size()) - 1);
}

bool TeacherMaximaSession::mayClose() {
    const std::optional<std::string> shortfall = TeacherMaximaShortfall(m_);
    if (shortfall) prompter_.inform(*shortfall, kReminderTitle);
    return !shortfall;
}

}  // namespace kestrin
