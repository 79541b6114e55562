// The school-and-grade step of the data-entry wizard: the school week (days,
// periods per day and its four segments) and the grades with their class
// counts. The combo boxes may pass through states that break the calendar
// rule (periods per day = the sum of the segments); such a draft is kept
// here and reaches the model only once it holds.
#pragma once

#include "editing/entry_context.h"

#include <string>
#include <vector>

namespace kestrin {

struct CalendarDraft {
    int days = 5;
    int periodsPerDay = 7;
    int early = 0;
    int morning = 4;
    int afternoon = 3;
    int evening = 0;

    bool consistent() const { return periodsPerDay == early + morning + afternoon + evening; }
    bool operator==(const CalendarDraft&) const = default;
};

inline constexpr int kMaxTerm = 4;

struct GradeRow {
    std::string name;
    int classCount = 0;
};

class SchoolStep {
public:
    explicit SchoolStep(EntryContext& ctx) : ctx_(ctx) { reset(); }

    // The calendar as the model holds it. A draft still being edited (its
    // segments not yet adding up) stays while the model's calendar is the one
    // it was begun over: a grade added meanwhile does not wipe it.
    void reload();
    // The calendar as the model holds it; a draft is dropped (a new project).
    void reset();
    const CalendarDraft& calendar() const { return draft_; }
    // A combo box changed. Refused (false, the draft as before) when no day
    // or no period is chosen, above 14 periods, or when lessons stand in a
    // slot the new week would drop. A draft that keeps the calendar rule is
    // stored and the placement grades and course maxima are made afresh.
    bool setCalendar(const CalendarDraft& draft);

    // The school's name, school year ("学年度") and term ("学期", 0 = not
    // given, else 1..kMaxTerm) as the printed pages and exports show them;
    // blanks around the texts go. False when nothing changed or the term
    // is out of range.
    bool setSchoolTerm(const std::string& name, const std::string& year, int term);

    std::vector<GradeRow> grades() const;
    bool addGrade(const std::string& name, int classCount);
    // Asks first; a grade whose classes have lessons stays.
    bool deleteGrades(const std::vector<std::string>& names);
    // One grade: its name and class count; several: their class count.
    bool modifyGrades(const std::vector<std::string>& names, const std::string& newName, int classCount);

    // "每星期上%d天，每天上%d节课，共%d个年级，%d个班级"
    std::string summary() const;
    // "下一步": the calendar rule and at least one grade.
    bool leave();

private:
    // The first lesson outside the week `draft` describes, as the refusal text.
    std::string lessonOutside(const CalendarDraft& draft) const;
    bool resizeGrade(Grade& g, int classCount);
    bool renameGrade(Grade& g, const std::string& newName);
    std::string classWithLessons(const std::vector<SchoolClass*>& classes) const;

    // The calendar as the model holds it now.
    CalendarDraft stored() const;

    EntryContext& ctx_;
    CalendarDraft draft_;
    CalendarDraft draftBase_;  // the model's calendar the draft was begun over
};

}  // namespace kestrin
