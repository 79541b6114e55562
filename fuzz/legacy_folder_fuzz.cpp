// The old data folder reader and the open flow after it: the input is cut
// into the folder's files (folder_input.h), written to a folder of this
// process and opened.
#include "editing/open_project.h"
#include "folder_input.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path workFolder() {
    static const std::filesystem::path folder = [] {
        const auto f = std::filesystem::temp_directory_path() / ("kestrin-fuzz-legacy-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrin;
    const std::filesystem::path folder = workFolder();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (const char* name : fuzz::kFolderFiles) {
        const std::filesystem::path file = folder / name;
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (rest.empty()) continue;
        const auto end = rest.find(fuzz::kFileSeparator);
        const std::string_view piece = rest.substr(0, end);
        std::ofstream(file, std::ios::binary).write(piece.data(), static_cast<std::streamsize>(piece.size()));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + fuzz::kFileSeparator.size());
    }
    SchoolModel model;
    // Any folder opens or is refused with its reason; neither may crash.
    [[maybe_unused]] const Result opened = OpenLegacyFolder(model, folder);
    return 0;
}
