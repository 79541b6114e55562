// What the exchange and pending tests compare: a printable picture of every
// timetable, fixed-lesson cell, slot state and pending lesson (so "nothing
// changed" is one equality), and the strict agreement of class and teacher
// timetables, which also sees odd/even pairs and merged lessons.
#pragma once

#include "model/cell_text.h"
#include "model/school_model.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kestrin::testing {

inline std::string Snapshot(const SchoolModel& m) {
    std::string out;
    auto grid = [&](const std::string& who, const TextGrid& g, const SlotGrid& s) {
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxPeriods; ++p)
                if (!g.at(d, p).empty() || s.at(d, p) != kSlotFree)
                    out += who + " " + std::to_string(d) + "-" + std::to_string(p) + " " + g.at(d, p) + " " +
                           std::to_string(s.at(d, p)) + "\n";
        out += who + " count " + std::to_string(g.count()) + "\n";
    };
    for (const auto& c : m.classes) {
        grid(c.name, c.timetable, c.slotState);
        grid(c.name + " fixed", c.fixedLessons, c.slotState);
        for (int i = 1; i <= kPendingSlots; ++i)
            if (!c.pending[i].empty()) out += c.name + " pending " + std::to_string(i) + " " + c.pending[i] + "\n";
        c.forEachEntry([&](const CourseHours& e) {
            out += c.name + " " + e.course + " placed " + std::to_string(e.placed) + "\n";
        });
    }
    for (const auto& t : m.teachers) grid(t.name, t.timetable, t.slotState);
    return out;
}

// Every lesson text of a class, in its timetable or its pending area, sorted:
// moves and transfers keep this the same.
inline std::vector<std::string> LessonsOf(const SchoolClass& c) {
    std::vector<std::string> out;
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxPeriods; ++p)
            if (!c.timetable.at(d, p).empty()) out.push_back(c.timetable.at(d, p));
    for (int i = 1; i <= kPendingSlots; ++i)
        if (!c.pending[i].empty()) out.push_back(c.pending[i]);
    std::sort(out.begin(), out.end());
    return out;
}

using Half = std::pair<std::string, std::string>;  // (class, course)

// The (class, course) lessons a teacher cell claims: plain, merged or the
// combined odd/even form.
inline std::set<Half> ClaimsOf(std::string_view cell) {
    std::set<Half> out;
    if (cell.empty()) return out;
    const CellParts parts = SplitCell(cell);
    if (parts.tail.find('-') != std::string_view::npos) {
        PairParts pair;
        if (SplitPairCell(cell, pair)) {
            out.insert({std::string(pair.teacher1), std::string(pair.course1)});
            out.insert({std::string(pair.teacher2), std::string(pair.course2)});
        }
        return out;
    }
    std::string_view head = parts.head;
    for (auto dash = head.find('-');; dash = head.find('-')) {
        out.insert({std::string(head.substr(0, dash)), std::string(parts.tail)});
        if (dash == std::string_view::npos) break;
        head.remove_prefix(dash + 1);
    }
    return out;
}

// Differences between what the class timetables put in each teacher's cell
// and what the teacher cells hold ("" when they agree exactly).
inline std::string TimetableDisagreement(const SchoolModel& m) {
    std::string out;
    for (const auto& t : m.teachers)
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxPeriods; ++p) {
                std::set<Half> expected;
                for (const auto& c : m.classes) {
                    const std::string& cell = c.timetable.at(d, p);
                    PairParts pair;
                    if (SplitPairCell(cell, pair)) {
                        if (pair.teacher1 == t.name) expected.insert({c.name, std::string(pair.course1)});
                        if (pair.teacher2 == t.name) expected.insert({c.name, std::string(pair.course2)});
                    } else if (!cell.empty() && SplitCell(cell).head == t.name) {
                        expected.insert({c.name, std::string(SplitCell(cell).tail)});
                    }
                }
                if (ClaimsOf(t.timetable.at(d, p)) != expected)
                    out += t.name + " " + std::to_string(d) + "-" + std::to_string(p) + " holds '" +
                           t.timetable.at(d, p) + "'\n";
            }
    return out;
}

}  // namespace kestrin::testing
