// The project file reader and the open flow after it: any bytes give a
// school or a reason, with and without the class-rename section an old file
// name leaves out.
#include "editing/open_project.h"
#include "persist/project_archive.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const bool withRenames : {true, false}) {
        kestrin::SchoolModel model;
        const kestrin::ArchiveResult read = kestrin::DecodeProject(model, bytes, withRenames);
        // What was read must be writable again.
        if (read) (void)kestrin::EncodeProject(model);
    }
    return 0;
}
