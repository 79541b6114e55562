/*
 * Draws, assigns and renews teachers' six-digit look-up codes, and restores codes kept in a file
 * beside the project. AssignAccessCodes and RenewAccessCode change the model directly. Their Step
 * wrappers first record each teacher's code before the change, then let the model change, then
 * read the new codes back. A CodeChangeStep built from those pairs holds the edit, which is
 * already applied when it is returned. Every draw goes through DrawCode, so no teacher can be
 * given the school's default code.
 */
#include "editing/access_codes.h"

#include "editing/code_change_step.h"

#include "exchange/publication.h"
#include "persist/atomic_file.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>

namespace kestrin {

namespace {

using AccessCodeStep = CodeChangeStep<Teacher>;

// The three callbacks find a teacher by name for undo and redo, and word the refusal when that
// teacher no longer exists or when its code has changed since.
std::unique_ptr<EditCommand> accessCodeStep(std::string name, std::vector<AccessCodeStep::Change> changes) {
    AccessCodeStep::Holders teachers{
        [](SchoolModel& m, const std::string& name) { return m.FindTeacher(name); },
        [](const std::string& name) { return "教师" + name + "已不存在，无法撤销生成查询码"; },
        [](const std::string& name) { return "教师" + name + "的查询码已经改变"; }};
    return std::make_unique<AccessCodeStep>(std::move(name), std::move(changes), std::move(teachers));
}

}  // namespace

std::string DrawCode(const CodeSource& draw, const std::string& avoid) {
    for (;;) {
        char text[8];
        // A draw of 42 gives "000042". Eight bytes hold the six digits and the terminating NUL.
        std::snprintf(text, sizeof text, "%06d", draw() % 1000000);
        // Draws again until the text differs from avoid, so a draw that equals the default code is
        // never kept.
        if (text != avoid) return text;
    }
}

std::unique_ptr<EditCommand> AssignAccessCodesStep(SchoolModel& model, const CodeSource& draw) {
    std::vector<AccessCodeStep::Change> changes;
    // The earlier codes are taken before AssignAccessCodes runs. The after half is left empty here
    // and is filled in from the model once the new codes exist.
    for (const auto& teacher : model.teachers)
        if (NeedsNewAccessCode(teacher, model.defaultAccessCode))
            changes.push_back({teacher.name, teacher.accessCode, {}});
    // Returning null here leaves the model untouched, since nothing was assigned.
    if (changes.empty()) return nullptr;
    AssignAccessCodes(model, draw);
    // AssignAccessCodes only changes the teachers that NeedsNewAccessCode picked, so every key
    // recorded above names a teacher that still exists.
    for (auto& c : changes) c.after = model.FindTeacher(c.key)->accessCode;
    return accessCodeStep("生成教师查询码", std::move(changes));
}

std::unique_ptr<EditCommand> RenewAccessCodesStep(SchoolModel& model, const std::vector<std::string>& teachers,
                                                  const CodeSource& draw) {
    std::vector<AccessCodeStep::Change> changes;
    for (const std::string& name : teachers) {
        const Teacher* teacher = model.FindTeacher(name);
        // An unknown name is skipped; the step is built from the names that exist.
        if (!teacher) continue;
        const std::string before = teacher->accessCode;
        RenewAccessCode(model, name, draw);
        // The same pointer is read after RenewAccessCode, which only rewrites the code, so it
        // shows the new value.
        changes.push_back({name, before, teacher->accessCode});
    }
    if (changes.empty()) return nullptr;
    return accessCodeStep("更换教师查询码", std::move(changes));
}

CodeSource SystemCodeSource() {
    return [] {
        std::random_device device;
        // Each call reads a fresh random_device and maps it to 0..999999.
        std::uniform_int_distribution<int> digits(0, 999999);
        return digits(device);
    };
}

bool NeedsNewAccessCode(const Teacher& teacher, const std::string& defaultCode) {
    // The school's default code counts as needing a replacement, just as a missing or malformed
    // code does.
    return !IsAccessCode(teacher.accessCode) || teacher.accessCode == defaultCode;
}

bool AnyNeedsNewAccessCode(const SchoolModel& model) {
    return std::any_of(model.teachers.begin(), model.teachers.end(),
                       [&](const Teacher& t) { return NeedsNewAccessCode(t, model.defaultAccessCode); });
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

bool ReadAccessCodesBeside(SchoolModel& model, const std::filesystem::path& project) {
    const bool holdsCodes = std::any_of(model.teachers.begin(), model.teachers.end(),
                                        [](const Teacher& t) { return !t.accessCode.empty(); });
    // A project that already holds any code is never overwritten from the side file.
    if (holdsCodes) return false;
    // A missing or unreadable "<project>.codes" file gives false with no change.
    const Expected<std::string> text = ReadWholeFile(project.string() + ".codes");
    if (!text) return false;
    std::istringstream lines(*text);
    std::string line;
    bool gave = false;
    while (std::getline(lines, line)) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        Teacher* teacher = model.FindTeacher(line.substr(0, tab));
        const std::string code = line.substr(tab + 1);
        // Lines without a tab, with a name that matches no teacher, or with a code that is not
        // valid are passed over. A later line for the same teacher overwrites an earlier one.
        if (!teacher || !IsAccessCode(code)) continue;
        teacher->accessCode = code;
        gave = true;
    }
    return gave;
}

}  // namespace kestrin
