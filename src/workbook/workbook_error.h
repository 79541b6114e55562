// The reason a workbook could not be read or written. The codecs throw it;
// the load and save functions turn it into a message for the user.
#pragma once

#include <stdexcept>
#include <string>

namespace kestrin::spreadsheet {

class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace kestrin::spreadsheet
