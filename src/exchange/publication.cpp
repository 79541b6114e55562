/*
 * Turns the school model into a Publication of display-text weeks and moves it to and from JSON.
 * BuildPublication clamps the week to the publishable bounds, then renders each class, teacher,
 * room and coded student as cells[day-1][period-1]. ParsePublication reads the layout first
 * because the day and period counts it sets are what every week is checked against, then grades,
 * then the four week lists, stopping at the first failure. Its output is reset on entry and filled
 * only when everything passed.
 */
#include "exchange/publication.h"

#include "model/cell_text.h"
#include "reports/report_views.h"
#include "reports/student_week.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace kestrin {

namespace {

using nlohmann::json;

// What a reader sees in a cell: the course first, then the teacher (in a
// class's week) or the class (in a teacher's week); an odd/even pair shows
// both halves.
std::string DisplayText(std::string_view cell) {
    // An empty slot stays empty rather than showing separators.
    if (cell.empty()) return {};
    PairParts pair;
    // An odd/even pair is shown on one line as "course1 teacher1 / course2 teacher2".
    if (SplitPairCell(cell, pair))
        return std::string(pair.course1) + " " + std::string(pair.teacher1) + " / " + std::string(pair.course2) + " " +
               std::string(pair.teacher2);
    CellParts parts = SplitCell(cell);
    // A cell without a colon is shown unchanged.
    if (!parts.hasColon) return std::string(cell);
    // The tail after the colon comes first, with the head on a new line below it.
    return std::string(parts.tail) + "\n" + std::string(parts.head);
}

std::vector<std::vector<std::string>> WeekCells(const TextGrid& grid, const SchoolInfo& info) {
    // The grid is 1-based while cells is 0-based; with a clamped layout the result has exactly
    // days × periods entries.
    std::vector<std::vector<std::string>> cells(info.daysPerWeek);
    for (int d = 1; d <= info.daysPerWeek; ++d)
        for (int p = 1; p <= info.periodsPerDay; ++p) cells[d - 1].push_back(DisplayText(grid.at(d, p)));
    return cells;
}

std::vector<std::vector<std::string>> RoomCells(const SchoolModel& model, const PublicRoom& room) {
    // BuildRoomWeek's cells may be smaller than the week; missing slots become empty strings so
    // every room row has the full period count.
    RoomWeek week = BuildRoomWeek(model, room);
    std::vector<std::vector<std::string>> cells(model.info.daysPerWeek);
    for (int d = 0; d < model.info.daysPerWeek; ++d)
        for (int p = 0; p < model.info.periodsPerDay; ++p) {
            std::string text;
            if (d < static_cast<int>(week.cells.size()) && p < static_cast<int>(week.cells[d].size()))
                text = week.cells[d][p];
            cells[d].push_back(text);
        }
    return cells;
}

// A student's week: the class's lessons, and at a block slot the student's
// teaching class with its teacher and room ("自习" when none of the block).
std::vector<std::vector<std::string>> StudentCells(const SchoolModel& model, const Student& s,
                                                   const SchoolInfo& layout) {
    std::vector<std::vector<std::string>> cells(layout.daysPerWeek);
    // A student whose class is not found reads every class cell as an empty string.
    const SchoolClass* home = model.FindClass(s.className);
    for (int d = 1; d <= layout.daysPerWeek; ++d)
        for (int p = 1; p <= layout.periodsPerDay; ++p) {
            const std::string cell = home ? home->timetable.at(d, p) : std::string();
            // A class cell that belongs to an elective block is replaced by the student's own
            // teaching class of that block.
            const ElectiveBlock* b = BlockOfClassCell(model.electives, cell);
            if (!b) {
                cells[d - 1].push_back(DisplayText(cell));
                continue;
            }
            const TeachingClass* t = TeachingClassOf(model.electives, s, b->name);
            // Shape "name\nteacher room"; the room and its blank are left out when the room is
            // empty.
            cells[d - 1].push_back(t ? t->name + "\n" + t->teacher + (t->room.empty() ? "" : " " + t->room)
                                     : std::string("自习"));
        }
    return cells;
}

json WeekToJson(const PublishedWeek& week) {
    // Optional fields are written only when non-empty, so on reading back they stay empty by being
    // absent.
    json j = {{"name", week.name}, {"cells", week.cells}};
    if (!week.grade.empty()) j["grade"] = week.grade;
    if (!week.accessCode.empty()) j["code"] = week.accessCode;
    if (!week.person.empty()) j["person"] = week.person;
    return j;
}

// Reads one text field of at most `limit` bytes; false when missing or too long.
bool ReadText(const json& j, const char* key, std::size_t limit, std::string& out, bool required) {
    auto it = j.find(key);
    // A missing key fails only when required; an optional missing key leaves `out` as it was.
    if (it == j.end()) return !required;
    if (!it->is_string()) return false;
    const auto& s = it->get_ref<const std::string&>();
    // The limit counts bytes, not characters: a name of 32 Chinese characters at 3 UTF-8 bytes
    // each is exactly 96 bytes and still passes.
    if (s.size() > limit) return false;
    out = s;
    return true;
}

Result ReadWeek(const json& j, const Publication& pub, const char* what, PublishedWeek& out) {
    // `what` names the list in messages, such as "班级".
    if (!j.is_object()) return Result::Fail(std::string(what) + "格式不正确");
    if (!ReadText(j, "name", kPublicationMaxNameBytes, out.name, true) || !IsPlainName(out.name))
        return Result::Fail(std::string(what) + "名称不合规");
    if (!ReadText(j, "grade", kPublicationMaxNameBytes, out.grade, false))
        return Result::Fail(out.name + "：年级名称不合规");
    // The code may hold up to 256 bytes, not just six digits, since the header says the server may
    // keep a stored hash in this field.
    if (!ReadText(j, "code", 256, out.accessCode, false)) return Result::Fail(out.name + "：查询码不合规");
    if (!ReadText(j, "person", kPublicationMaxNameBytes, out.person, false))
        return Result::Fail(out.name + "：姓名不合规");
    auto cells = j.find("cells");
    // Every week must match the layout read earlier: with 5 days of 7 periods, cells must be an
    // array of 5 arrays of 7 strings each.
    if (cells == j.end() || !cells->is_array() || static_cast<int>(cells->size()) != pub.days)
        return Result::Fail(out.name + "：课表的天数与作息不符");
    for (const auto& day : *cells) {
        if (!day.is_array() || static_cast<int>(day.size()) != pub.periods)
            return Result::Fail(out.name + "：课表的节数与作息不符");
        std::vector<std::string> row;
        for (const auto& cell : day) {
            if (!cell.is_string() || cell.get_ref<const std::string&>().size() > kPublicationMaxCellBytes)
                return Result::Fail(out.name + "：课表格子内容不合规");
            row.push_back(cell.get<std::string>());
        }
        out.cells.push_back(std::move(row));
    }
    return Result::Ok();
}

Result ReadWeeks(const json& root, const char* key, const Publication& pub, const char* what,
                 std::vector<PublishedWeek>& out) {
    auto it = root.find(key);
    if (it == root.end()) return Result::Ok();
    if (!it->is_array()) return Result::Fail(std::string(what) + "列表格式不正确");
    for (const auto& j : *it) {
        PublishedWeek week;
        if (Result r = ReadWeek(j, pub, what, week); !r) return r;
        // Names must be unique within one list; the same name may appear in different lists.
        bool taken = std::any_of(out.begin(), out.end(), [&](const PublishedWeek& w) { return w.name == week.name; });
        if (taken) return Result::Fail(week.name + "：名称重复");
        out.push_back(std::move(week));
    }
    return Result::Ok();
}

Result ReadLayout(const json& root, Publication& out) {
    if (!root.is_object()) return Result::Fail("发布内容不是对象");
    // A missing "format" reads as 0 and is refused like any other unsupported version.
    if (root.value("format", 0) != kPublicationFormat) return Result::Fail("发布内容的格式版本不受支持");
    if (!ReadText(root, "school", kPublicationMaxNameBytes, out.schoolName, true) || out.schoolName.empty())
        return Result::Fail("学校名称缺失或过长");
    if (!ReadText(root, "schoolYear", kPublicationMaxNameBytes, out.schoolYear, false) ||
        !ReadText(root, "publishedAt", 40, out.publishedAt, false))
        return Result::Fail("学年或发布时间不合规");
    auto week = root.find("week");
    if (week == root.end() || !week->is_object()) return Result::Fail("缺少作息安排");
    auto days = week->find("days");
    auto periods = week->find("periods");
    if (days == week->end() || !days->is_number_integer() || periods == week->end() || !periods->is_number_integer())
        return Result::Fail("作息安排不完整");
    out.days = days->get<int>();
    out.periods = periods->get<int>();
    // Bounds are checked before the row labels, so the label count is compared against a bounded
    // number.
    if (out.days < 1 || out.days > kMaxDays || out.periods < 1 || out.periods > kMaxUsablePeriods)
        return Result::Fail("作息安排超出范围");
    auto rows = week->find("rows");
    if (rows == week->end() || !rows->is_array() || static_cast<int>(rows->size()) != out.periods)
        return Result::Fail("作息的节次名称与节数不符");
    for (const auto& r : *rows) {
        if (!r.is_string() || r.get_ref<const std::string&>().size() > kPublicationMaxNameBytes)
            return Result::Fail("节次名称不合规");
        out.rowLabels.push_back(r.get<std::string>());
    }
    auto term = root.find("term");
    // The term is optional; a term that is not an integer is ignored rather than refused.
    if (term != root.end() && term->is_number_integer()) out.term = term->get<int>();
    return Result::Ok();
}

Result ReadGrades(const json& root, Publication& out) {
    auto grades = root.find("grades");
    if (grades == root.end()) return Result::Ok();
    if (!grades->is_array()) return Result::Fail("年级列表格式不正确");
    for (const auto& g : *grades) {
        if (!g.is_string() || !IsPlainName(g.get_ref<const std::string&>())) return Result::Fail("年级名称不合规");
        out.grades.push_back(g.get<std::string>());
    }
    return Result::Ok();
}

}  // namespace

bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > kPublicationMaxNameBytes) return false;
    // "." and any ".." are refused, so the name can never act as a relative path step.
    if (name == "." || name.find("..") != std::string_view::npos) return false;
    constexpr std::string_view kRefused = "/\\'\";<>`";  // separators, quotes and markup
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || kRefused.find(static_cast<char>(c)) != std::string_view::npos) return false;
    return true;
}

bool IsAccessCode(std::string_view code) {
    // Exactly six ASCII digits: "012345" passes, "12345" and full-width digits fail.
    return code.size() == 6 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const PublishedWeek* Publication::findClass(const std::string& name) const {
    for (const auto& w : classes)
        if (w.name == name) return &w;
    return nullptr;
}

const PublishedWeek* Publication::findTeacher(const std::string& name) const {
    for (const auto& w : teachers)
        if (w.name == name) return &w;
    return nullptr;
}

// A student week's name holds the 学号, so the look-up is by id, not by person.
const PublishedWeek* Publication::findStudent(const std::string& id) const {
    for (const auto& w : students)
        if (w.name == id) return &w;
    return nullptr;
}

std::string PublicationTime(const LocalTime& t) {
    char text[32];
    // The stamp is 16 characters, well inside the 32-byte buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return text;
}

Publication BuildPublication(const SchoolModel& model, const std::string& publishedAt) {
    Publication pub;
    const SchoolInfo& info = model.info;
    pub.schoolName = info.schoolName.empty() ? "学校" : info.schoolName;
    pub.schoolYear = info.schoolYear;
    pub.term = info.term;
    pub.publishedAt = publishedAt;
    // Clamping keeps the counts inside ReadLayout's range check; a periodsPerDay of 0, for
    // example, publishes as 1.
    pub.days = std::clamp(info.daysPerWeek, 1, kMaxDays);
    pub.periods = std::clamp(info.periodsPerDay, 1, kMaxUsablePeriods);
    // The copy carries the clamped counts, so WeekCells and StudentCells produce exactly pub.days
    // × pub.periods cells.
    SchoolInfo layout = info;
    layout.daysPerWeek = pub.days;
    layout.periodsPerDay = pub.periods;
    for (int p = 1; p <= pub.periods; ++p) pub.rowLabels.push_back(info.rowLabel(p));
    for (const auto& g : model.grades) pub.grades.push_back(g.name);
    for (const auto& c : model.classes)
        pub.classes.push_back({c.name, c.gradeName, {}, WeekCells(c.timetable, layout), {}});
    // The list runs newest first; readers look for their name, so oldest first reads better.
    for (std::size_t i = model.teachers.size(); i-- > 0;) {
        const Teacher& t = model.teachers[i];
        pub.teachers.push_back({t.name, {}, t.accessCode, WeekCells(t.timetable, layout), {}});
    }
    for (const auto& r : model.rooms) pub.rooms.push_back({r.name, {}, {}, RoomCells(model, r), {}});
    // Only a student with a code can look the week up.
    for (const Student& s : model.electives.students)
        if (IsAccessCode(s.accessCode) && IsPlainName(s.id))
            pub.students.push_back({s.id, s.className, s.accessCode, StudentCells(model, s, layout), s.name});
    return pub;
}

nlohmann::json PublicationToJson(const Publication& pub) {
    json root = {{"format", kPublicationFormat},
                 {"school", pub.schoolName},
                 {"schoolYear", pub.schoolYear},
                 {"term", pub.term},
                 {"publishedAt", pub.publishedAt},
                 {"week", {{"days", pub.days}, {"periods", pub.periods}, {"rows", pub.rowLabels}}},
                 {"grades", pub.grades}};
    // The three lists are always present, even empty; students appear only when there are some,
    // and ReadWeeks takes a missing list as empty.
    for (const char* key : {"classes", "teachers", "rooms"}) root[key] = json::array();
    for (const auto& w : pub.classes) root["classes"].push_back(WeekToJson(w));
    for (const auto& w : pub.teachers) root["teachers"].push_back(WeekToJson(w));
    for (const auto& w : pub.rooms) root["rooms"].push_back(WeekToJson(w));
    if (!pub.students.empty()) {
        root["students"] = json::array();
        for (const auto& w : pub.students) root["students"].push_back(WeekToJson(w));
    }
    return root;
}

std::string PublicationText(const Publication& publication) { return PublicationToJson(publication).dump(); }

Result ParsePublication(std::string_view text, Publication& out) {
    // Resetting first means a failure leaves `out` empty rather than half-filled.
    out = Publication{};
    if (text.size() > kPublicationMaxBytes) return Result::Fail("发布内容过大");
    // Parsing with exceptions off: malformed text yields a discarded value instead of throwing.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return Result::Fail("发布内容不是有效的 JSON");
    Publication pub;
    if (Result r = ReadLayout(root, pub); !r) return r;
    if (Result r = ReadGrades(root, pub); !r) return r;
    if (Result r = ReadWeeks(root, "classes", pub, "班级", pub.classes); !r) return r;
    if (Result r = ReadWeeks(root, "teachers", pub, "教师", pub.teachers); !r) return r;
    if (Result r = ReadWeeks(root, "rooms", pub, "场地", pub.rooms); !r) return r;
    if (Result r = ReadWeeks(root, "students", pub, "学生", pub.students); !r) return r;
    // The total cap is checked only after all four lists are read.
    if (pub.classes.size() + pub.teachers.size() + pub.rooms.size() + pub.students.size() > kPublicationMaxWeeks)
        return Result::Fail("发布内容的课表数量过多");
    out = std::move(pub);
    return Result::Ok();
}

}  // namespace kestrin
