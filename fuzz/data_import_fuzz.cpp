// The data workbook import behind the codecs: any sheets and cells (given as
// the lines of workbook_text.h) are read into a school or refused with a
// message, and the school read is whole: it can be written as a project and
// read back.
#include "workbook_text.h"

#include "exchange/data_workbook.h"
#include "persist/project_archive.h"
#include "rules/silent_prompter.h"
#include "worker/progress.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

class NoProgress final : public kestrin::ProgressSink {
public:
    void post(int, std::optional<std::string>) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrin;
    const spreadsheet::Workbook book =
        fuzz::WorkbookFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    SchoolModel school;
    SilentPrompter prompter(true);
    NoProgress progress;
    ReadDataWorkbook(school, book, prompter, progress);
    SchoolModel reread;
    StoredSettings stored;
    const std::string bytes = EncodeProject(school);
    if (!school.grades.empty() && !ReadProjectBytes(reread, bytes, true, stored)) __builtin_trap();
    return 0;
}
