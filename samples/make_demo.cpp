// Builds the bundled demo school, 砚川实验中学: three grades of two classes,
// a junior middle school week with early reading, the usual courses and
// teachers, and a few conditions of each kind. Usage: kestrin-make-demo OUT
#include "model/school_model.h"
#include "persist/project_archive.h"
#include "support/school_builder.h"

#include <iostream>

using kestrin::testing::SchoolBuilder;

namespace {

struct Course {
    const char* name;
    float hours;
    int isMain;
};

constexpr Course kCourses[] = {
    {"语文", 5, 1}, {"数学", 5, 1}, {"英语", 5, 1}, {"物理", 3, 1}, {"政治", 2, 0}, {"历史", 2, 0},
    {"地理", 2, 0}, {"生物", 2, 0}, {"体育", 3, 0}, {"音乐", 1, 0}, {"美术", 1, 0}, {"班会", 1, 0},
};

// Teacher of each course in class (1) and class (2) of each grade.
struct Staffing {
    const char* grade;
    const char* teachers[12][2];
};

constexpr Staffing kStaff[] = {
    {"初一", {{"王芳", "李娜"}, {"张伟", "张伟"}, {"刘洋", "陈静"}, {"杨磊", "杨磊"}, {"赵敏", "赵敏"}, {"黄强", "黄强"},
              {"周婷", "周婷"}, {"吴涛", "吴涛"}, {"徐刚", "徐刚"}, {"孙丽", "孙丽"}, {"马超", "马超"}, {"王芳", "李娜"}}},
    {"初二", {{"朱霞", "胡明"}, {"郭勇", "何军"}, {"高杰", "高杰"}, {"杨磊", "杨磊"}, {"赵敏", "赵敏"}, {"黄强", "黄强"},
              {"周婷", "周婷"}, {"吴涛", "吴涛"}, {"徐刚", "徐刚"}, {"孙丽", "孙丽"}, {"马超", "马超"}, {"朱霞", "胡明"}}},
    {"初三", {{"林晨", "罗平"}, {"郑鑫", "郑鑫"}, {"梁艳", "谢娟"}, {"宋建华", "宋建华"}, {"赵敏", "赵敏"}, {"黄强", "黄强"},
              {"周婷", "周婷"}, {"吴涛", "吴涛"}, {"徐刚", "徐刚"}, {"孙丽", "孙丽"}, {"马超", "马超"}, {"林晨", "罗平"}}},
};

const char* groupOf(const char* course) {
    const std::string c = course;
    if (c == "语文" || c == "班会") return "语文组";
    if (c == "数学") return "数学组";
    if (c == "英语") return "英语组";
    if (c == "物理" || c == "生物") return "理科组";
    if (c == "体育" || c == "音乐" || c == "美术") return "体艺组";
    return "文科组";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "用法：kestrin-make-demo 输出文件\n";
        return 2;
    }
    SchoolBuilder b;
    b.calendar(5, 1, 4, 3, 0);  // early reading, four morning and three afternoon periods
    for (const Staffing& s : kStaff) {
        b.grade(s.grade, 2);
        for (const Course& c : kCourses) b.course(s.grade, c.name, c.hours, c.isMain);
        for (int k = 0; k < 12; ++k)
            for (int n = 0; n < 2; ++n) {
                const std::string cls = std::string(s.grade) + "(" + std::to_string(n + 1) + ")班";
                const char* teacher = s.teachers[k][n];
                if (!b.model().FindTeacher(teacher)) b.teacher(teacher, groupOf(kCourses[k].name));
                b.teach(cls, kCourses[k].name, teacher);
            }
        // Chinese and English share the early reading periods.
        for (int n = 1; n <= 2; ++n) {
            const std::string cls = std::string(s.grade) + "(" + std::to_string(n) + ")班";
            b.hours(cls, "语文", 0, 3).hours(cls, "英语", 0, 2);
        }
    }
    kestrin::SchoolModel& m = b.model();

    // The class meeting is held by the head teacher on Friday afternoon.
    for (auto& c : m.classes) b.fixedLesson(c.name, 5, 8, "班会");
    // The music and art teachers share one piano room and never teach at the same time.
    m.FindTeacher("孙丽")->excludedTeacher = "马超";
    m.FindTeacher("马超")->excludedTeacher = "孙丽";
    // Mathematics once a week as a double period in every class.
    for (auto& c : m.classes) kestrin::FindCourseHours(c, "数学")->consecutive = 1;
    // Physical education of the two graduating classes together.
    m.mergedGroups.at(1, 0) = "徐刚";
    m.mergedGroups.at(1, 1) = "体育";
    m.mergedGroups.at(1, 2) = "初三(1)班";
    m.mergedGroups.at(1, 3) = "初三(2)班";
    m.mergedGroups.setRowCount(1);
    // The physics teacher studies on Wednesday mornings.
    for (int p = 2; p <= 5; ++p) b.blockTeacher("杨磊", 3, p);
    // Biology in the laboratory, which takes one class at a time.
    if (auto* lab = m.AddRoom("生物实验室", 1)) lab->courses.push_back("生物");
    m.options.qualityMode = 1;

    b.build();
    const auto saved = kestrin::SaveProject(m, argv[1]);
    if (!saved) {
        std::cerr << "保存失败：" << saved.reason << "\n";
        return 1;
    }
    std::cout << saved.path.string() << "\n";
    return 0;
}
