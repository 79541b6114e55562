// The texts of the data-entry wizard: its caption, step titles, summaries,
// refusals and questions. Texts with %s and %d are filled with Format().
#pragma once

namespace kestrin::entry_text {

// Window caption; it tells the user that holding CTRL or SHIFT selects several rows to change or
// delete together.
inline constexpr const char* kCaption = "录入数据向导(按住CTRL键或者SHIFT键可以实现同时选择多行数据进行修改或者删除)";
inline constexpr const char* kPrevious = "上一步";
inline constexpr const char* kNext = "下一步";
inline constexpr const char* kFinish = "  完成";
inline constexpr const char* kDeleteTitle = "删除提醒";
// Asked after the delete question when the removal takes conditions or lessons with it.
inline constexpr const char* kRemovalLossQuestion = "%s，是否继续？";
// Filled in order with the grade name, the old class count, the new class count and the names of
// the classes that will be removed.
inline constexpr const char* kClassCountLowered = "年级：%s的班级数将从%d个减为%d个，将删除班级：%s";

// School and grades.
inline constexpr const char* kSchoolSummary = "每星期上%d天，每天上%d节课，共%d个年级，%d个班级";
// CheckGradeName fails with this when the name holds an ASCII "(" or a full-width "（".
inline constexpr const char* kGradeBracket = "年级名称中不能包含有括号，否则系统无法识别，请核查";
// CheckGradeName fails with this when the name holds "班".
inline constexpr const char* kGradeBan = "年级名称中不能包含【班】字，否则系统无法识别，请核查";
inline constexpr const char* kGradeExists = "要添加的年级名称已经存在，不嫩重复添加，请修改年级名称后再继续";
inline constexpr const char* kGradeNoSelection = "请至少选择一个要删除的年级才能删除";
// The %s is the selected grade names; JoinNames joins such lists with ";".
inline constexpr const char* kGradeDeleteQuestion = "您即将删除如下选中的年级：%s,删除后将无法恢复，是否继续删除？";
inline constexpr const char* kClassHasLessons =
    "班级：%s有课，不能删除该班级，需要删除请点课表编排----清空课表后在继续";
inline constexpr const char* kGradeModifyNoSelection = "请至少选择一个要修改的年级才能修改";
inline constexpr const char* kGradeUnchanged = "请修改年级名称或者班级数后再点击修改按钮";
inline constexpr const char* kGradeRenameMany =
    "同时修改多个年级时只能修改班级数，年级名称不能相同，请逐个修改年级名称";
inline constexpr const char* kDaysZero = "目前最大上课天数为0，无法继续，请选择最大上课天数";
inline constexpr const char* kPeriodsZero = "目前上课节数为0，无法继续，请设置好上课节数后再继续";
inline constexpr const char* kPeriodsAbove14 = "目前上课节数大于14节，无法继续，请设置好上课节数后再继续";
// Filled with the class name, the weekday number and the period number of a lesson that falls
// outside the new daily schedule.
inline constexpr const char* kCalendarCutsLessons =
    "班级：%s在星期%d第%d节有课，该节次不在新的作息时间之内，需要缩减请点课表编排----清空课表后在继续";
// States the rule that periods per day must equal the morning, afternoon and evening periods added
// together.
inline constexpr const char* kInvariant = "每天的上课节数必须等于上午节数加下午节数加晚上节数，请修改";
inline constexpr const char* kNoGrade =
    "你还没有录入任何年级信息，这样将导致后续工作无法继续，请至少增加一个年级信息后继续";

// Courses.
inline constexpr const char* kCourseSummary = "课程信息采集：共%d门课程,其中主科%d门，副科%d门";
inline constexpr const char* kCourseEmpty = "课程名称为空，不可添加，请输入课程名称或者在左侧选择课程后再执行操作";
// Has no placeholder and ends with a colon; the odd/even help page address kept in
// EntryContext::oddEvenHelpAddress is the text that goes after it.
inline constexpr const char* kCourseOddEven = "课程名称不规范，假如想排单双周课请访问:";
inline constexpr const char* kCourseAddFailed = "课程：%s添加失败，也许课程名单中已经存在该门课程，不能重复添加";
inline constexpr const char* kCourseUnchanged = "请修改课程名称或者修改是否主科后再点击修改按钮";
inline constexpr const char* kCourseNameInUse = "课程名称已经存在，不能重复添加，请修改名称后再继续";
inline constexpr const char* kCourseModifyNoSelection = "请至少选择一行要修改的课程才能修改";
inline constexpr const char* kCourseNoSelection = "请至少选择一行要删除的课程才能删除";
inline constexpr const char* kCourseDeleteQuestion = "您即将删除如下选中的科目：%s,删除后将无法恢复，是否继续删除？";
// Filled with the course name first, then the class name.
inline constexpr const char* kCourseHasLessons =
    "课程：%s在班级：%s有课，不能删除该课程，需要删除请点课表编排----清空课表后在继续";
// Filled with the class name, then the course; EntryInGroups finds such a class and course pair in
// a merged or synchronised row.
inline constexpr const char* kCourseInGroups =
    "班级：%s-课程：%s在合班设置或者课程同步设置中使用，请先删除相应的设置后再继续";
inline constexpr const char* kCourseOddEvenRename =
    "课程：%s已经排课，单双周课程和普通课程之间不能相互改名，需要修改请点课表编排----清空课表后在继续";
inline constexpr const char* kNoCourse = "你没有添加任何课程信息，没有课程排课软件将无法排课，请修改";
inline constexpr const char* kNoMainCourse = "你录入的课程中没有设置主科，将导致课表中的前面2节排课失败，请核查";

// Teachers.
inline constexpr const char* kTeacherSummary = "教师名单：共%d个教师";
inline constexpr const char* kLocked = "已锁定";
inline constexpr const char* kTeacherAddFailed =
    "添加教师：%s失败，也许该教师已经存在，不能重复添加（所属教研组选择一个主要的即可）";
inline constexpr const char* kTeacherHasLessons =
    "教师：%s已经存在课表，不可删除，更换任课教师请点击下一步找到教师任课窗口执行更换操作";
inline constexpr const char* kTeacherHasPending =
    "教师：%s在班级：%s还有待排的课，不可删除，请先在班级课表中处理这些课后再继续";
inline constexpr const char* kTeacherNoSelection = "请至少选择一个要删除的教师才能删除";
inline constexpr const char* kTeacherModifyNoSelection = "请至少选择一个要修改的教师才能修改";
inline constexpr const char* kTeacherDeleteQuestion = "您即将删除如下选中的教师：%s,删除后将无法恢复，是否继续删除？";
inline constexpr const char* kTeacherNameInUse = "教师：%s已经存在，不能重复，请修改教师姓名后再继续";
inline constexpr const char* kTeacherUnchanged = "请修改教师姓名或者所在教研组后再点击修改按钮";
inline constexpr const char* kAccessCodesAllGiven = "每位教师都已有自己的查询码。要更换查询码，请先选中教师。";
inline constexpr const char* kAccessCodeColumn = "查询码";
inline constexpr const char* kTooFewTeachers = "教师总数小于班级总数，违背了排课原则，将导致排课失败，请修改";

// Weekly hours.
inline constexpr const char* kHoursStepTitle = "  4/5  课程周课时设置";
inline constexpr const char* kNoHours = "%s:没有安排任何课程的周课时，排课无法继续，请返回设置该年级的课程周课时";
// Filled with a leading name, the sum of weekly hours and the school's weekly lesson count; this
// is a refusal.
inline constexpr const char* kTotalAboveWeek =
    "%s:课程的周课时数之和:%d大于你学校一周的上课节数:%d，违背了排课原则，无法排课，请修改";
// The far-below texts are yes/no questions rather than refusals, asking whether to go back and
// change the hours.
inline constexpr const char* kTotalFarBelowWeek = "%s:课程的周课时数之和:%d远小于学校一周的上课节数:%d，是否返回修改？";
inline constexpr const char* kDayAbove =
    "%s:课程的周课时数之和:%d大于你学校一周的日课节数:%d，违背了排课原则，无法排课，请修改";
inline constexpr const char* kDayFarBelow = "%s:课程的周课时数之和:%d远小于学校一周的周课时节数:%d，是否返回修改？";
inline constexpr const char* kEarlyAbove =
    "%s:课程的早课时数之和:%d大于你学校一周的早课节数:%d，违背了排课原则，无法排课，请修改";
inline constexpr const char* kEarlyFarBelow = "%s:课程的早课时数之和:%d远小于学校一周的早课时节数:%d，是否返回修改？";
inline constexpr const char* kEveningAbove =
    "%s:课程的晚课时数之和:%d大于你学校一周的晚课节数:%d，违背了排课原则，无法排课，请修改";
inline constexpr const char* kEveningFarBelow = "%s:课程的晚课时数之和:%d远小于学校一周的晚课时节数:%d，是否返回修改？";
// The %d is the upper bound of valid hours and comes before %s, the text that was typed.
inline constexpr const char* kHoursNotNumber = "课时数必须是0到%d之间的数，“%s”不是有效的课时数";
// Filled with the class, the course, the current double-period count, the weekly hours as text and
// the count it is lowered to.
inline constexpr const char* kDoublePeriodsLowered =
    "班级：%s课程：%s的连堂次数%d超过周课时%s所能安排的次数，将减为%d次";
// The %d is the row number of the synchronisation table.
inline constexpr const char* kSyncHoursDiffer = "课程同步第%d行的课程周课时将不完全相同，该行无法完成课程同步";
inline constexpr const char* kHoursBelowPlaced =
    "班级：%s-课程：%s已经排了%d节课，课时数不能少于已排的课，需要减少请先在班级课表中移走多余的课";
inline constexpr const char* kEntryHasLessons =
    "班级：%s-课程：%s在课表、待排课或者固定课表中还有课，不能把课时全部设为0，需要取消请先清空这些课";
// Filled with the grid's row count, then its column count.
inline constexpr const char* kPasteOutside = "粘贴的内容超出了表格的范围（%d行%d列），粘贴没有进行";

// Teaching assignment.
inline constexpr const char* kAssignmentStepTitle = "  5/5  教师任课设置";
// Filled with a leading name, then the course that has no teacher.
inline constexpr const char* kNoTeacherForCourse = "%s的课程%s没有安排任课教师，这样将导致排课失败，请检查修改";
inline constexpr const char* kEntryComplete = "恭喜你数据录入结束！请点击【条件设置】按钮进行排课前的条件设置";
inline constexpr const char* kNoHoursNoTeacher =
    "班级：%s，课程：%s的早课时、周课时和晚课时都为0，无法安排任课教师。需要安排请返回上一步，为该门课程设置周课时";
// Filled with the class, the course and the teacher already assigned; asked before a reassignment.
inline constexpr const char* kConfirmReassign = "班级：%s-课程：%s已经安排教师:%s,是否确认调整";
inline constexpr const char* kLoadAboveHalf = "教师：%s周课时数超学校周课时数的一半，可能导致排课不理想，是否继续";
inline constexpr const char* kLoadAboveWeek = "教师：%s周课时数超过学校周课时，此次任课安排失败";
inline constexpr const char* kUnknownTeacher = "教师：%s不在教师名单中，请先在上一步添加该教师";
inline constexpr const char* kUnassignWithLessons =
    "班级：%s-课程：%s已经排了课，不能取消任课教师，需要更换请直接选择新的任课教师";

// Substitution.
inline constexpr const char* kMergedNoSubstitute =
    "班级：%s-课程：%s为合班课，不可更换合班课的教师，需要更换请先点课表编排---清空课表并点击条件设置--"
    "合班设置，删除相应的合班课设置后再继续";
inline constexpr const char* kSubstituteBusy =
    "代课教师%s在以下节次有课:%s，他（她）将不能代%s教师在%s的课程:%s，请到班级课表中将这几节课调开，然后才能继续";
// The new teacher is blocked (教师不排) at some of the lessons' slots: a lesson
// there would stand on a slot the conditions keep free, so it is refused.
inline constexpr const char* kSubstituteBlocked =
    "教师：%s在%s限制排课，不能代替教师：%s担任%s的课程：%s，请先在[教师不排]"
    "中放开这些节次，或把这些课调到其他节次后再代课";
// Filled with the class, the course, the new teacher, then the old teacher.
inline constexpr const char* kSubstituteDone = "%s的课程：%s由教师：%s代替原来的教师：%s担任,代课成功";

}  // namespace kestrin::entry_text
