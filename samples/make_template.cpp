// Writes the timetable template the program would make for a school of five
// days and seven periods ("课表模版.xls"), so that an installation ships one
// the user can copy and shape. Usage: kestrin-make-template FOLDER
#include "exchange/template_default.h"
#include "model/school_model.h"

#include <iostream>

namespace {

// Says every message on stderr: a build step has no one to ask.
class StderrPrompter final : public kestrin::Prompter {
public:
    void inform(const std::string& text, const std::string&) override { std::cerr << text << "\n"; }
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    bool askOkCancel(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> askText(const std::string&) override { return std::nullopt; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "用法：kestrin-make-template 文件夹\n";
        return 2;
    }
    StderrPrompter prompter;
    const kestrin::SchoolInfo calendar;
    return kestrin::spreadsheet::CreateDefaultTemplate(calendar, argv[1], prompter).empty() ? 1 : 0;
}
