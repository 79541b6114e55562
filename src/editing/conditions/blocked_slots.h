// The two slot pages: the slots in which a class ("班级不排") or a teacher
// ("教师不排") takes no lesson. The page shows the week of the row clicked
// in its list; a click on a cell, a drag over cells or a click on a day or
// period header blocks or opens those slots in that row and in every ticked
// row alike. Fixed lessons stay as they are.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

inline constexpr const char* kBlockedText = "不排";
inline constexpr const char* kFixedText = "固定课";
inline constexpr const char* kBlockedCaptionSuffix = "不排课表";
inline constexpr const char* kFixedHere =
    "您点击的节次为固定课，取消当前节次的固定课只能到：课表编排---固定课表窗口修改";
inline constexpr const char* kFixedInOther =
    "%s在星期：-节次：上为固定课，取消当前节次的固定课只能到：课表编排---固定课表窗口修改";
inline constexpr const char* kSameChangeTail = "，点是立即执行，点否取消执行，今后不再提示！";
inline constexpr const char* kSameChangeTitle = "操作提示";
inline constexpr const char* kUnlockQuestion =
    "解除锁定将解除系统自动锁定的节次（手动设定的和固定课的不排不解除），不可恢复，将导致排课结果不理想，"
    "您确定要执行此操作吗";

enum class SlotOwner { Class, Teacher };

struct Slot {
    int day = 0;
    int period = 0;
};

class BlockedSlotsSession {
public:
    BlockedSlotsSession(SchoolModel& model, Prompter& prompter, SlotOwner owner);

    SlotOwner owner() const { return owner_; }
    // The row clicked in the list: its week is shown.
    void select(std::string_view name) { current_ = name; }
    const std::string& current() const { return current_; }
    // The ticked rows of the list, in list order.
    void setTicked(std::vector<std::string> names) { ticked_ = std::move(names); }
    // The rows a change applies to: the shown row, then every other ticked row.
    std::vector<std::string> targets() const;

    // The name and "不排课表", or the name and the rows a change will reach.
    std::string caption() const;
    // "不排", "固定课" or "" for a slot of the shown row.
    std::string cellText(int day, int period) const;
    int days() const;
    int periods() const;
    std::vector<std::string> rowLabels() const;

    // A click on one cell: a "不排" cell opens, an empty cell is blocked.
    bool click(int day, int period);
    // A drag over cells: all of them take what the first cell's click would do.
    bool paint(const std::vector<Slot>& cells);
    // A header click: the whole day (or period) is blocked, or opened when
    // every slot of it that can change is blocked already.
    bool toggleDay(int day);
    bool togglePeriod(int period);
    // "解除锁定": slots the scheduler marked open again (blocked and fixed stay).
    bool unlock();

private:
    SlotGrid* grid(std::string_view name);
    const SlotGrid* grid(std::string_view name) const;
    bool confirmSeveral(const std::vector<std::string>& rows);
    bool apply(const std::vector<Slot>& cells, int state);
    bool toggle(const std::vector<Slot>& line);

    SchoolModel& m_;
    Prompter& prompter_;
    SlotOwner owner_;
    std::string current_;
    std::vector<std::string> ticked_;
    // The question about changing several rows is asked once while the
    // program runs, whatever the answer: the page lives as long.
    bool askedAboutSeveral_ = false;
};

}  // namespace kestrin
