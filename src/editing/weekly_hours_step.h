// The weekly-hours step of the data-entry wizard: for every class and
// course the weekly (day-time), evening and early hours. A class takes an
// entry for a course (and its grade's catalogue the course) once one of the
// three is above 0, and gives it up when all three are back at 0, so no
// entry without hours reaches the scheduler, the counts or the exports.
#pragma once

#include "editing/course_step.h"
#include "editing/entry_context.h"
#include "editing/entry_grid.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrin {

enum class HoursKind { Weekly, Evening, Early };

class WeeklyHoursStep {
public:
    WeeklyHoursStep(EntryContext& ctx, const CourseStep& courses) : ctx_(ctx), courses_(courses) {}

    std::vector<GridRow> rows() const { return EntryGridRows(ctx_.model); }
    std::vector<std::string> columns() const { return EntryGridColumns(courses_); }
    float hours(const std::string& className, const std::string& course, HoursKind kind) const;
    // The cell as the grid shows it: "" for no hours, else the number.
    std::string cellText(const std::string& className, const std::string& course, HoursKind kind) const;

    // The class's hours of that kind over all its courses, as the grid's total column shows them.
    std::string totalText(const std::string& className, HoursKind kind) const;

    // One cell typed in. An empty text is 0.
    bool setHoursText(const std::string& className, const std::string& course, HoursKind kind, const std::string& text);
    bool setHours(const std::string& className, const std::string& course, HoursKind kind, float value);
    // The same hours for the course in every class of the grade.
    bool fillGrade(const std::string& gradeName, const std::string& course, HoursKind kind, const std::string& text);
    // A block copied from a spreadsheet, its first cell at (row, column) of
    // the grid; empty cells leave their hours as they are. All or nothing.
    bool paste(int row, int column, HoursKind kind, const std::string& block);

    // "下一步": every class's hours against the school week.
    bool leave();

private:
    struct Change {
        SchoolClass* schoolClass = nullptr;
        std::string course;
        float value = 0;
    };
    std::optional<float> parse(const std::string& text) const;
    // Whether the change can be made.
    Result check(const Change& change, HoursKind kind) const;
    void apply(const Change& change, HoursKind kind);
    bool applyAll(const std::vector<Change>& changes, HoursKind kind);
    // What the changes do beyond the hours, as lines of the question asked
    // first: double periods lowered to fit, room bindings that go with the
    // entry, synchronised rows whose hours would differ.
    std::vector<std::string> sideEffects(const std::vector<Change>& changes, HoursKind kind) const;
    // The class's hours against the week; false stops the wizard there,
    // `acceptAll` tells that the user took the step as it is.
    bool checkClass(const SchoolClass& c, bool& acceptAll) const;

    EntryContext& ctx_;
    const CourseStep& courses_;
};

}  // namespace kestrin
