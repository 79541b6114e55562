#include "editing/open_project.h"
#include "editing/access_codes.h"

#include "model/cell_text.h"
#include "model/lesson_text_ops.h"
#include "persist/legacy_data.h"
#include "persist/legacy_timetables.h"
#include "scheduler/default_rules.h"

namespace kestrin {

namespace {

constexpr std::string_view kOldExtension = ".qvtb";

// The default grades and maxima of every class for the given calendar.
void LayClassDefaults(SchoolModel& model, const SchoolInfo& calendar) {
    for (auto& c : model.classes) {
        GenerateDefaultGrades(calendar, c);
        GenerateClassLimits(calendar, c);
    }
}

// Counts the lessons of the class timetables that are not fixed lessons, now
// that the early and evening periods are known.
void CountPlacedLessons(SchoolModel& model) {
    for (auto& c : model.classes)
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxUsablePeriods; ++p) {
                const std::string& text = c.timetable.at(d, p);
                if (!text.empty() && c.fixedLessons.at(d, p).empty()) CountPlacedLesson(model.info, c, p, text);
            }
}

// What a project file leaves to be done once it has been read.
void FinishProjectRead(SchoolModel& model, const StoredSettings& stored, ProjectLoad& result) {
    LayClassDefaults(model, stored.entryCalendar);
    CountPlacedLessons(model);
    // The bands of the defaults follow the final calendar; what the user set
    // by hand is then put back over them.
    GenerateAllClassDefaults(model);
    for (const StoredQuality& q : stored.qualities) {
        q.entry->slotQuality.at(q.day, q.period) = q.value;
        q.entry->slotGrade.at(q.day, q.period) = q.value;
    }
    for (const StoredLimit& l : stored.limits)
        (l.perDay ? l.entry->maxPerDay[l.index] : l.entry->maxPerPeriod[l.index]) = l.value;
    // The loaded timetables are checked without showing anything.
    result.conflictResult = CheckConflicts(model, false, nullptr).result;
}

}  // namespace

// The derived grades and maxima of every class, with the grades the user set
// on a grade's course put over them in each class of the grade.
void LayLegacyDefaults(SchoolModel& model) {
    GenerateAllClassDefaults(model);
    for (auto& c : model.classes) {
        Grade* g = model.FindGrade(c.gradeName);
        if (!g) continue;
        c.forEachEntry([&](CourseHours& e) {
            const CourseHours* cat = FindCatalogueCourse(*g, e.course);
            if (!cat) return;
            for (int d = 1; d <= kMaxDays; ++d)
                for (int p = 1; p <= kMaxUsablePeriods; ++p)
                    if (const int v = cat->slotQuality.at(d, p); v != kQualityNotSet) {
                        e.slotQuality.at(d, p) = v;
                        e.slotGrade.at(d, p) = v;
                    }
        });
    }
}

ProjectLoad DecodeProject(SchoolModel& model, std::string_view bytes, bool withRenames) {
    StoredSettings stored;
    ProjectLoad result{ReadProjectBytes(model, bytes, withRenames, stored)};
    if (result) FinishProjectRead(model, stored, result);
    return result;
}

ProjectLoad LoadProject(SchoolModel& model, const std::filesystem::path& file) {
    StoredSettings stored;
    ProjectLoad result{ReadProjectFile(model, file, stored)};
    if (result) FinishProjectRead(model, stored, result);
    return result;
}

Result OpenLegacyFolder(SchoolModel& model, const std::filesystem::path& folder) {
    if (Result read = ReadLegacyFolder(model, folder); !read) return read;
    LayLegacyDefaults(model);
    return Result::Ok();
}

std::filesystem::path LegacyFolderOf(const std::filesystem::path& file) {
    if (file.extension() != kOldExtension || file.stem().empty()) return {};
    return file.parent_path() / file.stem();
}

OpenResult OpenProjectFile(SchoolModel& model, const std::filesystem::path& file) {
    OpenResult result;
    if (!ContainsAfterFirst(file.filename().string(), kOldExtension)) {
        result.reason = kUnknownFormatMessage;
        return result;
    }
    const ProjectLoad archive = LoadProject(model, file);
    if (archive) {
        (void)ReadAccessCodesBeside(model, file);
        result.ok = true;
        return result;
    }
    result.reason = archive.reason;
    const std::filesystem::path folder = LegacyFolderOf(file);
    if (folder.empty()) return result;
    model.clear();
    if (OpenLegacyFolder(model, folder)) {
        (void)ReadAccessCodesBeside(model, file);
        result = OpenResult{true, true, {}};
        return result;
    }
    result.reason += "\n数据文件夹" + folder.string() + "中没有可读的" + legacy::kSchool;
    return result;
}

RestoreResult RestoreBackup(SchoolModel& model, const std::filesystem::path& backup,
                            std::filesystem::path& currentProjectPath) {
    RestoreResult result;
    // A current project that cannot be saved is not replaced.
    if (!currentProjectPath.empty()) {
        const ArchiveResult saved = SaveProject(model, currentProjectPath);
        if (!saved && !saved.reason.empty()) {
            result.reason = kRestoreSaveFailedMessage + ("\n" + saved.reason);
            return result;
        }
    }
    currentProjectPath.clear();
    const ProjectLoad loaded = LoadProject(model, backup);
    if (loaded) {
        result.ok = true;
        return result;
    }
    model.clear();
    if (OpenLegacyFolder(model, backup)) {
        result.ok = true;
        result.fromDataFolder = true;
        return result;
    }
    result.reason = loaded.reason;
    return result;
}

}  // namespace kestrin
