// The parts after the regular sections, and the electives part in it.
#include "persist/appended_parts.h"

#include "model/limits.h"

#include <string>
#include <unordered_map>

namespace kestrin {

namespace {

// Each part starts with its own version number, and a reader refuses any other value as damage.
constexpr int kElectivesVersion = 1;
constexpr int kAccessCodesVersion = 1;
constexpr int kStudentCodesVersion = 1;
// Longer than any code a teacher is given; a longer text is damage.
constexpr std::size_t kMaxAccessCodeLength = 64;

// Levels are stored as their int value. On reading, level() refuses anything outside 0..kPass.
void writeLevel(ByteWriter& w, ElectiveLevel level) { w.writeInt(static_cast<int>(level)); }

void writeTexts(ByteWriter& w, const std::vector<std::string>& texts) {
    w.writeInt(static_cast<int>(texts.size()));
    for (const auto& t : texts) w.writeText(t);
}

// The field order here must match readStudents exactly, since the stream carries no field names. A
// student's access code is not part of this; it goes into its own part.
void writeStudents(ByteWriter& w, const std::vector<Student>& students) {
    w.writeInt(static_cast<int>(students.size()));
    for (const auto& s : students) {
        w.writeText(s.id);
        w.writeText(s.name);
        w.writeText(s.gender);
        w.writeText(s.className);
        w.writeInt(static_cast<int>(s.requests.size()));
        for (const auto& r : s.requests) {
            w.writeText(r.course);
            writeLevel(w, r.level);
        }
    }
}

// Written in the order readSettings reads: course, level, hours, min and max size, teacher quotas,
// rooms.
void writeSettings(ByteWriter& w, const std::vector<ElectiveSetting>& settings) {
    w.writeInt(static_cast<int>(settings.size()));
    for (const auto& s : settings) {
        w.writeText(s.course);
        writeLevel(w, s.level);
        w.writeInt(s.hours);
        w.writeInt(s.minSize);
        w.writeInt(s.maxSize);
        w.writeInt(static_cast<int>(s.teachers.size()));
        for (const auto& q : s.teachers) {
            w.writeText(q.teacher);
            w.writeInt(q.classes);
        }
        writeTexts(w, s.rooms);
    }
}

void writeTeachingClasses(ByteWriter& w, const std::vector<TeachingClass>& classes) {
    w.writeInt(static_cast<int>(classes.size()));
    for (const auto& t : classes) {
        w.writeText(t.name);
        w.writeText(t.course);
        writeLevel(w, t.level);
        w.writeText(t.teacher);
        w.writeText(t.room);
        w.writeText(t.block);
        // locked is stored as 1 or 0, and the reader treats any nonzero value as locked.
        w.writeInt(t.locked ? 1 : 0);
        writeTexts(w, t.students);
    }
}

void writeBlocks(ByteWriter& w, const std::vector<ElectiveBlock>& blocks) {
    w.writeInt(static_cast<int>(blocks.size()));
    for (const auto& b : blocks) {
        w.writeText(b.name);
        w.writeInt(static_cast<int>(b.slots.size()));
        for (const auto& [day, period] : b.slots) {
            w.writeInt(day);
            w.writeInt(period);
        }
    }
}

void writePins(ByteWriter& w, const std::vector<StudentPin>& pins) {
    w.writeInt(static_cast<int>(pins.size()));
    for (const auto& p : pins) {
        w.writeText(p.student);
        w.writeText(p.teachingClass);
    }
}

// The version comes first, then the grade name, then the five lists in the order
// ElectivesReader::run reads them.
std::string encodeElectives(TextCodec& codec, const Electives& e) {
    ByteWriter w(codec);
    w.writeInt(kElectivesVersion);
    w.writeText(e.gradeName);
    writeStudents(w, e.students);
    writeSettings(w, e.settings);
    writeTeachingClasses(w, e.teachingClasses);
    writeBlocks(w, e.blocks);
    writePins(w, e.pins);
    return w.take();
}

// Reads one part; counts are checked against the bytes left before anything
// is allocated, and values outside their range are refused as damage.
class ElectivesReader {
public:
    // The reader works only on the part's own bytes, so remaining() and every count check are
    // bounded by the part's length.
    ElectivesReader(std::string_view bytes, TextCodec& codec) : r_(bytes, codec) {}

    Electives run() {
        r_.setContext("选班排课数据");
        Electives e;
        // A mismatched version throws before any field is read.
        if (r_.readInt() != kElectivesVersion) corrupt("选班排课数据的版本不认识");
        e.gradeName = r_.readText();
        readStudents(e.students);
        readSettings(e.settings);
        readTeachingClasses(e.teachingClasses);
        readBlocks(e.blocks);
        readPins(e.pins);
        return e;
    }

private:
    [[noreturn]] static void corrupt(const std::string& why) { throw CorruptFile("文件已损坏：" + why); }

    // A count is refused when it is negative, or when that many records of at least minRecordBytes
    // each cannot fit in the bytes left. With 1000 bytes left and a minimum of 25, 40 records pass
    // and 41 throw. This keeps resize from allocating for a damaged number.
    int count(std::size_t minRecordBytes) {
        const int n = r_.readInt();
        if (n < 0 || static_cast<std::size_t>(n) > r_.remaining() / minRecordBytes)
            corrupt("选班排课数据的记录数" + std::to_string(n) + "超出了文件的长度");
        return n;
    }

    ElectiveLevel level() {
        const int v = r_.readInt();
        // Both ends are inclusive, so 0 and kPass are accepted.
        if (v < 0 || v > static_cast<int>(ElectiveLevel::kPass)) corrupt("选课层次" + std::to_string(v) + "无效");
        return static_cast<ElectiveLevel>(v);
    }

    std::vector<std::string> texts() {
        std::vector<std::string> out(count(1));
        for (auto& t : out) t = r_.readText();
        return out;
    }

    void readStudents(std::vector<Student>& students) {
        // Each nested count is checked against the bytes left at that point, after the records
        // read so far.
        students.resize(count(8));
        for (auto& s : students) {
            s.id = r_.readText();
            s.name = r_.readText();
            s.gender = r_.readText();
            s.className = r_.readText();
            s.requests.resize(count(5));
            for (auto& q : s.requests) {
                q.course = r_.readText();
                q.level = level();
            }
        }
    }

    void readSettings(std::vector<ElectiveSetting>& settings) {
        settings.resize(count(25));
        for (auto& s : settings) {
            s.course = r_.readText();
            s.level = level();
            s.hours = r_.readInt();
            s.minSize = r_.readInt();
            s.maxSize = r_.readInt();
            s.teachers.resize(count(5));
            for (auto& q : s.teachers) {
                q.teacher = r_.readText();
                q.classes = r_.readInt();
            }
            s.rooms = texts();
        }
    }

    void readTeachingClasses(std::vector<TeachingClass>& classes) {
        classes.resize(count(17));
        for (auto& t : classes) {
            t.name = r_.readText();
            t.course = r_.readText();
            t.level = level();
            t.teacher = r_.readText();
            t.room = r_.readText();
            t.block = r_.readText();
            t.locked = r_.readInt() != 0;
            t.students = texts();
        }
    }

    void readBlocks(std::vector<ElectiveBlock>& blocks) {
        blocks.resize(count(5));
        for (auto& b : blocks) {
            b.name = r_.readText();
            b.slots.resize(count(8));
            for (auto& [day, period] : b.slots) {
                day = r_.readInt();
                period = r_.readInt();
                // Periods are bounded by kMaxUsablePeriods, so a slot at period 15, which the
                // grids can store, is refused here.
                if (day < 1 || day > kMaxDays || period < 1 || period > kMaxUsablePeriods)
                    corrupt("走班时段“" + b.name + "”的节次无效");
            }
        }
    }

    void readPins(std::vector<StudentPin>& pins) {
        pins.resize(count(2));
        for (auto& p : pins) {
            p.student = r_.readText();
            p.teachingClass = r_.readText();
        }
    }

    ByteReader r_;
};

// Every teacher holding a code, as name and code; empty when none does.
std::string encodeAccessCodes(TextCodec& codec, const SchoolModel& m) {
    // Holders are counted first because the count is written before the records. Both passes use
    // the same test, so the written count matches the records that follow. Teachers come out in
    // list order.
    int holders = 0;
    for (const Teacher& t : m.teachers) holders += t.accessCode.empty() ? 0 : 1;
    // When no teacher holds a code, no part is written at all, because WriteAppendedParts skips an
    // empty result.
    if (holders == 0) return {};
    ByteWriter w(codec);
    w.writeInt(kAccessCodesVersion);
    w.writeInt(holders);
    for (const Teacher& t : m.teachers)
        if (!t.accessCode.empty()) {
            w.writeText(t.name);
            w.writeText(t.accessCode);
        }
    return w.take();
}

// Puts the codes of the part on the teachers it names; a name the teacher
// list does not hold is passed over.
void readAccessCodes(std::string_view bytes, TextCodec& codec, SchoolModel& m) {
    ByteReader r(bytes, codec);
    r.setContext("教师查询码");
    if (r.readInt() != kAccessCodesVersion) throw CorruptFile("文件已损坏：教师查询码的版本不认识");
    const int n = r.readInt();
    // Each record is two texts, so at most remaining()/2 records can fit. A larger or negative
    // count throws.
    if (n < 0 || static_cast<std::size_t>(n) > r.remaining() / 2)
        throw CorruptFile("文件已损坏：教师查询码的记录数" + std::to_string(n) + "超出了文件的长度");
    for (int i = 0; i < n; ++i) {
        const std::string name = r.readText();
        std::string code = r.readText();
        // An overlong code throws even for a teacher the list does not hold.
        if (code.size() > kMaxAccessCodeLength) throw CorruptFile("文件已损坏：教师" + name + "的查询码过长");
        // The code is read before the lookup, so an unknown name still consumes its record and the
        // stream stays aligned. Codes reach only teachers already loaded.
        if (Teacher* t = m.FindTeacher(name)) t->accessCode = std::move(code);
    }
}

// Every student holding a code, as 学号 and code; empty when none does.
std::string encodeStudentCodes(TextCodec& codec, const Electives& e) {
    int holders = 0;
    for (const Student& s : e.students) holders += s.accessCode.empty() ? 0 : 1;
    if (holders == 0) return {};
    ByteWriter w(codec);
    w.writeInt(kStudentCodesVersion);
    w.writeInt(holders);
    for (const Student& s : e.students)
        if (!s.accessCode.empty()) {
            w.writeText(s.id);
            w.writeText(s.accessCode);
        }
    return w.take();
}

// Puts the codes on the students the part names (read after the electives part).
void readStudentCodes(std::string_view bytes, TextCodec& codec, Electives& e) {
    ByteReader r(bytes, codec);
    r.setContext("学生查询码");
    if (r.readInt() != kStudentCodesVersion) throw CorruptFile("文件已损坏：学生查询码的版本不认识");
    const int n = r.readInt();
    if (n < 0 || static_cast<std::size_t>(n) > r.remaining() / 2)
        throw CorruptFile("文件已损坏：学生查询码的记录数" + std::to_string(n) + "超出了文件的长度");
    // When a 学号 repeats, emplace keeps the first student, so only that student receives the code.
    std::unordered_map<std::string, Student*> byId;
    for (Student& s : e.students) byId.emplace(s.id, &s);
    for (int i = 0; i < n; ++i) {
        const std::string id = r.readText();
        std::string code = r.readText();
        if (code.size() > kMaxAccessCodeLength) throw CorruptFile("文件已损坏：学生" + id + "的查询码过长");
        if (const auto it = byId.find(id); it != byId.end()) it->second->accessCode = std::move(code);
    }
}

// The byte length written before the part lets ReadAppendedParts take the part whole and step over
// parts it does not know.
void writePart(ByteWriter& w, std::string_view name, const std::string& part) {
    w.writeText(name);
    w.writeInt(static_cast<int>(part.size()));
    w.writeBytes(part);
}

}  // namespace

void WriteAppendedParts(ByteWriter& w, TextCodec& codec, const SchoolModel& model) {
    // Electives are written first because readStudentCodes attaches codes to the students already
    // in model.electives. An electives part read afterwards would replace those students.
    if (!model.electives.empty()) writePart(w, kElectivesPart, encodeElectives(codec, model.electives));
    if (const std::string codes = encodeAccessCodes(codec, model); !codes.empty())
        writePart(w, kAccessCodesPart, codes);
    if (const std::string codes = encodeStudentCodes(codec, model.electives); !codes.empty())
        writePart(w, kStudentCodesPart, codes);
}

void ReadAppendedParts(ByteReader& r, TextCodec& codec, SchoolModel& model) {
    // Parts are read until the stream ends. Each is taken as one byte block and handed to the
    // reader its name selects, and a part with an unknown name is consumed and ignored.
    while (!r.atEnd()) {
        r.setContext("附加数据");
        const std::string name = r.readText();
        const int length = r.readInt();
        if (length < 0) throw CorruptFile("文件已损坏：附加数据“" + name + "”的长度无效");
        const std::string_view bytes = r.readBytes(static_cast<std::size_t>(length));
        // Each name is compared on its own, and a repeated electives part replaces the earlier one
        // entirely.
        if (name == kElectivesPart) model.electives = ElectivesReader(bytes, codec).run();
        if (name == kAccessCodesPart) readAccessCodes(bytes, codec, model);
        if (name == kStudentCodesPart) readStudentCodes(bytes, codec, model.electives);
    }
}

}  // namespace kestrin
