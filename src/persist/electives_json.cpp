/*
 * Builds the elective data as JSON: one array each of students, teaching classes and blocks. A
 * helper per kind copies the model's fields under fixed keys.
 */
#include "persist/electives_json.h"

namespace kestrin {

namespace {

using Json = nlohmann::ordered_json;

Json studentJson(const Student& s) {
    Json j;
    j["id"] = s.id;
    j["name"] = s.name;
    j["class"] = s.className;
    j["requests"] = Json::array();
    for (const auto& r : s.requests) {
        // Requests at level kNone are left out, so each array lists only real requests.
        if (r.level == ElectiveLevel::kNone) continue;
        j["requests"].push_back(Json{{"course", r.course}, {"level", LevelText(r.level)}});
    }
    return j;
}

Json teachingClassJson(const TeachingClass& t) {
    Json j;
    j["name"] = t.name;
    j["course"] = t.course;
    j["level"] = LevelText(t.level);
    j["teacher"] = t.teacher;
    j["room"] = t.room;
    j["block"] = t.block;
    j["students"] = t.students;
    return j;
}

Json blockJson(const ElectiveBlock& b) {
    Json slots = Json::array();
    // Each slot becomes a two-element array [day, period].
    for (const auto& [day, period] : b.slots) slots.push_back(Json::array({day, period}));
    return Json{{"name", b.name}, {"slots", std::move(slots)}};
}

}  // namespace

// ordered_json keeps insertion order, so the keys come out in the order written here.
Json ElectivesToJson(const Electives& e) {
    Json j;
    j["students"] = Json::array();
    for (const auto& s : e.students) j["students"].push_back(studentJson(s));
    j["teachingClasses"] = Json::array();
    for (const auto& t : e.teachingClasses) j["teachingClasses"].push_back(teachingClassJson(t));
    j["blocks"] = Json::array();
    for (const auto& b : e.blocks) j["blocks"].push_back(blockJson(b));
    return j;
}

}  // namespace kestrin
