#include "editing/teacher_filter.h"

#include "model/cell_text.h"

#include <algorithm>
#include <cctype>

namespace kestrin {
namespace {

constexpr std::string_view kFullWidthBlank = "\u3000";

std::size_t characterCount(std::string_view text) {
    std::size_t n = 0;
    while (!text.empty()) {
        const std::size_t len = std::max<std::size_t>(1, FirstCharLength(text));
        text.remove_prefix(std::min(len, text.size()));
        ++n;
    }
    return n;
}

std::string lowerInitials(const InitialsOf& initials, std::string_view name) {
    std::string letters = initials(name);
    for (char& ch : letters) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return letters;
}

// One typed letter: the name's first character has that initial.
bool firstInitialMatches(const std::string& lowered, std::string_view typed) {
    return !lowered.empty() && lowered.substr(0, 1) == typed;
}

// Two or more letters: one character per letter, initials agree in the first three.
bool initialsMatch(std::string_view bare, const std::string& lowered, std::string_view typed) {
    if (characterCount(bare) != typed.size() || lowered.size() < 2) return false;
    const std::size_t compared = std::min<std::size_t>(3, typed.size());
    return lowered.size() >= compared && lowered.compare(0, compared, typed.substr(0, compared)) == 0;
}

}  // namespace

std::string WithoutBlanks(std::string_view name) {
    std::string out;
    while (!name.empty()) {
        if (name.substr(0, kFullWidthBlank.size()) == kFullWidthBlank) {
            name.remove_prefix(kFullWidthBlank.size());
            continue;
        }
        if (name.front() != ' ' && name.front() != '\t') out += name.front();
        name.remove_prefix(1);
    }
    return out;
}

std::vector<std::string> TeacherGroupNames(const SchoolModel& m) {
    std::vector<std::string> names;
    for (const Teacher& t : m.teachers)
        if (std::find(names.begin(), names.end(), t.group) == names.end()) names.insert(names.begin(), t.group);
    names.push_back(kAllGroups);
    return names;
}

std::vector<std::string> TeachersOfGroup(const SchoolModel& m, std::string_view group) {
    std::vector<std::string> names;
    for (const Teacher& t : m.teachers)
        if (group == kAllGroups || t.group == group) names.push_back(t.name);
    return names;
}

std::vector<std::string> FilterTeachersByInitials(const SchoolModel& m, std::string_view typed,
                                                  const InitialsOf& initials) {
    std::vector<std::string> names;
    for (const Teacher& t : m.teachers) {
        if (typed.empty()) {
            names.push_back(t.name);
            continue;
        }
        const std::string bare = WithoutBlanks(t.name);
        const std::string lowered = lowerInitials(initials, bare);
        if (typed.size() == 1) {
            if (firstInitialMatches(lowered, typed)) names.push_back(t.name);
        } else if (initialsMatch(bare, lowered, typed)) {
            names.push_back(t.name);
            break;
        }
    }
    return names;
}

}  // namespace kestrin
