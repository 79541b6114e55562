/*
 * Keeps teachers' look-up codes in the FILE.codes file beside a project. Reading puts each listed
 * code on the teacher of that name. Writing lists every teacher, last in the model first, and
 * replaces the file atomically.
 */
#include "cli/access_code_file.h"

#include "exchange/publication.h"
#include "persist/atomic_file.h"

#include <iostream>
#include <sstream>

namespace kestrin::cli {

std::string AccessCodeFileOf(const std::string& project) { return project + ".codes"; }

void ReadAccessCodeFile(SchoolModel& model, const std::string& project) {
    std::string text, error;
    // A missing or unreadable file leaves every code as it was, with no message.
    if (!ReadWholeFile(AccessCodeFileOf(project), text, error)) return;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        Teacher* teacher = model.FindTeacher(line.substr(0, tab));
        std::string code = line.substr(tab + 1);
        // Lines naming no teacher, or with a code IsAccessCode rejects, are skipped; a later line
        // for the same teacher wins.
        if (teacher && IsAccessCode(code)) teacher->accessCode = code;
    }
}

bool WriteAccessCodeFile(const SchoolModel& model, const std::string& project) {
    std::string text;
    for (std::size_t i = model.teachers.size(); i-- > 0;)
        text += model.teachers[i].name + "\t" + model.teachers[i].accessCode + "\n";
    if (Result r = WriteFileAtomically(AccessCodeFileOf(project), text); !r) {
        std::cerr << r.reason() << "\n";
        return false;
    }
    return true;
}

}  // namespace kestrin::cli
