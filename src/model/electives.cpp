/*
 * Maps elective levels to and from their Chinese labels, and looks up Electives records by a
 * linear search over each vector, returning a pointer to the first match or null.
 */
#include "model/electives.h"

#include <algorithm>

namespace kestrin {

namespace {

template <typename List, typename Pred>
auto findIn(const List& list, Pred&& pred) -> decltype(&list.front()) {
    const auto it = std::find_if(list.begin(), list.end(), pred);
    // The pointer refers into the vector and is invalidated when that vector reallocates.
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

std::string_view LevelText(ElectiveLevel level) {
    switch (level) {
        case ElectiveLevel::kChosen: return "选考";
        case ElectiveLevel::kPass: return "学考";
        case ElectiveLevel::kNone: break;
    }
    // Also reached for any value outside the named enumerators.
    return "";
}

std::optional<ElectiveLevel> LevelFromText(std::string_view text) {
    if (text == "选考") return ElectiveLevel::kChosen;
    if (text == "学考") return ElectiveLevel::kPass;
    return std::nullopt;
}

const Student* Electives::findStudent(std::string_view id) const {
    // An empty id never matches, even when a student is stored with an empty id.
    if (id.empty()) return nullptr;
    return findIn(students, [&](const Student& s) { return s.id == id; });
}

const ElectiveSetting* Electives::findSetting(std::string_view course, ElectiveLevel level) const {
    // Course and level must both match, so the same course at the other level is a separate
    // setting.
    return findIn(settings, [&](const ElectiveSetting& s) { return s.course == course && s.level == level; });
}

const TeachingClass* Electives::findTeachingClass(std::string_view name) const {
    if (name.empty()) return nullptr;
    return findIn(teachingClasses, [&](const TeachingClass& t) { return t.name == name; });
}

const ElectiveBlock* Electives::findBlock(std::string_view name) const {
    if (name.empty()) return nullptr;
    return findIn(blocks, [&](const ElectiveBlock& b) { return b.name == name; });
}

}  // namespace kestrin
