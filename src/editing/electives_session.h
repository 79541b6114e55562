// The 选班排课 page: the grade's students and their choices, the settings of
// every elective course and level, the sectioning into teaching classes and
// blocks, locks and pins. Every change is one named step of the project's
// history (the electives section); a change that is refused says why and
// leaves the project as it was.
#pragma once

#include "common/result.h"
#include "editing/project_history.h"
#include "model/school_model.h"
#include "scheduler/sectioning.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// The columns of the students' grid ahead of the course columns.
enum class StudentColumn : int { Id = 0, Name, Gender, ClassName, Combination, FirstCourse };

// The columns of the settings' grid.
enum class SettingColumn : int { Course = 0, Level, Hours, MinSize, MaxSize, Teachers, Rooms, Count };

class ElectivesSession {
public:
    ElectivesSession(SchoolModel& model, StepRecorder record = {});

    const Electives& electives() const { return m_.electives; }
    const SchoolModel& model() const { return m_; }

    // The course columns of the grid: the settings' courses, then those the
    // students ask for (the six of a 3+1+2 grade while there are none).
    std::vector<std::string> courses() const;
    // A student's grid row: 学号, 姓名, 性别, 行政班, 组合, then 选考 / 学考 / ""
    // per course of courses().
    std::vector<std::string> rowCells(const Student& student) const;

    // Tab-separated rows from a spreadsheet, in the grid's columns; a first
    // row starting with "学号" names the course columns instead. A student
    // whose 学号 is there already is replaced, the others are added. One
    // bad row refuses the whole paste, naming the row and why.
    Result paste(std::string_view text);
    // One grid cell typed over. Typing 组合 sets every course from it.
    Result setCell(std::size_t row, int column, const std::string& text);
    Result removeStudents(const std::vector<std::string>& ids);
    // "导入学生选科…": the students of the workbook's "学生选科" sheet take the
    // place of the grade's students; rows it cannot use are named, the
    // others come in.
    Result importStudents(const std::filesystem::path& workbook, std::string& refusedRows);
    // "导出学生选科模板…": an empty sheet with the course columns.
    Result exportTemplate(const std::filesystem::path& workbook) const;

    // A setting's cell typed over (teachers as "王芳×2、李娜", rooms as "甲、乙").
    Result setSettingCell(std::size_t row, SettingColumn column, const std::string& text);
    // The default settings of the courses and levels the students ask for
    // and no setting covers; the number added.
    int addDefaultSettings();
    Result removeSetting(std::size_t row);

    // The school as the sectioning sees it: the missing settings filled in
    // with their defaults. The sectioning may run on a copy of it elsewhere.
    SchoolModel sectioningInput() const;
    // The outcome of a sectioning of `input` made the grade's teaching
    // classes and blocks (and the defaults its settings), one step; refused
    // when the students changed since the input was taken.
    Result applySectioning(const SchoolModel& input, const SectioningOutcome& outcome);
    // Both at once, on this thread.
    Result section(const SectioningOptions& options = {});
    // The last sectioning applied here, while the teaching classes are still
    // its own (an undo or another change makes it stale).
    const SectioningOutcome* currentOutcome() const;
    // "时段数：6（最少为6，已证明），每周18节", or without a current outcome
    // the blocks and lessons as they are stored.
    std::string blockLine() const;

    Result setLocked(const std::string& teachingClass, bool locked);
    // Holds the student in the teaching class (taken out of the other class
    // of that course and level); refused when the student does not take
    // the course at that level.
    Result pinStudent(const std::string& student, const std::string& teachingClass);
    Result unpinStudent(const std::string& student, const std::string& teachingClass);

private:
    Result change(const std::string& name, const std::function<Result()>& edit);

    SchoolModel& m_;
    StepRecorder record_;
    std::optional<SectioningOutcome> outcome_;
};

}  // namespace kestrin
