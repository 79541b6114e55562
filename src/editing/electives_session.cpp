/*
 * Edits the grade's electives data: students and their chosen courses, per-course settings,
 * sectioning into teaching classes and blocks, and students pinned to a teaching class. Each edit
 * first validates its input against the live model and only then goes through change(). change()
 * records the edit as one step of the Electives section and restores a snapshot of the electives
 * if the edit fails. Pasting and typing into a cell both read student rows as text cells in the
 * StudentColumn layout with ReadStudentRow. The last sectioning outcome is cached and shown only
 * while the teaching classes still match it.
 */
#include "editing/electives_session.h"

#include "exchange/data_workbook_layout.h"
#include "exchange/electives_sheets.h"
#include "scheduler/elective_defaults.h"
#include "scheduler/sectioning_report.h"
#include "workbook/workbook_io.h"

#include <algorithm>
#include <charconv>

namespace kestrin {

namespace dw = data_workbook;

namespace {

constexpr int kCourseColumn = static_cast<int>(StudentColumn::FirstCourse);

// Keeps empty pieces, including a trailing one: "a\tb\t" gives {"a", "b", ""} and an empty text
// gives {""}, so every row has at least one cell.
std::vector<std::string> splitOn(std::string_view text, char by) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t at = std::min(text.find(by, start), text.size());
        out.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    return out;
}

bool blankRow(const std::vector<std::string>& cells) {
    return std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); });
}

std::optional<int> number(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Carries a changed student id into teaching-class lists and pins; the caller replaces the student
// record itself.
void renameStudent(Electives& e, const std::string& from, const std::string& to) {
    for (auto& t : e.teachingClasses) std::replace(t.students.begin(), t.students.end(), from, to);
    for (auto& p : e.pins)
        if (p.student == from) p.student = to;
}

// Teaching classes and pins keep only students the grade still has.
void dropMissingStudents(Electives& e) {
    auto missing = [&](const std::string& id) { return e.findStudent(id) == nullptr; };
    for (auto& t : e.teachingClasses) std::erase_if(t.students, missing);
    std::erase_if(e.pins, [&](const StudentPin& p) { return missing(p.student); });
}

// Fills the grade name only when it is unset and there are students, taking it from the first
// student's class. A class the model lacks leaves the name empty.
void noteGrade(SchoolModel& m) {
    if (!m.electives.gradeName.empty() || m.electives.students.empty()) return;
    if (const SchoolClass* c = m.FindClass(m.electives.students.front().className))
        m.electives.gradeName = c->gradeName;
}

}  // namespace

ElectivesSession::ElectivesSession(SchoolModel& model, StepRecorder record) : m_(model), record_(std::move(record)) {}

// The edit's Result decides both what is returned and whether RecordStep is told the step
// succeeded.
Result ElectivesSession::change(const std::string& name, const std::function<Result()>& edit) {
    Result outcome = Result::Ok();
    RecordStep(record_, name, ModelSection::Electives, [&] {
        // A refused edit leaves the electives exactly as they were.
        Electives before = m_.electives;
        outcome = edit();
        if (!outcome) m_.electives = std::move(before);
        return outcome.ok();
    });
    return outcome;
}

std::vector<std::string> ElectivesSession::courses() const { return dw::ElectiveCourseColumns(m_.electives); }

// The cells follow the StudentColumn layout: id, name, gender, class and combination, then one
// level per course column, empty when that course is not chosen. setCell indexes these cells by
// StudentColumn, so the two must stay in step.
std::vector<std::string> ElectivesSession::rowCells(const Student& s) const {
    std::vector<std::string> cells{s.id, s.name, s.gender, s.className, CombinationText(s)};
    for (const std::string& course : courses()) {
        auto r = std::find_if(s.requests.begin(), s.requests.end(),
                              [&](const ElectiveRequest& q) { return q.course == course; });
        cells.emplace_back(r == s.requests.end() ? std::string_view() : LevelText(r->level));
    }
    return cells;
}

Result ElectivesSession::paste(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    for (std::string line : splitOn(text, '\n')) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        // Every cell is normalised with NameKey before reading, as typed cells are in setCell.
        for (const std::string& cell : splitOn(line, '\t')) cells.push_back(dw::NameKey(cell));
        rows.push_back(std::move(cells));
    }
    std::vector<std::string> columns = courses();
    std::size_t first = 0;
    while (first < rows.size() && blankRow(rows[first])) ++first;
    // If the first non-blank row starts with the id heading, it is a header row. Its headers from
    // the first course column on replace the course columns, with empty headers dropped. Without
    // such a row, the current course columns are used.
    if (first < rows.size() && rows[first][0] == "学号") {
        columns.assign(rows[first].begin() + std::min<std::size_t>(kCourseColumn, rows[first].size()),
                       rows[first].end());
        std::erase(columns, std::string());
        ++first;
    }
    std::vector<Student> pasted;
    for (std::size_t i = first; i < rows.size(); ++i) {
        if (blankRow(rows[i])) continue;
        dw::StudentRowRead read = dw::ReadStudentRow(m_, pasted, rows[i], columns);
        // Any bad row refuses the whole paste. The row number counts from 1 over every pasted
        // line, blank ones included.
        if (!read.student) return Result::Fail("第" + std::to_string(i + 1) + "行：" + read.reason + "，没有粘贴");
        pasted.push_back(std::move(*read.student));
    }
    if (pasted.empty())
        return Result::Fail("粘贴的内容中没有学生（每行：学号、姓名、性别、行政班、组合、各科层次，用制表符分隔）");
    return change("粘贴学生选科（" + std::to_string(pasted.size()) + "人）", [&] {
        Electives& e = m_.electives;
        for (Student& s : pasted) {
            // A pasted student whose id is already present replaces that record in place; new ids
            // are appended in pasted order.
            auto at =
                std::find_if(e.students.begin(), e.students.end(), [&](const Student& o) { return o.id == s.id; });
            if (at != e.students.end())
                *at = std::move(s);
            else
                e.students.push_back(std::move(s));
        }
        noteGrade(m_);
        return Result::Ok();
    });
}

Result ElectivesSession::setCell(std::size_t row, int column, const std::string& text) {
    Electives& e = m_.electives;
    const std::vector<std::string> columns = courses();
    // Valid columns run from 0 to the last course column; with three course columns the last is
    // kCourseColumn + 2.
    if (row >= e.students.size() || column < 0 || column >= kCourseColumn + static_cast<int>(columns.size()))
        return Result::Fail("没有这个单元格");
    std::vector<std::string> cells = rowCells(e.students[row]);
    cells[static_cast<std::size_t>(column)] = dw::NameKey(text);
    if (column == static_cast<int>(StudentColumn::Combination))
        std::fill(cells.begin() + kCourseColumn, cells.end(), std::string());  // the combination decides
    else if (column >= kCourseColumn)
        cells[static_cast<std::size_t>(StudentColumn::Combination)].clear();  // the levels decide
    // The row is read against the students other than itself, and only a successful read reaches
    // change().
    std::vector<Student> others = e.students;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(row));
    dw::StudentRowRead read = dw::ReadStudentRow(m_, others, cells, columns);
    if (!read.student) return Result::Fail(read.reason);
    // The old id is kept so that pins and teaching-class lists can follow a changed id before the
    // row is overwritten.
    const std::string oldId = e.students[row].id;
    return change("修改学生" + read.student->id, [&] {
        renameStudent(e, oldId, read.student->id);
        e.students[row] = std::move(*read.student);
        return Result::Ok();
    });
}

Result ElectivesSession::removeStudents(const std::vector<std::string>& ids) {
    Electives& e = m_.electives;
    const auto gone = [&](const Student& s) { return std::find(ids.begin(), ids.end(), s.id) != ids.end(); };
    // Ids that are not in the grade are ignored; if none match, nothing is recorded.
    const auto count = std::count_if(e.students.begin(), e.students.end(), gone);
    if (count == 0) return Result::Fail("请先选择要删除的学生");
    return change("删除学生（" + std::to_string(count) + "人）", [&] {
        std::erase_if(e.students, gone);
        dropMissingStudents(e);
        return Result::Ok();
    });
}

// refusedRows is cleared first and then filled by ReadStudentSheet, whether or not the import goes
// ahead.
Result ElectivesSession::importStudents(const std::filesystem::path& file, std::string& refusedRows) {
    refusedRows.clear();
    spreadsheet::LoadResult loaded = spreadsheet::loadWorkbook(file);
    if (!loaded) return Result::Fail(loaded.error);
    const spreadsheet::Sheet* sheet = loaded.workbook->findSheet(dw::kStudentSheet);
    if (!sheet) return Result::Fail("工作簿中没有【" + std::string(dw::kStudentSheet) + "】表");
    std::vector<Student> students = dw::ReadStudentSheet(m_, *sheet, refusedRows);
    if (students.empty()) return Result::Fail("【" + std::string(dw::kStudentSheet) + "】表中没有可以导入的学生");
    // The import replaces the whole student list. The grade name is cleared so noteGrade takes it
    // from the new first student, and class lists and pins lose students the new list lacks.
    return change("导入学生选科（" + std::to_string(students.size()) + "人）", [&] {
        m_.electives.students = std::move(students);
        m_.electives.gradeName.clear();
        noteGrade(m_);
        dropMissingStudents(m_.electives);
        return Result::Ok();
    });
}

// The format comes from the file's extension; an unrecognised extension fails before anything is
// written.
Result ElectivesSession::exportTemplate(const std::filesystem::path& file) const {
    const auto format = spreadsheet::formatFromExtension(file);
    if (!format) return Result::Fail("模板只能保存为.xls或.xlsx工作簿");
    spreadsheet::Workbook workbook(*format);
    dw::WriteStudentTemplate(workbook);
    const spreadsheet::SaveResult saved = spreadsheet::saveWorkbook(workbook, file);
    if (!saved) return Result::Fail(saved.error);
    return Result::Ok();
}

Result ElectivesSession::setSettingCell(std::size_t row, SettingColumn column, const std::string& typed) {
    std::vector<ElectiveSetting>& settings = m_.electives.settings;
    // row may equal the row count, which appends a new setting seeded with the default hours and
    // class sizes; any larger row is refused.
    if (row > settings.size()) return Result::Fail("没有这一行走班设置");
    ElectiveSetting s = row < settings.size() ? settings[row] : ElectiveSetting{};
    if (row == settings.size()) {
        s.hours = kDefaultChosenHours;
        s.minSize = kDefaultMinSize;
        s.maxSize = kDefaultMaxSize;
    }
    // The teacher and room columns keep the typed text here and apply NameKey in their own cases
    // below.
    const std::string text =
        column == SettingColumn::Teachers || column == SettingColumn::Rooms ? typed : dw::NameKey(typed);
    // Parses the text as an integer of at least `least` into the field: "0" for hours is refused,
    // and "4" sets 4.
    auto count = [&](int& field, int least) -> Result {
        const auto n = number(text);
        if (!n || *n < least) return Result::Fail("“" + text + "”应为不小于" + std::to_string(least) + "的整数");
        field = *n;
        return Result::Ok();
    };
    Result parsed = Result::Ok();
    switch (column) {
        case SettingColumn::Course:
            if (text.empty()) return Result::Fail("请输入课程名称");
            s.course = text;
            break;
        case SettingColumn::Level:
            if (const auto level = LevelFromText(text))
                s.level = *level;
            else
                return Result::Fail("层次应为选考或学考");
            break;
        case SettingColumn::Hours: parsed = count(s.hours, 1); break;
        case SettingColumn::MinSize: parsed = count(s.minSize, 1); break;
        case SettingColumn::MaxSize: parsed = count(s.maxSize, 1); break;
        case SettingColumn::Teachers:
            s.teachers = dw::TeacherQuotasFromText(dw::NameKey(text));
            // Every named teacher must exist in the model, or the setting is refused.
            for (const TeacherQuota& q : s.teachers)
                if (!m_.FindTeacher(q.teacher)) return Result::Fail("教师“" + q.teacher + "”不存在");
            break;
        case SettingColumn::Rooms: s.rooms = dw::ListFromText(dw::NameKey(text)); break;
        case SettingColumn::Count: return Result::Fail("没有这一列");
    }
    if (!parsed) return parsed;
    // These checks see the edited copy, so changing one field can be refused because of another,
    // such as a minimum size raised above the existing maximum.
    if (s.minSize > s.maxSize) return Result::Fail("最少人数不能多于最多人数");
    // Hours may not exceed the week's slots; a week of 5 days of 8 periods allows at most 40.
    if (s.hours > m_.info.daysPerWeek * m_.info.periodsPerDay) return Result::Fail("周课时超过了一周的节数");
    // A course and level pair may have only one setting row.
    for (std::size_t i = 0; i < settings.size(); ++i)
        if (i != row && settings[i].course == s.course && settings[i].level == s.level)
            return Result::Fail(s.course + std::string(LevelText(s.level)) + "已经有走班设置");
    return change("走班设置：" + s.course + std::string(LevelText(s.level)), [&] {
        if (row == settings.size())
            settings.push_back(std::move(s));
        else
            settings[row] = std::move(s);
        return Result::Ok();
    });
}

int ElectivesSession::addDefaultSettings() {
    int added = 0;
    (void)change("添加缺省走班设置", [&] {
        added = AddDefaultElectiveSettings(m_);
        // The step's result is dropped. A pass that adds nothing fails, so the snapshot is
        // restored and 0 is returned.
        return added > 0 ? Result::Ok() : Result::Fail("每门课程（层次）都已有走班设置");
    });
    return added;
}

Result ElectivesSession::removeSetting(std::size_t row) {
    std::vector<ElectiveSetting>& settings = m_.electives.settings;
    if (row >= settings.size()) return Result::Fail("请先选择要删除的走班设置");
    return change("删除走班设置：" + settings[row].course + std::string(LevelText(settings[row].level)), [&] {
        settings.erase(settings.begin() + static_cast<std::ptrdiff_t>(row));
        return Result::Ok();
    });
}

// Sectioning reads this copy, with the default settings added; the live model is left as it is.
SchoolModel ElectivesSession::sectioningInput() const {
    SchoolModel input = m_;
    AddDefaultElectiveSettings(input);
    return input;
}

Result ElectivesSession::applySectioning(const SchoolModel& input, const SectioningOutcome& outcome) {
    // If students or pins changed after `input` was taken, the outcome no longer fits the model
    // and is refused.
    if (input.electives.students != m_.electives.students || input.electives.pins != m_.electives.pins)
        return Result::Fail("分班期间学生选科数据又修改过，请重新分班");
    return change("分班与时段", [&] {
        // The copy's settings, defaults included, become the model's, so the applied sectioning
        // and the stored settings agree.
        m_.electives.settings = input.electives.settings;
        ApplySectioning(m_, outcome);
        // Cached for currentOutcome and blockLine.
        outcome_ = outcome;
        return Result::Ok();
    });
}

Result ElectivesSession::section(const SectioningOptions& options) {
    if (m_.electives.students.empty()) return Result::Fail("还没有学生选科数据");
    const SchoolModel input = sectioningInput();
    return applySectioning(input, SectionStudents(input, options));
}

const SectioningOutcome* ElectivesSession::currentOutcome() const {
    // The cached outcome counts only while the teaching classes still equal the ones it produced;
    // any later change to them hides it.
    if (!outcome_ || outcome_->teachingClasses != m_.electives.teachingClasses) return nullptr;
    return &*outcome_;
}

std::string ElectivesSession::blockLine() const {
    if (const SectioningOutcome* o = currentOutcome()) return BlockCountText(*o);
    const Electives& e = m_.electives;
    if (e.blocks.empty()) return "尚未分班";
    int hours = 0;
    // Without a current outcome, the line is rebuilt from the stored blocks by summing each
    // block's weekly hours.
    for (const ElectiveBlock& b : e.blocks) hours += BlockHours(e.teachingClasses, e, b.name);
    return "时段数：" + std::to_string(e.blocks.size()) + "，每周" + std::to_string(hours) + "节";
}

Result ElectivesSession::setLocked(const std::string& name, bool locked) {
    auto& classes = m_.electives.teachingClasses;
    auto t = std::find_if(classes.begin(), classes.end(), [&](const TeachingClass& c) { return c.name == name; });
    if (t == classes.end()) return Result::Fail("没有名为“" + name + "”的教学班");
    // Setting the state the class already has succeeds without recording a step.
    if (t->locked == locked) return Result::Ok();
    return change((locked ? "锁定教学班" : "解除锁定") + name, [&] {
        t->locked = locked;
        return Result::Ok();
    });
}

Result ElectivesSession::pinStudent(const std::string& id, const std::string& name) {
    Electives& e = m_.electives;
    const Student* s = e.findStudent(id);
    if (!s) return Result::Fail("没有学号为" + id + "的学生");
    const TeachingClass* target = e.findTeachingClass(name);
    if (!target) return Result::Fail("没有名为“" + name + "”的教学班");
    const ElectiveRequest wanted{target->course, target->level};
    // The student must have requested the teaching class's course at that class's level.
    if (std::find(s->requests.begin(), s->requests.end(), wanted) == s->requests.end())
        return Result::Fail(s->name + "没有选" + target->course + std::string(LevelText(target->level)));
    return change("把" + s->name + "固定在" + name, [&] {
        // One pin per course and level: an earlier one for a sibling class goes.
        std::erase_if(e.pins, [&](const StudentPin& p) {
            const TeachingClass* t = e.findTeachingClass(p.teachingClass);
            // A pin whose class no longer exists is kept, since its course cannot be looked up.
            return p.student == id && t && t->course == wanted.course && t->level == wanted.level;
        });
        e.pins.push_back({id, name});
        // The student leaves every class of that course and level and then joins the target.
        // Pinning to class X therefore removes the student from a sibling class Y and adds them to
        // X.
        for (TeachingClass& t : e.teachingClasses)
            if (t.course == wanted.course && t.level == wanted.level) std::erase(t.students, id);
        for (TeachingClass& t : e.teachingClasses)
            if (t.name == name) t.students.push_back(id);
        return Result::Ok();
    });
}

Result ElectivesSession::unpinStudent(const std::string& id, const std::string& name) {
    Electives& e = m_.electives;
    const StudentPin pin{id, name};
    if (std::find(e.pins.begin(), e.pins.end(), pin) == e.pins.end())
        return Result::Fail("学号" + id + "没有固定在" + name);
    return change("解除固定" + id + "（" + name + "）", [&] {
        // Only the pin is removed; the student stays in the teaching class they were placed in.
        std::erase(e.pins, pin);
        return Result::Ok();
    });
}

}  // namespace kestrin
