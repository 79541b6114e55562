// The sheet readers of the data workbook import, one function per sheet.
// Each reads rows from row 1 until its key cell is empty, checks what it
// reads (names that exist, days 1..7, periods 1..14) and passes over the
// rows that fail, with the message the user needs where there is one.
#pragma once

#include "common/profile.h"
#include "common/prompter.h"
#include "exchange/master_sheets.h"
#include "model/school_model.h"
#include "workbook/workbook.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace kestrin::data_workbook {

class SheetReader {
public:
    SheetReader(SchoolModel& model, const spreadsheet::Workbook& workbook, Prompter& prompter, Profile* profile)
        : m_(model), wb_(workbook), prompter_(prompter), profile_(profile) {}

    void schoolInfo();
    void grades();
    void renames();
    void dayPeriods();
    // "课程", "晚课时" or "早课时"; `missing` names the sheet in the message.
    void courseHours(std::string_view sheetName, std::string_view missing, float CourseHours::*hours);
    void teachers();
    void assignments();
    void exclusions();
    void teacherBlocks();
    void classBlocks();
    void consecutive();
    void mergedGroups();
    void features();
    void dayTexts();
    // Reads the two master sheets; the number of classes whose timetable was read.
    int masterSheets();
    void pending();
    void fixedLessons();
    void rooms();
    // Sets every entry's placed counters from the lessons now in the timetables.
    void recountPlaced();

private:
    // The sheet, or null after the "not found" message when one is given.
    const spreadsheet::Sheet* sheet(std::string_view name, std::string_view missingName = {});
    void tell(const std::string& text);
    CourseHours* entryOf(std::string_view className, std::string_view course);
    // A teacher named in a cell: a name the teacher sheet kept apart as
    // written when written so, else the name's normal form.
    std::string teacherName(const spreadsheet::Sheet& s, int row, int column) const;

    SchoolModel& m_;
    const spreadsheet::Workbook& wb_;
    Prompter& prompter_;
    Profile* profile_;
    // Teacher-sheet names kept as written because their normal form was taken.
    KeptTeacherNames keptApart_;
};

}  // namespace kestrin::data_workbook
