// The sheets of the data workbook: their names and header rows, shared by
// the export and the import, and the small cell readers both sides use.
#pragma once

#include "workbook/sheet.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kestrin::data_workbook {

inline constexpr std::string_view kSchoolSheet = "学校信息";
inline constexpr std::string_view kGradeSheet = "年级";
inline constexpr std::string_view kDayPeriodSheet = "课时";
inline constexpr std::string_view kCourseSheet = "课程";
inline constexpr std::string_view kEveningSheet = "晚课时";
inline constexpr std::string_view kEarlySheet = "早课时";
inline constexpr std::string_view kTeacherSheet = "教师";
inline constexpr std::string_view kAssignmentSheet = "教师任课";
inline constexpr std::string_view kExclusionSheet = "互斥";
inline constexpr std::string_view kTeacherBlockSheet = "教师课表约束";
inline constexpr std::string_view kClassBlockSheet = "班级课表约束";
inline constexpr std::string_view kConsecutiveSheet = "连堂";
inline constexpr std::string_view kMergedSheet = "合班";
inline constexpr std::string_view kFeatureSheet = "课程特征";
inline constexpr std::string_view kDayTextSheet = "课时分布";
inline constexpr std::string_view kFixedSheet = "手工预排";
inline constexpr std::string_view kRoomSheet = "公共教室";
inline constexpr std::string_view kRenameSheet = "班级";
inline constexpr std::string_view kClassMasterSheet = "班级总表";
inline constexpr std::string_view kTeacherMasterSheet = "教师总表";
inline constexpr std::string_view kPendingSheet = "待排课";

inline constexpr std::string_view kLockedText = "已锁定";
inline constexpr std::string_view kBlockedText = "不排";

// Placement flags of "课程特征": 不排 -1, 最差 0, 一般 1, 适合 2.
std::string_view FeatureFlagText(int value);
// Any text but the four flags reads as 最差 (0).
int FeatureFlagValue(std::string_view text);

// Writes the header texts into row 0 from `firstColumn` on.
void WriteHeaders(spreadsheet::Sheet& sheet, std::initializer_list<std::string_view> headers, int firstColumn = 0);
// The row of empty texts that closes a list-like sheet.
void WriteClosingRow(spreadsheet::Sheet& sheet, int row, int columns);

// Writes a list-like sheet: the header row, then one row per append (empty
// texts are left out), and at the end the row of empty texts that closes it.
class ListWriter {
public:
    // A text or a number.
    struct Value {
        Value(std::string_view t) : text(t) {}
        Value(const std::string& t) : text(t) {}
        Value(const char* t) : text(t) {}
        Value(double n) : number(n), isNumber(true) {}
        Value(int n) : number(n), isNumber(true) {}
        std::string_view text;
        double number = 0;
        bool isNumber = false;
    };
    ListWriter(spreadsheet::Sheet& sheet, std::initializer_list<std::string_view> headers);
    ~ListWriter() { WriteClosingRow(sheet_, row_, width_); }
    ListWriter(const ListWriter&) = delete;
    ListWriter& operator=(const ListWriter&) = delete;

    void append(std::initializer_list<Value> values);

private:
    spreadsheet::Sheet& sheet_;
    int width_;
    int row_ = 1;
};

// A cell's number truncated to an integer (a text that spells a number
// counts; anything else, and values beyond any count, read as 0).
int CellInt(const spreadsheet::Sheet& sheet, int row, int column);
// Hours keep one decimal, cut rather than rounded; a value beyond any
// count stays beyond it (and NaN reads as -1), so that range checks refuse it.
float CellHours(const spreadsheet::Sheet& sheet, int row, int column);
// The one normal form of a name on every sheet: half- and full-width
// blanks, tabs, line breaks and other control characters removed,
// full-width brackets turned into "(" ")". Names that differ only in these
// are one name; lesson texts ("teacher:course") take the same form.
std::string NameKey(std::string_view text);
// A name read from a cell, in its normal form.
std::string CellName(const spreadsheet::Sheet& sheet, int row, int column);
// Full-width brackets "（" "）" become "(" ")".
std::string NormaliseBrackets(std::string text);
// Every bracket, half- or full-width, removed.
std::string StripBrackets(std::string text);
// Removes every occurrence of `what` from `text`.
std::string RemoveAll(std::string text, std::string_view what);

}  // namespace kestrin::data_workbook
