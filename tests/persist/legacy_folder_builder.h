// Writes an old data folder record by record, so that a test shows the
// records it reads:
//
//   LegacyFolderBuilder(dir).school("一中", 5, 7).grade("初一", 2)
//       .course("初一", "语文", 5).teacher("王芳").teach("初一(1)班", "语文", "王芳")
//       .write();
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kestrin::testing {

// Collects records in memory, grouped under the name of the file they go to, and puts nothing in
// the folder until write() runs. Each recording method returns a builder reference, so calls chain
// as in the example above.
class LegacyFolderBuilder {
public:
    // The path is taken by value and moved in. The constructor does not touch the disk, so the
    // folder need not exist yet.
    explicit LegacyFolderBuilder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    LegacyFolderBuilder& school(const std::string& name, int days, int periods, const std::string& year = "2024",
                                int term = 1);
    LegacyFolderBuilder& grade(const std::string& name, int classCount);
    LegacyFolderBuilder& dayPeriods(const std::string& grade, const std::vector<int>& perDay);
    // Tests usually give only grade, course and weekly hours, and isMain and capacity fall back to
    // their defaults. weeklyHours is a float, so fractional weekly hours can be recorded.
    LegacyFolderBuilder& course(const std::string& grade, const std::string& course, float weeklyHours, int isMain = 1,
                                int capacity = 0);
    LegacyFolderBuilder& teacher(const std::string& name, int locked = 0, const std::string& group = "");
    LegacyFolderBuilder& teach(const std::string& className, const std::string& course, const std::string& teacher);
    LegacyFolderBuilder& exclude(const std::string& teacher, const std::string& other);
    LegacyFolderBuilder& doublePeriods(const std::string& grade, const std::string& course, int count);
    LegacyFolderBuilder& merged(const std::string& teacher, const std::string& course,
                                const std::vector<std::string>& classes);
    LegacyFolderBuilder& blockClass(const std::string& className, int day, int period);
    LegacyFolderBuilder& blockTeacher(const std::string& teacher, int day, int period);
    LegacyFolderBuilder& placement(const std::string& grade, const std::string& course, int day, int period, int value);
    LegacyFolderBuilder& dayText(const std::string& grade, const std::string& course, int day, const std::string& text);
    LegacyFolderBuilder& fixedLesson(const std::string& className, int day, int period, const std::string& text);
    LegacyFolderBuilder& classCell(const std::string& className, int day, int period, const std::string& text);
    LegacyFolderBuilder& teacherCell(const std::string& teacher, int day, int period, const std::string& text);
    LegacyFolderBuilder& pending(const std::string& className, int slot, const std::string& text);
    // Raw bytes appended to a file (a cut record, say).
    LegacyFolderBuilder& raw(const std::string& file, const std::string& bytes);

    // Writes every file that has records; returns the folder.
    const std::filesystem::path& write() const;

private:
    // std::map::operator[] inserts an empty buffer the first time a name is used. So the first
    // method that names a file starts it, and later calls reach the same buffer.
    std::string& file(const std::string& name) { return files_[name]; }
    std::filesystem::path folder_;
    // Maps each file name to the bytes gathered for it; std::map keeps the names sorted.
    std::map<std::string, std::string> files_;
};

}  // namespace kestrin::testing
