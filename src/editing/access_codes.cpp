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

// The codes a step replaced, by teacher name.
class AccessCodeCommand final : public EditCommand {
public:
    explicit AccessCodeCommand(std::vector<std::pair<std::string, std::string>> earlier)
        : earlier_(std::move(earlier)) {}
    std::string text() const override { return "生成教师查询码"; }
    UndoResult undo(SchoolModel& m) override {
        for (const auto& [name, code] : earlier_)
            if (!m.FindTeacher(name)) return {false, "教师" + name + "已不存在，无法撤销生成查询码"};
        for (const auto& [name, code] : earlier_) m.FindTeacher(name)->accessCode = code;
        return {true, {}};
    }

private:
    std::vector<std::pair<std::string, std::string>> earlier_;
};

}  // namespace

std::unique_ptr<EditCommand> AssignAccessCodesStep(SchoolModel& model, const CodeSource& draw) {
    std::vector<std::pair<std::string, std::string>> earlier;
    for (const auto& teacher : model.teachers)
        if (NeedsNewAccessCode(teacher, model.defaultAccessCode))
            earlier.emplace_back(teacher.name, teacher.accessCode);
    if (earlier.empty()) return nullptr;
    AssignAccessCodes(model, draw);
    return std::make_unique<AccessCodeCommand>(std::move(earlier));
}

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
