// The .xls reader (KESTRIN_FUZZ_XLS) or the .xlsx reader: any bytes give a
// workbook or a WorkbookError, and what was read can be described as JSON
// (as `kestrin-cli sheet --json` does) and written again.
#include "workbook/codecs.h"
#include "workbook/workbook_error.h"
#include "workbook/workbook_report.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrin::spreadsheet;
    const std::span<const std::uint8_t> bytes(data, size);
    try {
#ifdef KESTRIN_FUZZ_XLS
        const Workbook book = decodeXls(bytes);
#else
        const Workbook book = decodeXlsx(bytes);
#endif
        (void)describeWorkbook(book, "fuzz").dump();
        (void)encodeXls(book);
        (void)encodeXlsx(book);
    } catch (const WorkbookError&) {
        // a damaged file: refused with a reason
    }
    return 0;
}
