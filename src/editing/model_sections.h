// The parts of the school model a history step records when an edit reaches
// beyond the timetables: the calendar, the grades, classes and teachers with
// their entries, the rooms, the merged-class and synchronised-course tables,
// the options, the folders and the grade's electives (students, settings,
// teaching classes, blocks and pins). A step keeps only what differs: of a list
// whose records kept their names and order only the changed records, else
// the list before and after.
#pragma once

#include "editing/change_flags.h"
#include "editing/timetable_changes.h"
#include "model/school_model.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrin {

enum class ModelSection : unsigned {
    Info = 1u << 0,
    Grades = 1u << 1,
    Classes = 1u << 2,
    Teachers = 1u << 3,
    Rooms = 1u << 4,
    MergedGroups = 1u << 5,
    SyncGroups = 1u << 6,
    Options = 1u << 7,
    Folders = 1u << 8,
    Electives = 1u << 9,
};

// A set of sections, as the bits of their values.
class SectionSet {
public:
    constexpr SectionSet() = default;
    constexpr SectionSet(ModelSection s) : bits_(static_cast<unsigned>(s)) {}
    constexpr SectionSet operator|(SectionSet o) const { return SectionSet(bits_ | o.bits_); }
    constexpr bool has(ModelSection s) const { return (bits_ & static_cast<unsigned>(s)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }

private:
    constexpr explicit SectionSet(unsigned bits) : bits_(bits) {}
    unsigned bits_ = 0;
};

constexpr SectionSet operator|(ModelSection a, ModelSection b) { return SectionSet(a) | SectionSet(b); }

// Every section: what a data-entry change, an import or a dialog may reach.
inline constexpr SectionSet kAllSections = ModelSection::Info | ModelSection::Grades | ModelSection::Classes |
                                           ModelSection::Teachers | ModelSection::Rooms | ModelSection::MergedGroups |
                                           ModelSection::SyncGroups | ModelSection::Options | ModelSection::Folders |
                                           ModelSection::Electives;

// A list's change: by record when names and order stayed, else whole.
template <typename T>
struct ListChange {
    struct Record {
        std::size_t index = 0;
        T before, after;
    };
    std::vector<Record> records;
    std::optional<RecordList<T>> wholeBefore, wholeAfter;
};

template <typename T>
struct ValueChange {
    T before, after;
};

struct FolderValues {
    std::string backupFolder, templateFolder;
    bool operator==(const FolderValues&) const = default;
};

// What an edit changed in the sections it declared.
class SectionChanges {
public:
    bool empty() const;
    // Why the model no longer holds the side the undo or redo starts from;
    // nothing when it does.
    std::optional<std::string> refusal(const SchoolModel& m, ChangeSide side) const;
    // Writes the side's values back.
    void restore(SchoolModel& m, ChangeSide side) const;
    ChangeFlags flags() const;

private:
    friend class SectionCapture;
    std::optional<ValueChange<SchoolInfo>> info_;
    std::optional<ListChange<Grade>> grades_;
    std::optional<ListChange<SchoolClass>> classes_;
    std::optional<ListChange<Teacher>> teachers_;
    std::optional<ListChange<PublicRoom>> rooms_;
    std::optional<ValueChange<MergedGroupTable>> merged_;
    std::optional<ValueChange<SyncGroupTable>> sync_;
    std::optional<ValueChange<ScheduleOptions>> options_;
    std::optional<ValueChange<FolderValues>> folders_;
    std::optional<ValueChange<Electives>> electives_;
};

// The declared sections as they were before an edit.
class SectionCapture {
public:
    SectionCapture(const SchoolModel& m, SectionSet sections);
    SectionSet sections() const { return sections_; }
    // What differs between the capture and the model now.
    SectionChanges diff(const SchoolModel& after);

private:
    SectionSet sections_;
    SchoolModel before_;
};

}  // namespace kestrin
