// The teacher-maximum window: the most lessons of a teacher on each day and
// at each period, edited for every ticked teacher at once, the default
// maxima laid again for all teachers ("重置"), and the check on closing that
// every teacher can still give the lessons of the teaching load.
#pragma once

#include "common/prompter.h"
#include "editing/rule_dialogs/check_list.h"
#include "editing/rule_dialogs/maxima_lists.h"
#include "model/school_model.h"

#include <optional>
#include <string>

namespace kestrin {

inline constexpr const char* kTeacherMaximaCaption =
    "教师最大课时设置，系统自动生成，无特殊情况无需更改(点击最大节数下面的单元格数字即可修改)";
inline constexpr const char* kTeacherMaximaTitle = "教师：%s在每天和每节课上安排的最大节数";
inline constexpr const char* kTeacherDaysTooFew =
    "教师：%s每天最大的排课数量之和:%d小于教师的课时量:%d，将导致无法完成排课任务，请返回修改";
inline constexpr const char* kTeacherPeriodsTooFew =
    "教师：%s每节课最大的排课数量之和:%d小于教师的课时量:%d，将导致无法完成排课任务，请返回修改";

// The first teacher, in list order, whose daily or per-period maxima add up
// to less than the teaching load (weekly, early and evening hours): the
// message saying so.
std::optional<std::string> TeacherMaximaShortfall(const SchoolModel& m);

class TeacherMaximaSession {
public:
    TeacherMaximaSession(SchoolModel& model, Prompter& prompter);

    // Teacher and "课时量" (the whole hours of the teaching load).
    const CheckList& teachers() const { return teachers_; }
    MaximaLists& lists() { return lists_; }
    const MaximaLists& lists() const { return lists_; }
    std::string title() const;
    std::vector<std::string> values(MaxKind kind) const;

    void clickTeacher(int row);
    void clickHeader();
    bool choose(MaxKind kind, int value);
    // "重置": the default maxima of every teacher, ticked or not.
    void reset();
    bool mayClose();

private:
    const Teacher* shownTeacher() const { return m_.FindTeacher(shown_); }

    SchoolModel& m_;
    Prompter& prompter_;
    CheckList teachers_;
    MaximaLists lists_;
    std::string shown_;
};

}  // namespace kestrin
