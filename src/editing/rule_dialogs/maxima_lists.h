// The two lists of the maximum windows: the most lessons on each day of the
// week ("每天允许安排的最大次数") and at each period summed over the week
// ("每节允许安排的最大次数"), with the drop-down list that edits the value
// of the current row and the checks of a chosen value.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kestrin {

inline constexpr const char* kMaximaNoCell = "请选择要修改最大节次的单元格";
inline constexpr const char* kMaximaUnchanged = "选择的最大节数和原最大节数相同，没有发生变化，不用修改";
inline constexpr const char* kMaximaResetDone = "重置完毕";
inline constexpr int kMostPerDayChoice = 14;
inline constexpr int kMostPerPeriodChoice = 7;

enum class MaxKind { PerDay, PerPeriod };

// The maximum of a course entry or a teacher on day or period `index` (1-based).
template <typename Record>
int& MaximumOf(Record& r, MaxKind kind, int index) {
    return kind == MaxKind::PerDay ? r.maxPerDay[index - 1] : r.maxPerPeriod[index - 1];
}
template <typename Record>
int MaximumOf(const Record& r, MaxKind kind, int index) {
    return kind == MaxKind::PerDay ? r.maxPerDay[index - 1] : r.maxPerPeriod[index - 1];
}

// The sums a close check compares with the hours: days 1..D, periods 1..P.
template <typename Record>
int MaximaSum(const SchoolInfo& info, const Record& r, MaxKind kind) {
    const int n = kind == MaxKind::PerDay ? std::clamp(info.daysPerWeek, 0, kMaxDays)
                                          : std::clamp(info.periodsPerDay, 0, kMaxPeriods);
    int sum = 0;
    for (int i = 1; i <= n; ++i) sum += MaximumOf(r, kind, i);
    return sum;
}

class MaximaLists {
public:
    explicit MaximaLists(const SchoolInfo& info);

    // Row labels: "星期一" … (five days when the school has none), and
    // "早n", "上n", "下n", "晚n" for the periods of a day.
    const std::vector<std::string>& labels(MaxKind kind) const {
        return kind == MaxKind::PerDay ? dayLabels_ : periodLabels_;
    }
    // The drop-down list's items: "0" … "14" for a day, "0" … "7" for a period.
    static std::vector<std::string> choices(MaxKind kind);

    // A click on a row's value: the row becomes current and its list's
    // editor opens (the other one closes).
    void clickValue(MaxKind kind, int row);
    // A click on a row's label, or on a list of the window: no editor stays open.
    void clickLabel(MaxKind kind, int row);
    void closeEditors() { editor_.reset(); }
    std::optional<MaxKind> openEditor() const { return editor_; }
    std::optional<int> currentRow(MaxKind kind) const { return kind == MaxKind::PerDay ? currentDay_ : currentPeriod_; }

    // The day or period a value chosen in the editor goes to, after the
    // checks: a current row, and a value other than the one its cell shows
    // (`shown`, nothing when no record is shown). Nothing, with the
    // message, when a check fails.
    std::optional<int> acceptChoice(MaxKind kind, int value, std::optional<int> shown, Prompter& prompter) const;

private:
    std::vector<std::string> dayLabels_;
    std::vector<std::string> periodLabels_;
    std::optional<int> currentDay_;
    std::optional<int> currentPeriod_;
    std::optional<MaxKind> editor_;
};

// The two lists' cell texts for a record: its maximum of every row as "%d".
template <typename Record>
std::vector<std::string> MaximaTexts(const MaximaLists& lists, const Record& r, MaxKind kind) {
    std::vector<std::string> texts;
    for (int i = 1; i <= static_cast<int>(lists.labels(kind).size()); ++i)
        texts.push_back(std::to_string(MaximumOf(r, kind, i)));
    return texts;
}

}  // namespace kestrin
