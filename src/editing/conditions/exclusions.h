// The teacher exclusion page: pairs of teachers who must never teach at the
// same time. A pair is made by two additions from the teacher list: the
// first opens a row at the top of the pair list, the second completes it and
// writes both teachers' `excludedTeacher`. Removing a row frees both.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

inline constexpr const char* kExclusionNoTeacher = "请选择要设置排斥的教师";
inline constexpr const char* kExclusionUnknownTeacher = "该教师不存在，请核查";
inline constexpr const char* kExclusionCaption = "教师：%s周课时数：%d";
inline constexpr const char* kExclusionExists =
    "教师%s和教师%s已经存在互斥数据，不能再添加互斥数据，需要添加请先解除该教师的互斥数据";
inline constexpr const char* kExclusionSameTeacher = "相同教师不能设置互斥，请检查！";
inline constexpr const char* kExclusionTooManyLessons =
    "教师%s和教师%s的周课时数之和大于学校周课时数，不能设置互斥，请核查！";
inline constexpr const char* kExclusionNoRow = "请在右侧互斥列表中选择一列进行删除";
inline constexpr const char* kExclusionRemovedUnknown = "要移出排斥条件的教师不存在，请核查";

struct ExclusionRow {
    std::string teacher1;  // "教师1"
    std::string teacher2;  // "教师2"; empty while the row waits for its partner
    bool operator==(const ExclusionRow&) const = default;
};

class ExclusionSession {
public:
    ExclusionSession(SchoolModel& model, Prompter& prompter);

    // Reads the pairs of the model afresh; an open row is dropped.
    void reload();
    // "教师名单": the teachers in no row of the pair list.
    const std::vector<std::string>& freeTeachers() const { return free_; }
    // The pair list, top to bottom.
    const std::vector<ExclusionRow>& rows() const { return rows_; }
    // The page caption: the last added teacher and the week's lessons.
    const std::string& caption() const { return caption_; }
    bool hasOpenRow() const { return open_; }

    // Adds the teacher selected on the left ("" when none is). True when a
    // list changed.
    bool add(std::string_view selected);
    // Removes the pair of the selected row (-1 when none is).
    bool remove(int row);

private:
    bool openRow(const std::string& name);
    bool completeRow(Teacher& second);
    void freeTeacher(const std::string& name);

    SchoolModel& m_;
    Prompter& prompter_;
    std::vector<std::string> free_;
    std::vector<ExclusionRow> rows_;
    std::string caption_;
    bool open_ = false;
};

// The teacher's lessons in a week (weekly, early and evening hours of every
// class course the teacher gives), as the lesson statistics count them.
int TeacherWeekLessons(const SchoolModel& m, std::string_view teacher);

}  // namespace kestrin
