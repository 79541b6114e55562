// The synchronised-course dialog: rows of up to five class/course pairs whose
// lessons are given at the same slots. The rows are edited in the dialog and
// replace the model's table only when "保存" finds every row sound.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

inline constexpr const char* kSyncNoRowToAdd = "请在同步列表中选择一行后在添加";
inline constexpr const char* kSyncRowFull = "该行已满，请选择另外一行添加";
inline constexpr const char* kSyncTooManyRows = "最多支持128组课程同步数据，请修改后再继续";
inline constexpr const char* kSyncNoRowToRemove = "请选择一行要删除的同步数据";
inline constexpr const char* kSyncMissingClass =
    "同步列表中第%d行第%d列为空(有课程但是没有所匹配的班级)，请填写完表格后再继续！";
inline constexpr const char* kSyncMissingCourse =
    "同步列表中第%d行第%d列为空(有班级但是没有所匹配的课程)，请填写完表格后再继续！";
inline constexpr const char* kSyncNoHours = "同步列表中第%d行第%d列课程：%s周课时为0，请填写完表格后再继续！";
inline constexpr const char* kSyncHalfHour =
    "同步列表中第%d行第%d列课程：%s周课时为0.5，课程同步不支持单双周排课，请填写完表格后再继续！";
inline constexpr const char* kSyncNoTeacher =
    "同步列表中第%d行第%d列课程：%s没有安排任课教师，课程同步不支无任课教师排课，请填写完表格后再继续！";
inline constexpr const char* kSyncUnequalHours =
    "同步列表中第%d行课程周课时不完全相同，不能完成课程同步，请修改周课时相同后再继续！";
inline constexpr const char* kSyncSameTeacher =
    "同步列表中第%d行课程中有相同的任课教师，不能完成课程同步，请修改后再继续！";
inline constexpr const char* kSyncNoSuchCourse = "同步列表中第%d行第%d列班级：%s没有课程：%s，请修改后再继续！";
inline constexpr const char* kSyncSaved = "已成功保存%d条同步数据";
inline constexpr const char* kSyncUnsaved = "课程同步列表有修改尚未保存，关闭前要保存吗？";

inline constexpr int kSyncPairs = 5;

struct SyncPair {
    std::string className;
    std::string course;
    bool empty() const { return className.empty() && course.empty(); }
    bool operator==(const SyncPair&) const = default;
};
using SyncRow = std::array<SyncPair, kSyncPairs>;

// The table's column headers: "序号", then "班级一", "课程一" … "班级五", "课程五".
std::vector<std::string> SyncColumnHeaders();

class SyncCourseSession {
public:
    SyncCourseSession(SchoolModel& model, Prompter& prompter);

    // Reads the model's rows afresh; unsaved edits are dropped.
    void reload();
    const std::vector<SyncRow>& rows() const { return rows_; }

    // A new empty row at the end.
    bool addRow();
    // The class and course into the next free pair of the row (-1: none selected).
    bool addPair(int row, std::string_view className, std::string_view course);
    bool removeRow(int row);
    // A cell typed or emptied in the table: the pair's class and course as they now read.
    void setPair(int row, int pair, SyncPair value);
    // Checks every row and, when all pass, writes them to the model.
    bool save();
    // Whether the rows (empty ones aside) differ from the project's.
    bool unsaved() const;
    // Closing the dialog: unsaved rows are saved or dropped as the officer
    // answers; false keeps the dialog open (cancelled, or a row refused).
    bool close();

private:
    bool checkRow(int number, const SyncRow& row);

    SchoolModel& m_;
    Prompter& prompter_;
    std::vector<SyncRow> rows_;
};

}  // namespace kestrin
