/*
 * Builds a subject-choice grade inside the model's last grade. The grade gets random students with
 * weighted 3+1+2 combinations spread over its classes, rooms, newly created teachers, and one
 * setting per course and level. run() first clears the old electives and removes the six courses
 * from the grade and its classes. addStudents must run before addSettings, because addSettings
 * sizes teaching classes and teacher counts from the per-course demand that addStudents tallies.
 * All draws come from one minstd_rand seeded by the caller, taken in call order.
 */
#include "scheduler/electives_generator.h"

#include "scheduler/person_names.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace kestrin {

namespace {

constexpr std::array<const char*, 6> kElectiveCourses = {"物理", "历史", "化学", "生物", "政治", "地理"};
constexpr std::array<const char*, 6> kGroups = {"理化组", "文综组", "理化组", "生地组", "文综组", "生地组"};

// A combination and how many students in a hundred choose it: about two
// thirds take physics, and 物化生 and 史政地 lead.
struct Combination {
    int first;          // 0 物理, 1 历史
    int second, third;  // indexes into kElectiveCourses
    int weight;
};
// The weights sum to 100, so each row's weight is its share in percent: 65 for rows with 物理 first
// and 35 for rows with 历史 first.
constexpr std::array<Combination, 12> kCombinations = {{
    {0, 2, 3, 30},
    {0, 2, 5, 12},
    {0, 3, 5, 10},
    {0, 2, 4, 6},
    {0, 3, 4, 4},
    {0, 4, 5, 3},
    {1, 4, 5, 14},
    {1, 3, 5, 7},
    {1, 3, 4, 6},
    {1, 2, 3, 3},
    {1, 2, 4, 2},
    {1, 2, 5, 3},
}};

constexpr int kChosenMinSize = 10, kChosenMaxSize = 50;
constexpr int kPassMinSize = 10, kPassMaxSize = 55;
// Used twice: to size how many teachers a course needs, and as each teacher's class allowance in
// the settings.
constexpr int kChosenClassesPerTeacher = 2, kPassClassesPerTeacher = 3;
constexpr int kExtraRooms = 3;

int ceilDiv(int a, int b) { return (a + b - 1) / b; }

class ElectivesGenerator {
public:
    // The count is clamped to 1..kMostGeneratedStudents. Zero or a negative number gives one
    // student, so count_ is never zero, which matters because addStudents divides by it.
    ElectivesGenerator(SchoolModel& m, int students, std::uint32_t seed)
        : m_(m), count_(std::clamp(students, 1, kMostGeneratedStudents)), rng_(seed) {}

    void run() {
        Grade* last = nullptr;
        // The last grade is the last element of the grades list.
        for (auto& g : m_.grades) last = &g;
        if (!last) return;
        Grade& grade = *last;
        for (auto& c : m_.classes)
            if (c.gradeName == grade.name) classes_.push_back(&c);
        // If the last grade has no classes, the model is left untouched, including any existing
        // electives.
        if (classes_.empty()) return;
        m_.electives.clear();
        m_.electives.gradeName = grade.name;
        dropElectiveEntries(grade);
        addStudents();
        addRooms(grade);
        for (std::size_t c = 0; c < kElectiveCourses.size(); ++c) addSettings(static_cast<int>(c));
    }

private:
    // The six courses are taught in teaching classes from now on.
    void dropElectiveEntries(Grade& grade) {
        for (const char* course : kElectiveCourses) {
            for (SchoolClass* c : classes_) {
                c->mainCourses.erase(findIn(c->mainCourses, course));
                c->minorCourses.erase(findIn(c->minorCourses, course));
            }
            grade.courses.erase(findIn(grade.courses, course));
        }
    }

    static const CourseHours* findIn(const RecordList<CourseHours>& list, std::string_view course) {
        for (const auto& e : list)
            if (e.course == course) return &e;
        return nullptr;
    }

    const Combination& drawCombination() {
        int total = 0;
        for (const auto& c : kCombinations) total += c.weight;
        // The roll lies in [0, total). Weights are subtracted until the roll falls inside one: a
        // roll of 35 passes the first row (30) and, with 5 left, lands in the second (12).
        int roll = static_cast<int>(rng_() % static_cast<unsigned>(total));
        for (const auto& c : kCombinations) {
            if (roll < c.weight) return c;
            roll -= c.weight;
        }
        return kCombinations.front();
    }

    void addStudents() {
        for (int i = 0; i < count_; ++i) {
            Student s;
            char id[16];
            std::snprintf(id, sizeof id, "S%04d", i + 1);
            s.id = id;
            s.name = RandomPersonName(rng_);
            s.gender = rng_() % 2 == 0 ? "男" : "女";
            // Student i goes to class floor(i * classes / count), which gives contiguous blocks of
            // near-equal size: with 100 students over 4 classes, S0001 to S0025 land in the first
            // class.
            s.className = classes_[static_cast<std::size_t>(i) * classes_.size() / count_]->name;
            const Combination& c = drawCombination();
            for (int k = 0; k < static_cast<int>(kElectiveCourses.size()); ++k) {
                const bool chosen = k == c.first || k == c.second || k == c.third;
                // The other of 物理 and 历史 is a pass-level course too.
                s.requests.push_back({kElectiveCourses[k], chosen ? ElectiveLevel::kChosen : ElectiveLevel::kPass});
                // Index 0 counts 选考 students and index 1 counts 学考 students; addSettings reads
                // these totals.
                ++demand_[k][chosen ? 0 : 1];
            }
            m_.electives.students.push_back(std::move(s));
        }
    }

    // The administrative classrooms and a few spare rooms.
    void addRooms(const Grade&) {
        for (const SchoolClass* c : classes_) rooms_.push_back(c->name);
        for (int i = 1; i <= kExtraRooms; ++i) rooms_.push_back("走班教室" + std::to_string(i));
    }

    std::string newTeacher(const char* group) {
        std::string name = RandomPersonName(rng_);
        // Keeps drawing names until one is not yet a teacher. From the twentieth retry on, a
        // number is appended to the name.
        for (int n = 2; m_.FindTeacher(name); ++n) name = RandomPersonName(rng_) + (n > 20 ? std::to_string(n) : "");
        (void)m_.AddTeacher("001", name, "", group, 0);  // the name is new
        return name;
    }

    // One setting per level, shared teachers with a spare one.
    void addSettings(int course) {
        // Example: 300 选考 students give 6 classes and need 3 teachers. 100 学考 students give 2
        // classes and need 1 teacher. The larger value plus a spare gives 4 teachers.
        const int chosenClasses = ceilDiv(demand_[course][0], kChosenMaxSize);
        const int passClasses = ceilDiv(demand_[course][1], kPassMaxSize);
        const int teachers =
            std::max(ceilDiv(chosenClasses, kChosenClassesPerTeacher), ceilDiv(passClasses, kPassClassesPerTeacher)) +
            1;
        std::vector<std::string> names;
        for (int t = 0; t < teachers; ++t) names.push_back(newTeacher(kGroups[course]));
        // Both levels share the same teacher names and room list, so each teacher may hold up to 2
        // 选考 and 3 学考 classes.
        auto setting = [&](ElectiveLevel level, int hours, int minSize, int maxSize, int perTeacher) {
            ElectiveSetting s{kElectiveCourses[course], level, hours, minSize, maxSize, {}, rooms_};
            for (const auto& n : names) s.teachers.push_back({n, perTeacher});
            m_.electives.settings.push_back(std::move(s));
        };
        setting(ElectiveLevel::kChosen, kGeneratedChosenHours, kChosenMinSize, kChosenMaxSize,
                kChosenClassesPerTeacher);
        setting(ElectiveLevel::kPass, kGeneratedPassHours, kPassMinSize, kPassMaxSize, kPassClassesPerTeacher);
    }

    SchoolModel& m_;
    int count_;
    std::minstd_rand rng_;
    std::vector<SchoolClass*> classes_;
    std::vector<std::string> rooms_;
    std::array<std::array<int, 2>, kElectiveCourses.size()> demand_{};
};

}  // namespace

void AddElectiveStudents(SchoolModel& model, int students, std::uint32_t seed) {
    ElectivesGenerator(model, students, seed).run();
}

}  // namespace kestrin
