// The distinct cell formats of one workbook. Entry 0 is the workbook's
// default format; equal formats share one entry.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "workbook/cell_format.h"

namespace kestrin::spreadsheet {

using FormatId = std::uint32_t;
inline constexpr FormatId kDefaultFormat = 0;

class FormatTable {
public:
    FormatTable();

    FormatId add(const CellFormat& format);
    // An unknown id reads as the default format.
    const CellFormat& at(FormatId id) const;
    std::size_t size() const { return formats_.size(); }
    // Replaces the default format (a loaded file brings its own).
    void setDefault(const CellFormat& format);

private:
    std::vector<CellFormat> formats_;
    std::map<CellFormat, FormatId> index_;
};

}  // namespace kestrin::spreadsheet
