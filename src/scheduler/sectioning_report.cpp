/*
 * Turns a grade's electives, and optionally one sectioning outcome, into the report's text lines.
 * CombinationText reduces a student to the leading pieces of their chosen courses, and
 * CombinationSummary groups students by that text, counts them per administrative class and orders
 * the groups by size. ElectivesReport writes the combinations, then the teaching classes and
 * blocks. These come from the outcome when one is given and from the electives otherwise. Only
 * with an outcome does it add the block counts per lesson-length group, the warnings and the unmet
 * requests.
 */
#include "scheduler/sectioning_report.h"

#include "model/cell_text.h"

#include <algorithm>

namespace kestrin {

std::string CombinationText(const Student& student) {
    std::string text;
    for (const auto& r : student.requests)
        if (r.level == ElectiveLevel::kChosen) text += r.course.substr(0, FirstCharLength(r.course));
    // Students with no chosen course still get a non-empty key, so they all fall into one shared
    // group instead of an empty one.
    return text.empty() ? "（无选考）" : text;
}

std::vector<CombinationCount> CombinationSummary(const Electives& e) {
    // The map keys groups by their text, so they come out in text order; the stable sort below
    // keeps that order among groups of equal size, e.g. two combinations of 30 students each stay
    // in map order.
    std::map<std::string, CombinationCount> byText;
    for (const auto& s : e.students) {
        CombinationCount& c = byText[CombinationText(s)];
        c.combination = CombinationText(s);
        ++c.students;
        ++c.perClass[s.className];
    }
    std::vector<CombinationCount> out;
    // Moving out of the map is fine because byText is discarded when the function returns.
    for (auto& [text, c] : byText) out.push_back(std::move(c));
    std::stable_sort(out.begin(), out.end(),
                     [](const CombinationCount& a, const CombinationCount& b) { return a.students > b.students; });
    return out;
}

namespace {

void combinationLines(const Electives& e, std::vector<std::string>& lines) {
    lines.push_back("选科组合（" + std::to_string(e.students.size()) + "名学生）：");
    for (const auto& c : CombinationSummary(e)) {
        std::string line = "  " + c.combination + "：" + std::to_string(c.students) + "人（";
        bool first = true;
        // perClass is a map, so administrative classes appear in name order, joined by a
        // full-width comma with none before the first.
        for (const auto& [cls, n] : c.perClass) {
            line += (first ? "" : "，") + cls + " " + std::to_string(n);
            first = false;
        }
        lines.push_back(line + "）");
    }
}

void classLines(const Electives& e, const std::vector<TeachingClass>& classes, std::vector<std::string>& lines) {
    lines.push_back("教学班（" + std::to_string(classes.size()) + "个）：");
    for (const auto& t : classes) {
        std::map<std::string, int> from;
        for (const auto& id : t.students)
            if (const Student* s = e.findStudent(id)) ++from[s->className];
        lines.push_back("  " + t.name + "  " + (t.block.empty() ? "（未分时段）" : t.block) + "  教师：" +
                        (t.teacher.empty() ? "（无）" : t.teacher) + "  教室：" + (t.room.empty() ? "（无）" : t.room) +
                        "  " + std::to_string(t.students.size()) + "人，来自" + std::to_string(from.size()) +
                        "个行政班" + (t.locked ? "  已锁定" : ""));
    }
}

void blockLines(const std::vector<ElectiveBlock>& blocks, const std::vector<TeachingClass>& classes,
                std::vector<std::string>& lines) {
    lines.push_back("走班时段（" + std::to_string(blocks.size()) + "个）：");
    for (const auto& b : blocks) {
        std::string members;
        for (const auto& t : classes)
            if (t.block == b.name) members += (members.empty() ? "" : "、") + t.name;
        std::string slots;
        for (const auto& [day, period] : b.slots)
            slots += (slots.empty() ? "" : " ") + std::to_string(day) + "-" + std::to_string(period);
        lines.push_back("  " + b.name + "：" + members + (slots.empty() ? "" : "  节次：" + slots));
    }
}

}  // namespace

std::vector<std::string> ElectivesReport(const Electives& e, const SectioningOutcome* outcome) {
    std::vector<std::string> lines;
    if (!e.gradeName.empty()) lines.push_back("年级：" + e.gradeName);
    combinationLines(e, lines);
    // With an outcome, the sectioning's classes and blocks replace the electives' own, so the
    // report shows that result and not the stored state.
    const auto& classes = outcome ? outcome->teachingClasses : e.teachingClasses;
    const auto& blocks = outcome ? outcome->blocks : e.blocks;
    classLines(e, classes, lines);
    blockLines(blocks, classes, lines);
    if (!outcome) return lines;
    lines.push_back(BlockCountText(*outcome));
    // Each group line gives its weekly hours, the blocks it used, the lower bound, whether that
    // bound was proven, and whether the integer program or the heuristic found it.
    for (const auto& g : outcome->groups)
        lines.push_back("  每周" + std::to_string(g.hours) + "节的课程：" + std::to_string(g.blocks) +
                        "个时段（最少为" + std::to_string(g.bound) + (g.proven ? "，已证明" : "") +
                        (g.exact ? "，整数规划求得" : "，启发式求得") + "）");
    for (const auto& w : outcome->warnings) lines.push_back("注意：" + w);
    if (outcome->unmet.empty()) {
        lines.push_back("全部选课都已满足");
    } else {
        lines.push_back("未满足的选课（" + std::to_string(outcome->unmet.size()) + "项）：");
        for (const auto& u : outcome->unmet) {
            const Student* s = e.findStudent(u.student);
            // When the student cannot be found, the line shows only the id, without a name.
            lines.push_back("  " + u.student + (s ? " " + s->name : "") + "  " + u.request.course +
                            std::string(LevelText(u.request.level)) + "：" + u.reason);
        }
    }
    return lines;
}

}  // namespace kestrin
