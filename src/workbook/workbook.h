// A workbook in memory: its sheets in order and its table of cell formats.
// Load and save it with the functions of workbook_io.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/format_table.h"
#include "workbook/sheet.h"

namespace kestrin::spreadsheet {

enum class FileFormat : std::uint8_t { Xls, Xlsx };

// Workbook-wide parts kept as a loaded file carried them.
struct WorkbookExtras {
    std::vector<std::uint32_t> xlsPalette;  // 56 colours (0xRRGGBB) when the file changed the palette
    std::string xlsxTheme;                  // the theme part, verbatim
    bool date1904 = false;
};

class Workbook {
public:
    explicit Workbook(FileFormat format = FileFormat::Xls);
    Workbook(Workbook&&) noexcept;
    Workbook& operator=(Workbook&&) noexcept;
    ~Workbook();

    // The format the workbook was created for or loaded from; saving without
    // naming a format uses it.
    FileFormat format() const { return format_; }
    void setFormat(FileFormat format) { format_ = format; }

    int sheetCount() const { return static_cast<int>(sheets_.size()); }
    Sheet* sheet(int index);
    const Sheet* sheet(int index) const;
    // The first sheet with exactly this name, in index order.
    Sheet* findSheet(std::string_view name);
    const Sheet* findSheet(std::string_view name) const;
    int sheetIndex(const Sheet& sheet) const;  // -1 when not ours

    // A new empty sheet at the end (or before `index`). Refused (null) when
    // the name is not a valid sheet name or another sheet has it already.
    Sheet* addSheet(std::string_view name);
    Sheet* insertSheet(int index, std::string_view name);
    // A copy of any sheet, of this or another workbook, added at the end.
    Sheet* copySheet(const Sheet& source, std::string_view name);
    bool removeSheet(int index);
    bool renameSheet(int index, std::string_view name);

    FormatId addFormat(const CellFormat& format) { return formats_->add(format); }
    const CellFormat& format(FormatId id) const { return formats_->at(id); }
    const FormatTable& formats() const { return *formats_; }
    // The format of cells nobody formatted; a loaded file brings its own.
    const CellFormat& defaultFormat() const { return formats_->at(kDefaultFormat); }
    void setDefaultFormat(const CellFormat& format) { formats_->setDefault(format); }

    WorkbookExtras& extras() { return extras_; }
    const WorkbookExtras& extras() const { return extras_; }

private:
    bool nameTaken(std::string_view name, const Sheet* except) const;

    FileFormat format_;
    std::unique_ptr<FormatTable> formats_;
    std::vector<std::unique_ptr<Sheet>> sheets_;
    WorkbookExtras extras_;
};

// 1..31 characters, none of : \ / ? * [ ], not starting or ending with '.
bool validSheetName(std::string_view name);

}  // namespace kestrin::spreadsheet
