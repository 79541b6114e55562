#include "editing/rename_class.h"

#include "model/cell_text.h"

namespace kestrin {
namespace {

// One half of a teacher cell: "class" or "class-course" naming the old class.
std::string renameHead(std::string_view head, std::string_view oldName, std::string_view newName) {
    if (head.size() > oldName.size() && head.substr(0, oldName.size()) == oldName && head[oldName.size()] == '-')
        return std::string(newName) + std::string(head.substr(oldName.size()));
    return std::string(head);
}

// The rows of a group table whose class columns name the old class.
template <typename Table>
void renameInTable(Table& table, std::initializer_list<int> classColumns, std::string_view oldName,
                   std::string_view newName) {
    const int rows = table.rowCount();
    for (int r = 1; r <= rows && r < Table::kRows; ++r)
        for (int col : classColumns)
            if (table.at(r, col) == oldName) table.at(r, col) = std::string(newName);
}

// A merged lesson's teacher cell names all classes of its group joined by
// "-": the old class is renamed where a merged row of this teacher and
// course lists it.
std::string renameInMergedCell(const SchoolModel& m, const Teacher& t, const std::string& cell,
                               std::string_view oldName, std::string_view newName) {
    const CellParts parts = SplitCell(cell);
    if (!parts.hasColon) return cell;
    bool grouped = false;
    const int rows = m.mergedGroups.rowCount();
    for (int r = 1; r <= rows && r < MergedGroupTable::kRows && !grouped; ++r)
        if (m.mergedGroups.at(r, 0) == t.name && m.mergedGroups.at(r, 1) == parts.tail)
            for (int col = 2; col <= 6; ++col) grouped = grouped || m.mergedGroups.at(r, col) == oldName;
    if (!grouped) return cell;
    std::string head;
    std::string_view rest = parts.head;
    while (true) {
        const auto dash = rest.find('-');
        const std::string_view name = rest.substr(0, dash);
        if (!head.empty()) head += "-";
        head += name == oldName ? newName : name;
        if (dash == std::string_view::npos) break;
        rest.remove_prefix(dash + 1);
    }
    return head + ":" + std::string(parts.tail);
}

}  // namespace

std::string RenameClassInTeacherCell(std::string_view cell, std::string_view oldName, std::string_view newName) {
    if (cell.empty() || oldName.empty()) return std::string(cell);
    const CellParts parts = SplitCell(cell);
    if (!parts.hasColon) return std::string(cell);
    if (parts.head == oldName) return MakeTeacherCell(newName, parts.tail);
    // A combined cell of one teacher's odd/even pair names the class in both halves.
    const std::string head = renameHead(parts.head, oldName, newName);
    const std::string tail = renameHead(parts.tail, oldName, newName);
    if (head == parts.head || tail == parts.tail) return std::string(cell);
    return JoinCell(head, tail);
}

Result RenameClassEverywhere(SchoolModel& m, std::string_view selected, std::string_view newName) {
    SchoolClass* c = m.FindClass(selected);
    if (!c) return Result::Fail(kRenameNoClass);
    if (newName.empty()) return Result::Fail(kRenameEmptyName);
    if (newName == selected) return Result::Fail(kRenameUnchanged);
    if (m.FindClass(newName)) return Result::Fail(kRenameNameInUse);

    const std::string oldName(selected);
    m.RenameClass(*c, newName);
    for (Teacher& t : m.teachers)
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxPeriods; ++p) {
                const std::string& cell = t.timetable.at(d, p);
                if (cell.empty()) continue;
                std::string renamed = RenameClassInTeacherCell(cell, oldName, newName);
                if (renamed == cell) renamed = renameInMergedCell(m, t, cell, oldName, newName);
                if (renamed != cell) t.timetable.put(d, p, std::move(renamed));
            }
    // The conditions that name classes keep applying to the renamed class.
    renameInTable(m.mergedGroups, {2, 3, 4, 5, 6}, oldName, newName);
    renameInTable(m.syncGroups, {1, 3, 5, 7, 9}, oldName, newName);
    for (PublicRoom& room : m.rooms)
        for (std::string& name : room.classes)
            if (name == oldName) name = std::string(newName);
    return Result::Ok();
}

}  // namespace kestrin
