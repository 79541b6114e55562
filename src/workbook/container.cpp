/*
 * Uses the GNOME structured-file library to read one stream from an in-memory compound document,
 * to write a compound document holding a single stream, and to read and write zip packages, all in
 * memory. Every read runs through withGsfMessages, which while it lasts collects the library's
 * GLib log output and printerr lines for the current thread and adds them to the reason of any
 * WorkbookError that ends the read. Parts are copied out in 64 KiB chunks and refused when their
 * stated size exceeds the caller's limit. ZipWriter keeps each folder it creates open in a map
 * until finish closes them, children before parents; finish must come last, after every add.
 */
#include "workbook/container.h"

#include <gsf/gsf.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "workbook/workbook_error.h"

namespace kestrin::spreadsheet {
namespace {

// Lets GsfPtr own a GObject reference and drop it with g_object_unref; null pointers are passed
// over.
struct Unref {
    void operator()(gpointer object) const {
        if (object) g_object_unref(object);
    }
};
template <class T>
using GsfPtr = std::unique_ptr<T, Unref>;

struct ErrorFree {
    void operator()(GError* e) const { g_error_free(e); }
};

GsfPtr<GsfInput> memoryInput(std::span<const std::uint8_t> file) {
    // FALSE leaves the bytes with the caller, so the file's bytes must outlive the input and
    // everything opened on it.
    return GsfPtr<GsfInput>(gsf_input_memory_new(file.data(), static_cast<gsf_off_t>(file.size()), FALSE));
}

// Reads a whole part in chunks, so that a part claiming more than it holds
// cannot make us reserve what is not there.
std::string readAll(GsfInput* input, std::size_t limit) {
    const gsf_off_t size = gsf_input_size(input);
    // A negative size or one over the limit is refused before any memory is taken.
    if (size < 0 || static_cast<std::uint64_t>(size) > limit) {
        throw WorkbookError("文件中的一个部分大于文件本身所能容纳的大小");
    }
    std::string out;
    std::size_t left = static_cast<std::size_t>(size);
    constexpr std::size_t kChunk = 1 << 16;
    while (left > 0) {
        const std::size_t n = std::min(left, kChunk);
        const std::size_t at = out.size();
        // The string grows one chunk at a time, so a part that stops early fails after at most one
        // extra chunk.
        out.resize(at + n);
        if (!gsf_input_read(input, n, reinterpret_cast<guint8*>(out.data() + at))) {
            throw WorkbookError("文件中的一个部分无法完整读出");
        }
        left -= n;
    }
    return out;
}

std::vector<std::uint8_t> takeBytes(GsfOutput* memory) {
    const gsf_off_t size = gsf_output_size(memory);
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
    // An empty output is treated as a failure, as is a missing buffer.
    if (size <= 0 || !bytes) throw WorkbookError("无法生成文件内容");
    return {bytes, bytes + size};
}

// The header's counts must fit the file before the container library sizes
// its tables by them.
void checkCompoundHeader(std::span<const std::uint8_t> file) {
    // 512 bytes is the size of the fixed header the fields below are read from.
    if (file.size() < 512) throw WorkbookError("复合文档不完整");
    auto u16 = [&](std::size_t at) { return static_cast<std::uint32_t>(file[at] | (file[at + 1] << 8)); };
    auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
    const std::uint32_t shift = u16(30);
    // The sector size is 1 << shift, so 512 or 4096 bytes; the mini-sector shift must be 6.
    if ((shift != 9 && shift != 12) || u16(32) != 6) throw WorkbookError("复合文档的扇区大小无效");
    // The number of whole sectors the file holds; with 512-byte sectors a 10240-byte file has 20.
    const std::size_t sectors = file.size() >> shift;
    // Each of the three counts at offsets 44, 64 and 72 may be at most that number.
    if (u32(44) > sectors || u32(64) > sectors || u32(72) > sectors) {
        throw WorkbookError("复合文档的分配表大于文件本身");
    }
}

// The container library reports the damage it meets as GLib warnings and
// criticals and as printed lines, which would go to stderr raw. While one of
// our reads runs on a thread they are kept, and a read that fails gives them
// as part of its reason; outside our reads GLib's own output is unchanged.
thread_local std::string* gsfMessages = nullptr;

void keepGsfMessage(std::string_view message) {
    // Once over 1000 bytes nothing more is kept, so the total may exceed that by at most one
    // message.
    if (gsfMessages->size() > 1000) return;  // a damaged file may say the same thing many times
    // Newlines are stripped from both ends until the message starts and ends with text.
    while (!message.empty() && (message.back() == '\n' || message.front() == '\n'))
        message = message.back() == '\n' ? message.substr(0, message.size() - 1) : message.substr(1);
    if (message.empty()) return;
    *gsfMessages += gsfMessages->empty() ? "" : "；";
    *gsfMessages += message;
}

GLogWriterOutput writeGsfLog(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
    // On threads not inside one of our reads, or outside a read, the message goes to GLib's
    // default writer.
    if (!gsfMessages) return g_log_writer_default(level, fields, count, data);
    for (gsize i = 0; i < count; ++i)
        if (std::string_view(fields[i].key) == "MESSAGE" && fields[i].value)
            keepGsfMessage(fields[i].length < 0 ? std::string_view(static_cast<const char*>(fields[i].value))
                                                : std::string_view(static_cast<const char*>(fields[i].value),
                                                                   static_cast<std::size_t>(fields[i].length)));
    // Reported as handled, so GLib prints nothing more for a message that was kept.
    return G_LOG_WRITER_HANDLED;
}

void printGsfLine(const gchar* text) {
    if (gsfMessages)
        keepGsfMessage(text ? text : "");
    else
        std::fputs(text ? text : "", stderr);
}

void routeGsfMessages() {
    static std::once_flag once;
    // The handlers are process-wide, so they are installed once, on the first read from any
    // thread.
    std::call_once(once, [] {
        g_log_set_writer_func(writeGsfLog, nullptr, nullptr);
        g_set_printerr_handler(printGsfLine);
    });
}

// Runs a read of the container library with its messages routed as above.
template <class F>
auto withGsfMessages(F&& read) {
    routeGsfMessages();
    std::string messages;
    // The previous target is saved and put back by Restore, even on throw, so a nested read cannot
    // leave the pointer at a string that no longer exists.
    std::string* outer = gsfMessages;
    gsfMessages = &messages;
    struct Restore {
        std::string* outer;
        ~Restore() { gsfMessages = outer; }
    } restore{outer};
    try {
        return read();
    } catch (const WorkbookError& e) {
        // Without collected messages the original error is rethrown unchanged; exceptions other
        // than WorkbookError pass through untouched.
        if (messages.empty()) throw;
        // The reason becomes "reason（message；message）".
        throw WorkbookError(std::string(e.what()) + "（" + messages + "）");
    }
}

// Declared here so readCompoundStream above can wrap it before its definition.
std::optional<std::vector<std::uint8_t>> readCompoundStreamQuietly(std::span<const std::uint8_t> file,
                                                                   std::string_view name, std::size_t limit);

}  // namespace

std::optional<std::vector<std::uint8_t>> readCompoundStream(std::span<const std::uint8_t> file, std::string_view name,
                                                            std::size_t limit) {
    return withGsfMessages([&] { return readCompoundStreamQuietly(file, name, limit); });
}

namespace {
std::optional<std::vector<std::uint8_t>> readCompoundStreamQuietly(std::span<const std::uint8_t> file,
                                                                   std::string_view name, std::size_t limit) {
    // The header is checked before the library sees the file, so bad counts fail here with a clear
    // reason.
    checkCompoundHeader(file);
    auto input = memoryInput(file);
    GError* raw = nullptr;
    GsfPtr<GsfInfile> ole(gsf_infile_msole_new(input.get(), &raw));
    // The error is freed when the scope ends whether or not the open succeeded; its text is not
    // used.
    std::unique_ptr<GError, ErrorFree> error(raw);
    if (!ole) throw WorkbookError("复合文档结构已损坏");
    GsfPtr<GsfInput> stream(gsf_infile_child_by_name(ole.get(), std::string(name).c_str()));
    // A file without the named stream gives no value rather than an error.
    if (!stream) return std::nullopt;
    std::string bytes = readAll(stream.get(), limit);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}
}  // namespace

std::vector<std::uint8_t> writeCompoundFile(std::string_view streamName, std::span<const std::uint8_t> data) {
    GsfPtr<GsfOutput> memory(gsf_output_memory_new());
    {
        GsfPtr<GsfOutfile> ole(gsf_outfile_msole_new(memory.get()));
        if (!ole) throw WorkbookError("无法创建复合文档");
        GsfPtr<GsfOutput> stream(gsf_outfile_new_child(ole.get(), std::string(streamName).c_str(), FALSE));
        if (!stream || !gsf_output_write(stream.get(), data.size(), data.data()) || !gsf_output_close(stream.get())) {
            throw WorkbookError("无法写入复合文档");
        }
        // Closing the compound file is what writes its tables; a failure here means the bytes are
        // incomplete.
        if (!gsf_output_close(GSF_OUTPUT(ole.get()))) throw WorkbookError("无法写入复合文档");
    }
    return takeBytes(memory.get());
}

struct ZipReader::Impl {
    GsfPtr<GsfInput> input;
    GsfPtr<GsfInfile> zip;
    std::size_t limit = 0;
};

// The input stays in Impl beside the zip, so the file's bytes must outlive the ZipReader.
ZipReader::ZipReader(std::span<const std::uint8_t> file, std::size_t partLimit) : impl_(std::make_unique<Impl>()) {
    impl_->input = memoryInput(file);
    impl_->limit = partLimit;
    withGsfMessages([&] {
        GError* raw = nullptr;
        impl_->zip.reset(gsf_infile_zip_new(impl_->input.get(), &raw));
        std::unique_ptr<GError, ErrorFree> error(raw);
        if (!impl_->zip) throw WorkbookError("压缩包结构已损坏");
    });
}

ZipReader::~ZipReader() = default;

std::optional<std::string> ZipReader::read(std::string_view path) {
    return withGsfMessages([&] { return readQuietly(path); });
}

std::optional<std::string> ZipReader::readQuietly(std::string_view path) {
    std::vector<std::string> names;
    // The path is split at slashes with empty pieces dropped, so "xl//sheet1.xml" and
    // "/xl/sheet1.xml" both look for xl then sheet1.xml.
    for (std::size_t start = 0; start <= path.size();) {
        const auto slash = path.find('/', start);
        const auto end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start) names.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    // An empty path or one made only of slashes names no part.
    if (names.empty()) return std::nullopt;
    std::vector<const char*> raw;
    for (const auto& n : names) raw.push_back(n.c_str());
    raw.push_back(nullptr);
    GsfPtr<GsfInput> part(gsf_infile_child_by_aname(impl_->zip.get(), raw.data()));
    // A folder has a child count of zero or more, so asking for a folder gives no value instead of
    // its bytes.
    if (!part || (GSF_IS_INFILE(part.get()) && gsf_infile_num_children(GSF_INFILE(part.get())) >= 0)) {
        return std::nullopt;
    }
    return readAll(part.get(), impl_->limit);
}

struct ZipWriter::Impl {
    GsfPtr<GsfOutput> memory;
    GsfPtr<GsfOutfile> zip;
    // Folders stay open until the package is finished.
    std::map<std::string, GsfPtr<GsfOutfile>> folders;
};

ZipWriter::ZipWriter() : impl_(std::make_unique<Impl>()) {
    impl_->memory.reset(gsf_output_memory_new());
    GError* raw = nullptr;
    impl_->zip.reset(gsf_outfile_zip_new(impl_->memory.get(), &raw));
    std::unique_ptr<GError, ErrorFree> error(raw);
    if (!impl_->zip) throw WorkbookError("无法创建压缩包");
}

ZipWriter::~ZipWriter() {
    // Children hold references to their parents; release folders deepest first.
    while (!impl_->folders.empty()) impl_->folders.erase(std::prev(impl_->folders.end()));
}

void ZipWriter::add(std::string_view path, std::string_view data) {
    GsfOutfile* parent = impl_->zip.get();
    std::string folder;
    std::size_t start = 0;
    // Each slash ends one folder name, and a folder already made for an earlier part is reused
    // rather than created twice.
    for (auto slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', start)) {
        const std::string name(path.substr(start, slash - start));
        folder += name + "/";
        auto it = impl_->folders.find(folder);
        if (it == impl_->folders.end()) {
            GsfPtr<GsfOutfile> dir(GSF_OUTFILE(gsf_outfile_new_child(parent, name.c_str(), TRUE)));
            if (!dir) throw WorkbookError("无法写入压缩包");
            it = impl_->folders.emplace(folder, std::move(dir)).first;
        }
        parent = it->second.get();
        start = slash + 1;
    }
    // The text after the last slash is the part's own name, written deflated into the innermost
    // folder.
    const std::string name(path.substr(start));
    GsfPtr<GsfOutput> part(
        gsf_outfile_new_child_full(parent, name.c_str(), FALSE, "compression-level", GSF_ZIP_DEFLATED, nullptr));
    if (!part || !gsf_output_write(part.get(), data.size(), reinterpret_cast<const guint8*>(data.data())) ||
        !gsf_output_close(part.get())) {
        throw WorkbookError("无法写入压缩包");
    }
}

std::vector<std::uint8_t> ZipWriter::finish() {
    // Reverse map order closes children before the folders that hold them, then the package
    // itself.
    for (auto it = impl_->folders.rbegin(); it != impl_->folders.rend(); ++it) {
        gsf_output_close(GSF_OUTPUT(it->second.get()));
    }
    if (!gsf_output_close(GSF_OUTPUT(impl_->zip.get()))) throw WorkbookError("无法写入压缩包");
    return takeBytes(impl_->memory.get());
}

}  // namespace kestrin::spreadsheet
