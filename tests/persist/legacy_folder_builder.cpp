/*
 * Builds old-format data folders for the tests in memory: each call appends one fixed-size record,
 * or raw bytes, to the string held for a file name, and write() puts every held file into the
 * folder. A Record wraps LegacyRecordWriter: it starts a writer for a record of the given size,
 * its setters place texts, integers and floats at byte offsets, and its destructor appends the
 * bytes. A temporary chained in one statement therefore lands when that statement ends. Records of
 * a file keep the order of the calls.
 */
#include "persist/legacy_folder_builder.h"

#include "persist/legacy_records.h"

#include <fstream>

namespace kestrin::testing {

namespace {
// One record of a file: appends it to the bytes of the file.
class Record {
public:
    Record(std::string& out, std::size_t size) : out_(out), w_(size, codec_) { w_.next(); }
    // A named Record, as in dayPeriods and merged, appends only when it goes out of scope at the
    // end of the function.
    ~Record() { out_ += w_.bytes(); }
    Record& text(std::size_t offset, std::size_t size, const std::string& v) {
        w_.text(offset, size, v);
        return *this;
    }
    Record& integer(std::size_t offset, int v) {
        w_.integer(offset, v);
        return *this;
    }
    Record& real(std::size_t offset, float v) {
        w_.real(offset, v);
        return *this;
    }

private:
    std::string& out_;
    // codec_ is declared before w_, so it is constructed first and is ready when w_ is given it.
    TextCodec codec_;
    LegacyRecordWriter w_;
};
}  // namespace

// The record is 288 bytes: name 256, year 20 at 256, then term, days and periods as 4-byte
// integers at 276, 280 and 284.
LegacyFolderBuilder& LegacyFolderBuilder::school(const std::string& name, int days, int periods,
                                                 const std::string& year, int term) {
    Record(file("School.data"), 288)
        .text(0, 256, name)
        .text(256, 20, year)
        .integer(276, term)
        .integer(280, days)
        .integer(284, periods);
    return *this;
}

LegacyFolderBuilder& LegacyFolderBuilder::grade(const std::string& name, int classCount) {
    Record(file("Grade.data"), 260).text(0, 256, name).integer(256, classCount);
    return *this;
}

LegacyFolderBuilder& LegacyFolderBuilder::dayPeriods(const std::string& grade, const std::vector<int>& perDay) {
    Record r(file("CouHour.data"), 288);
    r.text(0, 256, grade);
    // Day d, counted from 0, goes to 260 + 4d, so the seventh day ends at 288; values past seven
    // are dropped and bytes 256 to 259 are not set.
    for (std::size_t d = 0; d < perDay.size() && d < 7; ++d) r.integer(260 + 4 * d, perDay[d]);
    return *this;
}

LegacyFolderBuilder& LegacyFolderBuilder::course(const std::string& grade, const std::string& course, float weeklyHours,
                                                 int isMain, int capacity) {
    // The weekly hours are a float at 392, after isMain and capacity.
    Record(file("Course.data"), 396)
        .text(0, 256, grade)
        .text(256, 128, course)
        .integer(384, isMain)
        .integer(388, capacity)
        .real(392, weeklyHours);
    return *this;
}

LegacyFolderBuilder& LegacyFolderBuilder::teacher(const std::string& name, int locked, const std::string& group) {
    Record(file("Teacher.data"), 76).text(0, 36, name).integer(36, locked).text(40, 36, group);
    return *this;
}

LegacyFolderBuilder& LegacyFolderBuilder::teach(const std::string& className, const std::string& course,
                                                const std::string& teacher) {
    Record(file("TcWork.data"), 420).text(0, 256, className).text(256, 128, course).text(384, 36, teacher);
    return *this;
}

LegacyFolderBuilder& LegacyFolderBuilder::exclude(const std::string& teacher, const std::string& other) {
    Record(file("Reject.data"), 72).text(0, 36, teacher).text(36, 36, other);
    return *this;
}

LegacyFolderBuilder& LegacyFolderBuilder::doublePeriods(const std::string& grade, const std::string& course,
                                                        int count) {
    // Here the grade field is 36 bytes, not the 256 of Course.data, and the count sits at 164.
    Record(file("LinkCou.data"), 168).text(0, 36, grade).text(36, 128, course).integer(164, count);
    return *this;
}

LegacyFolderBuilder& LegacyFolderBuilder::merged(const std::string& teacher, const std::string& course,
                                                 const std::vector<std::string>& classes) {
    Record r(file("ComCls.data"), 344);
    r.text(0, 36, teacher).text(36, 128, course);
    // At most five classes are written, 36 bytes each from 164, with the fifth ending at 344; any
    // more are dropped.
    for (std::size_t k = 0; k < classes.size() && k < 5; ++k) r.text(164 + 36 * k, 36, classes[k]);
    return *this;
}

LegacyFolderBuilder& LegacyFolderBuilder::blockClass(const std::string& className, int day, int period) {
    Record(file("ClsCons.data"), 48).text(0, 36, className).integer(36, day).integer(40, period);
    return *this;
}

LegacyFolderBuilder& LegacyFolderBuilder::blockTeacher(const std::string& teacher, int day, int period) {
    Record(file("TcCons.data"), 48).text(0, 36, teacher).integer(36, day).integer(40, period);
    return *this;
}

LegacyFolderBuilder& LegacyFolderBuilder::placement(const std::string& grade, const std::string& course, int day,
                                                    int period, int value) {
    Record(file("CouProp.data"), 176)
        .text(0, 36, grade)
        .text(36, 128, course)
        .integer(164, day)
        .integer(168, period)
        .integer(172, value);
    return *this;
}

LegacyFolderBuilder& LegacyFolderBuilder::dayText(const std::string& grade, const std::string& course, int day,
                                                  const std::string& text) {
    Record(file("WeekCon.data"), 204).text(0, 36, grade).text(36, 128, course).integer(164, day).text(168, 36, text);
    return *this;
}

namespace {
// ClsTab, TcTab and HandArrTab share this 172-byte layout: name, day, period, then a 128-byte
// lesson text at 44.
void cell(std::string& out, const std::string& name, int day, int period, const std::string& text) {
    Record(out, 172).text(0, 36, name).integer(36, day).integer(40, period).text(44, 128, text);
}
}  // namespace

LegacyFolderBuilder& LegacyFolderBuilder::fixedLesson(const std::string& className, int day, int period,
                                                      const std::string& text) {
    cell(file("HandArrTab.data"), className, day, period, text);
    return *this;
}

LegacyFolderBuilder& LegacyFolderBuilder::classCell(const std::string& className, int day, int period,
                                                    const std::string& text) {
    cell(file("ClsTab.data"), className, day, period, text);
    return *this;
}

LegacyFolderBuilder& LegacyFolderBuilder::teacherCell(const std::string& teacher, int day, int period,
                                                      const std::string& text) {
    cell(file("TcTab.data"), teacher, day, period, text);
    return *this;
}

LegacyFolderBuilder& LegacyFolderBuilder::pending(const std::string& className, int slot, const std::string& text) {
    // Unlike a cell, this record puts the slot first, at offset 0.
    Record(file("BufferTab.data"), 168).integer(0, slot).text(4, 36, className).text(40, 128, text);
    return *this;
}

LegacyFolderBuilder& LegacyFolderBuilder::raw(const std::string& name, const std::string& bytes) {
    // The bytes go after any records already added to the file, so a test can end a file with a
    // cut record or damaged data.
    file(name) += bytes;
    return *this;
}

const std::filesystem::path& LegacyFolderBuilder::write() const {
    std::filesystem::create_directories(folder_);
    // Each held file is written in binary over any file of that name; other files in the folder
    // are left as they are.
    for (const auto& [name, bytes] : files_) std::ofstream(folder_ / name, std::ios::binary) << bytes;
    // Returning the folder lets a call pass write() straight to a reader.
    return folder_;
}

}  // namespace kestrin::testing
