/*
 * Holds the day and period labels of the maxima window, the current row of each and which value
 * editor is open; acceptChoice turns the current row into the 1-based index the model's maxima
 * use.
 */
#include "editing/rule_dialogs/maxima_lists.h"

#include "reports/statistics.h"

namespace kestrin {

MaximaLists::MaximaLists(const SchoolInfo& info) {
    // A week of fewer than one day falls back to five days; more than kMaxDays is capped.
    const int days = info.daysPerWeek < 1 ? 5 : std::min(info.daysPerWeek, kMaxDays);
    for (int d = 1; d <= days; ++d) dayLabels_.emplace_back(kDayNames[d]);
    // The distribution headers name the periods the same way, days after them.
    std::vector<std::string> headers = DistributionPeriodHeaders(info);
    const int periods = std::clamp(info.periodsPerDay, 0, kMaxUsablePeriods);
    // Takes periodsPerDay headers, clamped to 0..kMaxUsablePeriods, and never more headers than
    // exist.
    periodLabels_.assign(headers.begin(), headers.begin() + std::min<std::size_t>(periods, headers.size()));
}

std::vector<std::string> MaximaLists::choices(MaxKind kind) {
    std::vector<std::string> items;
    const int most = kind == MaxKind::PerDay ? kMostPerDayChoice : kMostPerPeriodChoice;
    // Choices run from 0 to the kind's most, so the list holds most + 1 entries.
    for (int v = 0; v <= most; ++v) items.push_back(std::to_string(v));
    return items;
}

void MaximaLists::clickValue(MaxKind kind, int row) {
    if (row < 0 || row >= static_cast<int>(labels(kind).size())) return;
    (kind == MaxKind::PerDay ? currentDay_ : currentPeriod_) = row;
    editor_ = kind;
}

void MaximaLists::clickLabel(MaxKind kind, int row) {
    if (row >= 0 && row < static_cast<int>(labels(kind).size()))
        (kind == MaxKind::PerDay ? currentDay_ : currentPeriod_) = row;
    // A label click selects the row and closes the editor; an out-of-range row only closes it.
    editor_.reset();
}

std::optional<int> MaximaLists::acceptChoice(MaxKind kind, int value, std::optional<int> shown,
                                             Prompter& prompter) const {
    const std::optional<int> row = currentRow(kind);
    if (!row) {
        prompter.inform(kMaximaNoCell, kReminderTitle);
        return std::nullopt;
    }
    if (shown && *shown == value) {
        prompter.inform(kMaximaUnchanged, kReminderTitle);
        return std::nullopt;
    }
    return *row + 1;
}

}  // namespace kestrin
