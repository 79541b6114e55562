// Subject choices of one grade and the teaching classes made from them
// (选班排课): the students with their requests per elective course, the
// settings of every course and level, the teaching classes (教学班) that draw
// students from several administrative classes, and the blocks (走班时段) in
// which teaching classes meet in parallel. Plain data; sectioning lives in
// scheduler/sectioning.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrin {

// The level at which a student takes an elective course.
enum class ElectiveLevel : int {
    kNone = 0,
    kChosen = 1,  // 选考: the student's examination subject
    kPass = 2,    // 学考: the pass-level course of the others
};

// "选考", "学考", or "" for none.
std::string_view LevelText(ElectiveLevel level);
// The level named by "选考" or "学考"; nothing for any other text.
std::optional<ElectiveLevel> LevelFromText(std::string_view text);

struct ElectiveRequest {
    std::string course;
    ElectiveLevel level = ElectiveLevel::kNone;
    friend bool operator==(const ElectiveRequest&, const ElectiveRequest&) = default;
};

struct Student {
    std::string id;         // 学号, unique
    std::string name;       // 姓名
    std::string gender;     // 性别, may be empty
    std::string className;  // 行政班
    std::vector<ElectiveRequest> requests;
    std::string accessCode;  // 学生查询码: six digits for the look-up of the published week, or empty
    friend bool operator==(const Student&, const Student&) = default;
};

// A teacher who may teach a course at a level, and how many of its
// teaching classes at most.
struct TeacherQuota {
    std::string teacher;
    int classes = 1;
    friend bool operator==(const TeacherQuota&, const TeacherQuota&) = default;
};

// How one elective course is taught at one level.
struct ElectiveSetting {
    std::string course;
    ElectiveLevel level = ElectiveLevel::kChosen;
    int hours = 0;  // weekly lessons of each teaching class
    int minSize = 1;
    int maxSize = 50;
    std::vector<TeacherQuota> teachers;
    std::vector<std::string> rooms;  // rooms for parallel lessons
    friend bool operator==(const ElectiveSetting&, const ElectiveSetting&) = default;
};

struct TeachingClass {
    std::string name;  // e.g. "物理选考1班"
    std::string course;
    ElectiveLevel level = ElectiveLevel::kChosen;
    std::string teacher;
    std::string room;
    std::string block;                  // name of its block
    std::vector<std::string> students;  // 学号
    bool locked = false;                // kept as it is by the next sectioning
    friend bool operator==(const TeachingClass&, const TeachingClass&) = default;
};

// Teaching classes meeting at the same slots; every slot a (day, period).
struct ElectiveBlock {
    std::string name;  // e.g. "选考A"
    std::vector<std::pair<int, int>> slots;
    friend bool operator==(const ElectiveBlock&, const ElectiveBlock&) = default;
};

// A student held in one teaching class by the officer.
struct StudentPin {
    std::string student;
    std::string teachingClass;
    friend bool operator==(const StudentPin&, const StudentPin&) = default;
};

struct Electives {
    std::string gradeName;  // the grade the students belong to
    std::vector<Student> students;
    std::vector<ElectiveSetting> settings;
    std::vector<TeachingClass> teachingClasses;
    std::vector<ElectiveBlock> blocks;
    std::vector<StudentPin> pins;

    bool empty() const { return students.empty() && settings.empty() && teachingClasses.empty() && blocks.empty(); }
    void clear() { *this = Electives{}; }

    const Student* findStudent(std::string_view id) const;
    const ElectiveSetting* findSetting(std::string_view course, ElectiveLevel level) const;
    const TeachingClass* findTeachingClass(std::string_view name) const;
    const ElectiveBlock* findBlock(std::string_view name) const;
    friend bool operator==(const Electives&, const Electives&) = default;
};

}  // namespace kestrin
