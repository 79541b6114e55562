/*
 * Deduplicates cell formats. An ordered map finds an equal format's id, the vector holds the
 * formats by id, and entry 0 is the default, which setDefault replaces in place.
 */
#include "workbook/format_table.h"

namespace kestrin::spreadsheet {

FormatTable::FormatTable() {
    formats_.emplace_back();
    index_.emplace(formats_.front(), kDefaultFormat);
}

FormatId FormatTable::add(const CellFormat& format) {
    const auto [it, inserted] = index_.emplace(format, static_cast<FormatId>(formats_.size()));
    if (inserted) formats_.push_back(format);
    return it->second;
}

const CellFormat& FormatTable::at(FormatId id) const { return id < formats_.size() ? formats_[id] : formats_.front(); }

void FormatTable::setDefault(const CellFormat& format) {
    auto it = index_.find(formats_.front());
    // The old default's key may map to another id when an earlier setDefault reused an existing
    // format, so only id 0's own key is dropped; try_emplace below likewise keeps an existing id.
    if (it != index_.end() && it->second == kDefaultFormat) index_.erase(it);
    formats_.front() = format;
    index_.try_emplace(format, kDefaultFormat);
}

}  // namespace kestrin::spreadsheet
