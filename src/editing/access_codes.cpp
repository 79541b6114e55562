#include "editing/access_codes.h"

#include "exchange/publication.h"

#include <cstdio>
#include <random>

namespace kestrin {

namespace {

// A six-digit code from the source that is not the shared default code.
std::string DrawCode(const CodeSource& draw, const std::string& defaultCode) {
    for (;;) {
        char text[8];
        std::snprintf(text, sizeof text, "%06d", draw() % 1000000);
        if (text != defaultCode) return text;
    }
}

}  // namespace

CodeSource SystemCodeSource() {
    return [] {
        std::random_device device;
        std::uniform_int_distribution<int> digits(0, 999999);
        return digits(device);
    };
}

bool NeedsNewAccessCode(const Teacher& teacher, const std::string& defaultCode) {
    return !IsAccessCode(teacher.accessCode) || teacher.accessCode == defaultCode;
}

std::vector<std::string> AssignAccessCodes(SchoolModel& model, const CodeSource& draw) {
    std::vector<std::string> changed;
    for (auto& teacher : model.teachers) {
        if (!NeedsNewAccessCode(teacher, model.defaultAccessCode)) continue;
        teacher.accessCode = DrawCode(draw, model.defaultAccessCode);
        changed.push_back(teacher.name);
    }
    return changed;
}

bool RenewAccessCode(SchoolModel& model, const std::string& name, const CodeSource& draw) {
    Teacher* teacher = model.FindTeacher(name);
    if (!teacher) return false;
    teacher->accessCode = DrawCode(draw, model.defaultAccessCode);
    return true;
}

}  // namespace kestrin
