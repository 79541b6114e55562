// What `kestrin-cli sheet` shows of a workbook: every sheet's cells, merged
// blocks, widths, heights, hidden rows and columns and the formats of the
// formatted cells, as text for a person or as JSON for test tools.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "workbook/workbook.h"

namespace kestrin::spreadsheet {

// {"reader": "kestrin", "file": ..., "sheets": [{"name", "cells": {"A1": text or number},
//  "merges", "col_widths", "row_heights", "hidden_cols", "hidden_rows", "last_row",
//  "last_col", "default_col_width", "styles"}]}; rows count from 1 there.
nlohmann::json describeWorkbook(const Workbook& workbook, std::string_view fileName);
std::string summarizeWorkbook(const Workbook& workbook);

}  // namespace kestrin::spreadsheet
