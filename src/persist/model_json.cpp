/*
 * Turns the whole school model into one ordered JSON value: school info, grades, classes,
 * teachers, rooms, the merged and sync group tables, the options and, only when there are any, the
 * electives. Small helpers turn grids, fixed arrays and course entries into nested arrays, and
 * ModelToJson puts them under keys in the order written here, which ordered_json keeps in the
 * output. Each helper builds and returns a fresh value; no state is shared between calls.
 */
#include "persist/model_json.h"

#include "persist/electives_json.h"

namespace kestrin {

namespace {

using Json = nlohmann::ordered_json;

// Text grid [day][period] with day 0 and period 0 present and unused.
Json textGrid(const TextGrid& g) {
    // Row 0 and column 0 are written as empty strings whatever the grid holds there, so every row
    // still has kGridCols entries and JSON index [d][p] is the model's day d, period p.
    Json rows = Json::array();
    for (int d = 0; d < kGridRows; ++d) {
        Json row = Json::array();
        for (int p = 0; p < kGridCols; ++p) row.push_back(d == 0 || p == 0 ? std::string() : g.at(d, p));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Unlike textGrid, day 0 and column 0 are written as stored; the row length comes from the grid's
// own Cols, so grids of different widths each keep their shape.
template <int Cols>
Json intGrid(const IntGrid<Cols>& g) {
    Json rows = Json::array();
    for (int d = 0; d < kGridRows; ++d) {
        Json row = Json::array();
        for (int p = 0; p < Cols; ++p) row.push_back(g.at(d, p));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Copies the elements of any fixed array in order, each through the JSON library's conversion for
// its type.
template <typename Array>
Json list(const Array& a) {
    Json out = Json::array();
    for (const auto& v : a) out.push_back(v);
    return out;
}

// The hour and placed counts are cast to double, so they are always written as floating-point JSON
// numbers; isMain is written as 1 or 0, not true or false. Only grade catalogue entries (catalogue
// = true) carry dayTexts; class entries leave the key out.
Json courseJson(const CourseHours& e, bool catalogue) {
    Json j;
    j["course"] = e.course;
    j["weeklyHours"] = static_cast<double>(e.weeklyHours);
    j["eveningHours"] = static_cast<double>(e.eveningHours);
    j["earlyHours"] = static_cast<double>(e.earlyHours);
    j["teacher"] = e.teacher;
    j["isMain"] = e.isMain ? 1 : 0;
    j["placed"] = static_cast<double>(e.placed);
    j["eveningPlaced"] = e.eveningPlaced;
    j["earlyPlaced"] = e.earlyPlaced;
    j["consecutive"] = e.consecutive;
    j["capacity"] = e.capacity;
    j["slotGrade"] = intGrid(e.slotGrade);
    j["slotQuality"] = intGrid(e.slotQuality);
    j["maxPerDay"] = list(e.maxPerDay);
    j["maxPerPeriod"] = list(e.maxPerPeriod);
    if (catalogue) j["dayTexts"] = list(e.dayTexts);
    return j;
}

Json courseList(const RecordList<CourseHours>& courses, bool catalogue) {
    Json out = Json::array();
    for (const auto& e : courses) out.push_back(courseJson(e, catalogue));
    return out;
}

// Rows 1..count are written and row 0 is skipped; the clamp makes a negative row count give an
// empty array and caps a larger one at kMaxRowsInUse. Columns run firstCol..lastCol inclusive:
// 0..6 gives 7 values per merged-group row, 1..10 gives 10 per sync-group row.
template <int Cols>
Json groupRows(const GroupTable<Cols>& table, int firstCol, int lastCol) {
    Json rows = Json::array();
    const int count = std::clamp(table.rowCount(), 0, GroupTable<Cols>::kMaxRowsInUse);
    for (int r = 1; r <= count; ++r) {
        Json row = Json::array();
        for (int c = firstCol; c <= lastCol; ++c) row.push_back(table.at(r, c));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

Json ModelToJson(const SchoolModel& m) {
    Json j;
    const SchoolInfo& info = m.info;
    j["schoolName"] = info.schoolName;
    j["schoolYear"] = info.schoolYear;
    j["term"] = info.term;
    j["daysPerWeek"] = info.daysPerWeek;
    j["periodsPerDay"] = info.periodsPerDay;
    j["earlyPeriods"] = info.earlyPeriods;
    j["morningPeriods"] = info.morningPeriods;
    j["afternoonPeriods"] = info.afternoonPeriods;
    j["eveningPeriods"] = info.eveningPeriods;

    j["grades"] = Json::array();
    for (const auto& g : m.grades) {
        Json grade;
        grade["name"] = g.name;
        grade["classCount"] = g.classCount;
        grade["courses"] = courseList(g.courses, true);
        grade["dayPeriods"] = list(g.dayPeriods);
        j["grades"].push_back(std::move(grade));
    }

    j["classes"] = Json::array();
    for (const auto& c : m.classes) {
        Json cls;
        cls["name"] = c.name;
        cls["gradeName"] = c.gradeName;
        cls["renameRecord"] = c.renameRecord;
        cls["mainCourses"] = courseList(c.mainCourses, false);
        cls["minorCourses"] = courseList(c.minorCourses, false);
        cls["timetable"] = textGrid(c.timetable);
        cls["fixedLessons"] = textGrid(c.fixedLessons);
        cls["slotState"] = intGrid(c.slotState);
        Json pending = Json::array();
        // Slots run 1..kPendingSlots with index 0 left out, so JSON position i-1 holds pending
        // slot i.
        for (int i = 1; i <= kPendingSlots; ++i) pending.push_back(c.pending[i]);
        cls["pending"] = std::move(pending);
        j["classes"].push_back(std::move(cls));
    }

    j["teachers"] = Json::array();
    for (const auto& t : m.teachers) {
        Json teacher;
        teacher["name"] = t.name;
        teacher["code"] = t.code;
        teacher["group"] = t.group;
        // Written as 1 or 0, matching isMain above.
        teacher["locked"] = t.locked ? 1 : 0;
        teacher["excludedTeacher"] = t.excludedTeacher;
        teacher["timetable"] = textGrid(t.timetable);
        teacher["slotState"] = intGrid(t.slotState);
        teacher["maxPerDay"] = list(t.maxPerDay);
        teacher["maxPerPeriod"] = list(t.maxPerPeriod);
        j["teachers"].push_back(std::move(teacher));
    }

    j["rooms"] = Json::array();
    for (const auto& r : m.rooms) {
        Json room;
        room["name"] = r.name;
        room["capacity"] = r.capacity;
        room["classes"] = r.classes;
        room["courses"] = r.courses;
        j["rooms"].push_back(std::move(room));
    }

    j["mergedGroups"] = groupRows(m.mergedGroups, 0, 6);
    j["syncGroups"] = groupRows(m.syncGroups, 1, 10);
    Json options;
    // The mode options go through StoredNumber; hiddenOption and the two folder texts are written
    // as they stand.
    options["qualityMode"] = StoredNumber(m.options.qualityMode);
    options["progressMode"] = StoredNumber(m.options.progressMode);
    options["concentrateMode"] = StoredNumber(m.options.concentrateMode);
    options["hiddenOption"] = m.options.hiddenOption;
    options["amPmConsecutiveMode"] = StoredNumber(m.options.amPmConsecutiveMode);
    options["backupFolder"] = m.backupFolder;
    options["templateFolder"] = m.templateFolder;
    j["options"] = std::move(options);
    // With no electives the key is absent, not an empty value, so a reader must take a missing
    // "electives" as none.
    if (!m.electives.empty()) j["electives"] = ElectivesToJson(m.electives);
    return j;
}

}  // namespace kestrin
