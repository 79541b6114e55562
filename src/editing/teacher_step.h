// The teacher step of the data-entry wizard: the teachers with their
// teaching-research groups and locks, and the group box's list.
#pragma once

#include "editing/entry_context.h"

#include <string>
#include <vector>

namespace kestrin {

struct TeacherRow {
    std::string name;
    std::string group;
    bool locked = false;
    std::string accessCode;  // the look-up code; empty until one is given
};

class TeacherStep {
public:
    explicit TeacherStep(EntryContext& ctx) : ctx_(ctx) { reload(); }

    // The group list as the teachers have it, after the usual groups.
    void reload();
    std::vector<TeacherRow> teachers() const;
    const std::vector<std::string>& groups() const { return groups_; }

    // Blanks are taken out of name and group; an empty name does nothing.
    bool add(const std::string& name, const std::string& group);
    // One teacher: name and group; several: their group. A new name goes
    // everywhere the old one stood.
    bool modify(const std::vector<std::string>& names, const std::string& newName, const std::string& group);
    // Asks first; a teacher with lessons in the timetable or waiting in a
    // pending area stays.
    bool remove(const std::vector<std::string>& names);
    void setLocked(const std::string& name, bool locked);

    // "教师名单：共%d个教师"
    std::string summary() const;
    // "下一步": at least as many teachers as classes.
    bool leave();

private:
    void noteGroup(const std::string& group);

    EntryContext& ctx_;
    std::vector<std::string> groups_;
};

}  // namespace kestrin
