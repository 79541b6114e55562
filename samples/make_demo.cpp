// Builds the bundled demo school, 砚川第一中学: a junior middle school of
// three grades with six classes each, early reading and evening self-study,
// the usual courses and teachers, and conditions of every kind. Timetables
// are left empty for the scheduler. Usage: kestrin-make-demo OUT
#include "model/school_model.h"
#include "persist/project_archive.h"
#include "support/school_builder.h"

#include <iostream>
#include <string>
#include <vector>

using kestrin::testing::SchoolBuilder;

namespace {

constexpr int kClassesPerGrade = 6;
constexpr int kFriday = 5;
constexpr int kWednesday = 3;
constexpr int kLastAfternoonPeriod = 9;  // periods: 1 早读, 2..5 上午, 6..9 下午, 10 晚自习

// One course of a grade: its weekly hours, and its teachers, each taking an
// equal run of neighbouring classes (two teachers: classes 1-3 and 4-6).
struct CourseRow {
    const char* course;
    float hours;
    int isMain;
    const char* group;
    std::vector<const char*> teachers;
    float earlyHours = 0;
    float eveningHours = 0;
    int consecutive = 0;  // double periods a week
};

struct GradePlan {
    const char* grade;
    std::vector<CourseRow> courses;
};

// 32 day-time lessons a week in every grade, of 40 periods; the head teacher
// (the Chinese teacher of classes 1, 3, 5, the mathematics teacher of 2, 4, 6)
// holds the class meeting.
const std::vector<GradePlan> kPlans = {
    {"初一",
     {
         {"语文", 6, 1, "语文组", {"王芳", "李娜", "张静"}, 2, 0, 1},
         {"数学", 6, 1, "数学组", {"刘伟", "陈强", "杨磊"}},
         {"英语", 5, 1, "英语组", {"赵敏", "黄丽", "周婷"}, 2},
         {"生物", 2, 0, "生地组", {"吴涛"}},
         {"地理", 2, 0, "生地组", {"徐娟"}},
         {"道德与法治", 2, 0, "政史组", {"孙明"}},
         {"历史", 2, 0, "政史组", {"马超"}},
         {"体育", 3, 0, "体育组", {"朱刚", "胡军"}},
         {"音乐", 1, 0, "艺术组", {"郭秀英"}},
         {"美术", 1, 0, "艺术组", {"何海燕"}},
         {"信息技术", 1, 0, "信息组", {}},  // two teachers in turn, see below
         {"班会", 1, 0, "", {}},
     }},
    {"初二",
     {
         {"语文", 5, 1, "语文组", {"罗平", "郑鑫", "梁艳"}, 2, 1, 1},
         {"数学", 5, 1, "数学组", {"谢娟", "宋建华", "唐俊"}, 0, 1},
         {"英语", 5, 1, "英语组", {"韩雪", "冯波", "曹颖"}, 2},
         {"物理", 3, 1, "理化组", {"彭涛", "董亮"}},
         {"生物", 2, 0, "生地组", {"潘红"}},
         {"地理", 2, 0, "生地组", {"袁文"}},
         {"道德与法治", 2, 0, "政史组", {"蒋华"}},
         {"历史", 2, 0, "政史组", {"蔡春"}},
         {"体育", 3, 0, "体育组", {"余勇", "杜鹏"}},
         {"音乐", 1, 0, "艺术组", {"夏雨"}},
         {"美术", 1, 0, "艺术组", {"严华"}},
         {"班会", 1, 0, "", {}},
     }},
    {"初三",
     {
         {"语文", 6, 1, "语文组", {"叶青", "程敏", "魏东"}, 2, 0, 1},
         {"数学", 6, 1, "数学组", {"苏建国", "吕静", "丁磊"}, 0, 2},
         {"英语", 5, 1, "英语组", {"任丽", "沈洁", "姚琳"}, 2},
         {"物理", 3, 1, "理化组", {"卢军", "汪洋"}, 0, 1},
         {"化学", 3, 1, "理化组", {"钟伟", "姜涛"}, 0, 1},
         {"道德与法治", 2, 0, "政史组", {"范丽"}},
         {"历史", 2, 0, "政史组", {"石磊"}},
         {"体育", 3, 0, "体育组", {"廖勇"}},
         // The graduating classes have music and art in alternate weeks.
         {"音乐(单周)", 0.5f, 0, "艺术组", {"郭秀英"}},
         {"美术(双周)", 0.5f, 0, "艺术组", {"何海燕"}},
         {"班会", 1, 0, "", {}},
     }},
};

std::string className(const char* grade, int n) { return kestrin::ClassNameOf(grade, n); }

void addGrade(SchoolBuilder& b, const GradePlan& plan) {
    b.grade(plan.grade, kClassesPerGrade);
    for (const CourseRow& row : plan.courses) {
        b.course(plan.grade, row.course, row.hours, row.isMain);
        for (int n = 1; n <= kClassesPerGrade; ++n) {
            const std::string cls = className(plan.grade, n);
            if (!row.teachers.empty()) {
                const char* teacher = row.teachers[(n - 1) * row.teachers.size() / kClassesPerGrade];
                if (!b.model().FindTeacher(teacher)) b.teacher(teacher, row.group);
                b.teach(cls, row.course, teacher);
            }
            b.hours(cls, row.course, row.eveningHours, row.earlyHours);
            kestrin::FindCourseHours(*b.model().FindClass(cls), row.course)->consecutive = row.consecutive;
        }
    }
    // The head teacher holds the class meeting on Friday afternoon, fixed.
    for (int n = 1; n <= kClassesPerGrade; ++n) {
        const std::string cls = className(plan.grade, n);
        const kestrin::CourseHours* head = kestrin::FindCourseHours(*b.model().FindClass(cls), n % 2 ? "语文" : "数学");
        b.teach(cls, "班会", head->teacher);
        b.fixedLesson(cls, kFriday, kLastAfternoonPeriod, "班会");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "用法：kestrin-make-demo 输出文件\n";
        return 2;
    }
    SchoolBuilder b;
    b.calendar(5, 1, 4, 4, 1);  // early reading, four morning and four afternoon periods, evening study
    kestrin::SchoolModel& m = b.model();
    m.info.schoolName = "砚川第一中学";
    m.info.schoolYear = "2026-2027";
    m.info.term = 1;
    for (const GradePlan& plan : kPlans) addGrade(b, plan);

    // Information technology: two teachers take neighbouring classes at the
    // same time in the computer room, which holds two classes.
    b.teacher("高志强", "信息组").teacher("林晓东", "信息组");
    auto* lab = m.AddRoom("微机室", 2);
    lab->courses.push_back("信息技术");
    for (int n = 1; n <= kClassesPerGrade; ++n) {
        const std::string cls = className("初一", n);
        b.teach(cls, "信息技术", n % 2 ? "高志强" : "林晓东");
        kestrin::FindCourseHours(*m.FindClass(cls), "信息技术")->capacity = 2;
        lab->classes.push_back(cls);
    }
    for (int row = 1; row <= kClassesPerGrade / 2; ++row) {
        m.syncGroups.at(row, 1) = className("初一", 2 * row - 1);
        m.syncGroups.at(row, 2) = "信息技术";
        m.syncGroups.at(row, 3) = className("初一", 2 * row);
        m.syncGroups.at(row, 4) = "信息技术";
    }
    m.syncGroups.setRowCount(kClassesPerGrade / 2);

    // Physical education of the graduating classes: one teacher, two classes at once.
    for (int row = 1; row <= kClassesPerGrade / 2; ++row) {
        m.mergedGroups.at(row, 0) = "廖勇";
        m.mergedGroups.at(row, 1) = "体育";
        m.mergedGroups.at(row, 2) = className("初三", 2 * row - 1);
        m.mergedGroups.at(row, 3) = className("初三", 2 * row);
    }
    m.mergedGroups.setRowCount(kClassesPerGrade / 2);

    // The first grade's clubs meet on Wednesday afternoon.
    for (int n = 1; n <= kClassesPerGrade; ++n) b.blockClass(className("初一", n), kWednesday, kLastAfternoonPeriod);
    // The physics teachers' research meeting is on Wednesday morning; the art
    // teacher trains elsewhere on Monday mornings.
    for (const char* t : {"彭涛", "董亮", "卢军", "汪洋"})
        for (int p = 2; p <= 3; ++p) b.blockTeacher(t, kWednesday, p);
    for (int p = 2; p <= 5; ++p) b.blockTeacher("何海燕", 1, p);
    // A married couple with a small child never teach at the same time.
    m.FindTeacher("王芳")->excludedTeacher = "彭涛";
    m.FindTeacher("彭涛")->excludedTeacher = "王芳";
    m.options.qualityMode = kestrin::QualityMode::Normal;

    b.build();
    const auto saved = kestrin::SaveProject(m, argv[1]);
    if (!saved) {
        std::cerr << "保存失败：" << saved.reason << "\n";
        return 1;
    }
    std::cout << saved.path.string() << "\n";
    return 0;
}
