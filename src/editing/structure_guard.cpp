/*
 * Wraps a timetable edit so that the double periods and synchronised courses it breaks are asked
 * about. GuardDoublesAndSync snapshots the timetables, the double-period count of each class
 * course set to have some, and the current sync failures. It then runs the edit and compares: a
 * course with fewer double periods than before and than set, and any new sync failure, each yield
 * a question. A single no restores every changed cell from the snapshot.
 */
#include "editing/structure_guard.h"

#include "common/text_format.h"
#include "editing/timetable_changes.h"
#include "reports/conflict_check.h"
#include "reports/quality_report.h"

#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace kestrin {

namespace {

constexpr const char* kAskTail = "，继续调课请点击是，取消调课请点击否";

using CourseKey = std::pair<std::string, std::string>;  // class, course
using SyncKey = std::tuple<std::string, std::string, int, int>;

// The double periods of every class course set to have some.
std::map<CourseKey, int> doublePeriods(const SchoolModel& m) {
    std::map<CourseKey, int> out;
    for (const SchoolClass& c : m.classes)
        c.forEachEntry([&](const CourseHours& e) {
            if (e.consecutive > 0) out[{c.name, e.course}] = CountDoublePeriods(m.info, c, e.course);
        });
    return out;
}

// The key is the whole failure, so a failure that already existed before the edit is recognised by
// the same class, course, day and period.
std::set<SyncKey> syncFailures(const SchoolModel& m) {
    std::set<SyncKey> out;
    for (const SyncFailure& f : FindSyncFailures(m)) out.insert({f.className, f.course, f.day, f.period});
    return out;
}

// With no sync groups and no course set to have double periods there is nothing to guard, and the
// edit runs without a snapshot.
bool watchesAnything(const SchoolModel& m) {
    if (m.syncGroups.rowCount() > 0) return true;
    for (const SchoolClass& c : m.classes) {
        bool any = false;
        c.forEachEntry([&](const CourseHours& e) { any = any || e.consecutive > 0; });
        if (any) return true;
    }
    return false;
}

// A course that lost a double period it needs: fewer than before and fewer than set.
void askSplitDoubles(const SchoolModel& m, const std::map<CourseKey, int>& before, std::vector<std::string>& out) {
    for (const auto& [key, now] : doublePeriods(m)) {
        const auto was = before.find(key);
        // A course not in the earlier map, or not losing double periods, is skipped; e.g. set 2,
        // before 2, now 1 asks, while before 1, now 1 does not.
        if (was == before.end() || now >= was->second) continue;
        const CourseHours* e = FindCourseHours(*m.FindClass(key.first), key.second);
        if (now < e->consecutive) out.push_back(SplitDoublePeriodQuestion(key.first, key.second, e->consecutive, now));
    }
}

// A synchronised course the edit pulled away from its group: one question a class course.
void askBrokenSync(const SchoolModel& m, const std::set<SyncKey>& before, std::vector<std::string>& out) {
    std::set<CourseKey> asked;
    for (const SyncKey& f : syncFailures(m)) {
        const auto& [cls, course, day, period] = f;
        // Failures present before the edit are not asked about, and each class course is asked
        // once, at its first failing slot in set order.
        if (before.contains(f) || !asked.insert({cls, course}).second) continue;
        out.push_back(BrokenSyncQuestion(cls, course, day, period));
    }
}

}  // namespace

std::string SplitDoublePeriodQuestion(const std::string& className, const std::string& course, int setCount,
                                      int leftCount) {
    return Format("班级：%s的课程：%s设定每周%d次连堂，这次调课会拆开连堂（调课后只有%d次连堂）%s", className.c_str(),
                  course.c_str(), setCount, leftCount, kAskTail);
}

std::string BrokenSyncQuestion(const std::string& className, const std::string& course, int day, int period) {
    return Format("课程同步：班级：%s的课程：%s在星期：%d第%d节将不再与同组班级同时上课%s", className.c_str(),
                  course.c_str(), day, period, kAskTail);
}

bool GuardDoublesAndSync(SchoolModel& m, Prompter& prompter, const std::function<bool(Prompter&)>& edit) {
    if (!watchesAnything(m)) return edit(prompter);
    const TimetableState saved = CaptureTimetables(m);
    const std::map<CourseKey, int> doublesBefore = doublePeriods(m);
    const std::set<SyncKey> syncBefore = syncFailures(m);
    if (!edit(prompter)) return false;
    std::vector<std::string> questions;
    askSplitDoubles(m, doublesBefore, questions);
    askBrokenSync(m, syncBefore, questions);
    // Questions are asked in order, split double periods first; the first no stops the asking and
    // rolls back.
    for (const std::string& q : questions)
        if (!prompter.askYesNo(q, kReminderTitle)) {
            // Put back what the edit changed, as an undo does.
            for (const TimetableChange& change : DiffTimetables(saved, m)) RestoreBefore(m, change);
            return false;
        }
    return true;
}

}  // namespace kestrin
