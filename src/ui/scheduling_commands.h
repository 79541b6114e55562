// The scheduling page's commands: "自动排课" (question, input check, backup,
// clearing, then the run in its progress window) and "清空课表".
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace kestrin::ui {

class CMainFrame;

struct SchedulingChoices {
    // "课程排不下去时允许忽略最大排课次数限制": set at start, not saved.
    bool ignoreMaximaWhenStuck = true;
    // A fixed seed for the run's random choices (tests); else the clock's.
    std::optional<std::uint32_t> seed;
};

// How "自动排课" ended.
struct SchedulingRunEnd {
    // The run's last line ("恭喜你排课结束，可以开始调课了" or the conflict
    // text); empty when the command ended before the run.
    QString resultLine;
    // The run went to its end without clashes, so the completion pass may
    // be offered for the lessons it left pending.
    bool completionMayFollow = false;
};

SchedulingRunEnd RunSchedulingCommand(CMainFrame& frame, SchedulingChoices& choices);
// True when the timetables were cleared.
bool RunClearCommand(CMainFrame& frame);

}  // namespace kestrin::ui
