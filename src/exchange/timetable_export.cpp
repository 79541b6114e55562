/*
 * Drives the whole timetable export: the school master workbook first, then the template, then
 * either one file per teacher and class or two grouped workbooks, then the public-room files.
 * ExportRun carries the shared state through every step: the template book that each single file
 * is filled into, the progress count, the set of file names already handed out and the batch that
 * single files are staged in. Staged files reach the disk only when commitFiles runs near the end.
 * Failures from every step are gathered and shown in one message. A worker-command wrapper holds
 * back the final progress report until the result has been stored.
 */
#include "exchange/timetable_export.h"

#include "common/system_error_text.h"

#include "exchange/timetable_books.h"
#include "exchange/timetable_paths.h"
#include "exchange/timetable_writer.h"

#include <algorithm>
#include <map>
#include <set>

namespace kestrin::spreadsheet {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTeacherFolder = "教师课表";
constexpr const char* kClassFolder = "班级课表";
constexpr const char* kRoomFolder = "公共教室课表";
// Appended to each cleaned name, so a teacher named X goes to X课表.xls.
constexpr const char* kTableSuffix = "课表.xls";
constexpr const char* kDoneText = "课表保存结束";
// Failures listed by name in the closing message; the rest are counted.
constexpr std::size_t kFailuresShown = 20;

// One export in progress: where things go, how far it is, what failed.
struct ExportRun {
    // These are references to the caller's objects, so an ExportRun must not outlive the
    // SaveTimetables call that creates it.
    const SchoolModel& model;
    const fs::path& folder;
    const TimetableExportOptions& options;
    ProgressSink& progress;
    std::stop_token stop;
    TimetableExportResult result;
    // The template book, loaded by LocateTemplate. In mode 0 each teacher, class and room table is
    // filled into its first sheet in turn and then staged.
    Workbook book;
    TemplateLayout layout;
    // done counts teachers and classes handled, whether or not their file was written, so that
    // progress reaches total. Room files do not move it.
    int done = 0;
    int total = 0;

    void failed(const fs::path& path, const std::string& reason) {
        result.failures.push_back(path.string() + "：" + reason);
        // Posts at the current position, so the progress bar stays where it is while the failure
        // text shows.
        progress.post(done, "保存失败：" + path.string());
    }
    // Creates a folder; a failure is recorded and false returned.
    bool makeFolder(const fs::path& path) {
        std::error_code ec;
        fs::create_directories(path, ec);
        // The is_directory check covers a call that reports no error but leaves no folder at the
        // path. In that case no system text is added to the message.
        if (ec || !fs::is_directory(path)) {
            failed(path, "无法创建文件夹" + (ec ? "（" + SystemErrorText(ec) + "）" : std::string()));
            return false;
        }
        return true;
    }
    void saved(const fs::path& path, const SaveResult& r) {
        // Only files already written when this is called are counted in result.written.
        if (r)
            ++result.written;
        else
            failed(path, r.error);
    }
    // A timetable file of the batch: counted once the batch has committed it.
    void staged(const fs::path& path, const SaveResult& r) {
        // A success is not counted yet, because the file is only in the batch. It may still fail
        // when the batch commits, and commitFiles then counts or records it through saved.
        if (!r) failed(path, r.error);
    }
    // One flush for all timetable files, then each replaces its target.
    void commitFiles() {
        // Each staged path comes back paired with the result of its commit. Successes add to
        // written, and failures are listed.
        for (const auto& [path, r] : batch.commit()) saved(path, r);
    }
    std::string progressCount() const { return std::to_string(done) + "/" + std::to_string(total); }
    // The file of one timetable: names that clean to the same file name get
    // "(2)", "(3)", … so that no timetable replaces another.
    fs::path tableFile(const fs::path& dir, const std::string& name) {
        const std::string base = SafePathComponent(name);
        fs::path file = dir / (base + kTableSuffix);
        // usedFiles holds case-folded paths, so Zhang and zhang, or two names cleaned to the same
        // text, get different files. The second becomes base(2)课表.xls, the third base(3)课表.xls. A
        // name stays reserved even when its file is never written.
        for (int n = 2; !usedFiles.insert(CaseFoldedPath(file)).second; ++n)
            file = dir / (base + "(" + std::to_string(n) + ")" + kTableSuffix);
        return file;
    }
    // Shared by every tableFile call of the run, across teachers, classes and rooms.
    std::set<std::string> usedFiles;
    WorkbookBatch batch;
    void postTeacher() { progress.post(done, "正在保存教师课表，目前完成" + progressCount()); }
    void postClass(const std::string& name) {
        progress.post(done, "正在保存班级" + name + "课表，目前完成" + progressCount());
    }
};

// Mode 0: one file per teacher under its group's folder.
void SaveTeacherFiles(ExportRun& run) {
    const fs::path root = run.folder / kTeacherFolder;
    // When the root cannot be made, its failure is recorded once. The && below then skips each
    // group folder, so no further folder failures are listed under this root.
    const bool rootMade = run.makeFolder(root);
    for (const Teacher& t : run.model.teachers) {
        // A stop leaves done short of total, but SaveTimetables still posts the final position.
        if (run.stop.stop_requested()) return;
        run.postTeacher();
        const fs::path dir = root / SafePathComponent(TeacherGroupOf(t));
        const fs::path file = run.tableFile(dir, t.name);
        if (rootMade && run.makeFolder(dir))
            run.staged(file, WriteTeacherTable(run.book, run.layout, run.model.info, t,
                                               run.options.teacherTableClassNames, file, &run.batch));
        // Counted even when the folder or file failed, so every teacher moves progress by one
        // step.
        ++run.done;
    }
}

// Mode 0: one file per class under its grade's folder.
void SaveClassFiles(ExportRun& run) {
    const fs::path root = run.folder / kClassFolder;
    const bool rootMade = run.makeFolder(root);
    for (const SchoolClass& c : run.model.classes) {
        if (run.stop.stop_requested()) return;
        run.postClass(c.name);
        const fs::path dir = root / SafePathComponent(c.gradeName);
        const fs::path file = run.tableFile(dir, c.name);
        if (rootMade && run.makeFolder(dir))
            run.staged(file, WriteClassTable(run.book, run.layout, run.model.info, c,
                                             run.options.classTableTeacherNames, file, &run.batch));
        ++run.done;
    }
}

// Groups in the order their first member appears.
std::vector<BookGroup> GroupsInOrder(std::vector<std::pair<std::string, BlockFill>> members) {
    // Example: members (A,f1), (B,f2), (A,f3) give group A with f1 and f3, then group B with f2.
    // index maps a name to its position in groups.
    std::vector<BookGroup> groups;
    std::map<std::string, std::size_t> index;
    for (auto& [name, fill] : members) {
        const auto [it, added] = index.emplace(name, groups.size());
        if (added) groups.push_back({name, {}});
        groups[it->second].tables.push_back(std::move(fill));
    }
    return groups;
}

// Modes 1 and 2: "教师课表.xls" with a sheet per group, "班级课表.xls" with a
// sheet per grade.
void SaveBooks(ExportRun& run) {
    const bool sideBySide = run.options.mode == TimetableExportMode::BookSideBySide;
    const TemplateLayout& layout = run.layout;
    const SchoolInfo& info = run.model.info;

    std::vector<std::pair<std::string, BlockFill>> teachers;
    for (const Teacher& t : run.model.teachers)
        teachers.emplace_back(TeacherGroupOf(t), [&run, &t, &layout, &info](Sheet& s, CellPos at) {
            run.postTeacher();
            FillTeacherTable(s, layout, info, t, run.options.teacherTableClassNames, at);
        });
    const fs::path teacherBook = run.folder / (std::string(kTeacherFolder) + ".xls");
    run.saved(teacherBook, WriteGroupedBook(run.book, GroupsInOrder(std::move(teachers)), sideBySide, teacherBook,
                                            [&run] { ++run.done; }));
    // Stop is checked only between the two workbooks, and no check runs inside WriteGroupedBook,
    // so a workbook that has started is finished.
    if (run.stop.stop_requested()) return;

    std::vector<std::pair<std::string, BlockFill>> classes;
    for (const SchoolClass& c : run.model.classes)
        classes.emplace_back(c.gradeName, [&run, &c, &layout, &info](Sheet& s, CellPos at) {
            run.postClass(c.name);
            FillClassTable(s, layout, info, c, run.options.classTableTeacherNames, at);
        });
    const fs::path classBook = run.folder / (std::string(kClassFolder) + ".xls");
    run.saved(classBook, WriteGroupedBook(run.book, GroupsInOrder(std::move(classes)), sideBySide, classBook,
                                          [&run] { ++run.done; }));
}

void SaveRoomFiles(ExportRun& run) {
    // With no rooms, no room folder is made.
    if (run.model.rooms.empty()) return;
    const fs::path dir = run.folder / kRoomFolder;
    if (!run.makeFolder(dir)) return;
    // Rooms are not part of the progress total, so nothing is counted here.
    for (const PublicRoom& room : run.model.rooms) {
        if (run.stop.stop_requested()) return;
        const fs::path file = run.tableFile(dir, room.name);
        // Staged into the batch in every mode, so in the workbook modes the batch holds only room
        // files.
        run.staged(file, WriteRoomTable(run.book, run.layout, run.model, room, run.options.today, file, &run.batch));
    }
}

// One message at the end for everything that could not be written.
void TellFailures(const std::vector<std::string>& failures, Prompter& prompter) {
    if (failures.empty()) return;
    std::string text = "有" + std::to_string(failures.size()) + "个课表文件或文件夹没有保存成功：";
    // Example: with 25 failures the message gives the count 25, the first 20 lines, then an
    // ellipsis line.
    for (std::size_t i = 0; i < failures.size() && i < kFailuresShown; ++i) text += "\n" + failures[i];
    if (failures.size() > kFailuresShown) text += "\n……";
    prompter.inform(text, kReminderTitle);
}

}  // namespace

int TimetableProgressTotal(const SchoolModel& model) {
    // Room files are left out of the scale.
    return static_cast<int>(model.teachers.size() + model.classes.size());
}

std::string TeacherGroupOf(const Teacher& teacher) {
    // An empty group maps to kUngroupedTeachers for both folder and sheet names.
    return teacher.group.empty() ? std::string(kUngroupedTeachers) : teacher.group;
}

TimetableExportResult SaveTimetables(const SchoolModel& model, const fs::path& folder,
                                     const TimetableExportOptions& options, ProgressSink& progress, Prompter& prompter,
                                     std::stop_token stop) {
    // Aggregate initialisation follows member declaration order: result, book, layout, done,
    // total, usedFiles, batch. A new member must be added here at its place.
    ExportRun run{
        model, folder, options, progress, stop, {}, Workbook(FileFormat::Xls), {}, 0, TimetableProgressTotal(model),
        {},    {}};

    // A failure here is recorded but does not stop the export. Each later makeFolder under this
    // folder records its own failure.
    run.makeFolder(folder);
    progress.post(0, "正在保存学校总课表,请稍等......");
    const fs::path master = folder / kSchoolMasterFileName;
    // The master workbook comes from the summary template and the model alone, so it is written
    // even when the timetable template below cannot be found.
    if (WriteSchoolMasterWorkbook(model, master, options.summaryTemplatePath, options.summaryTableStyle, prompter))
        ++run.result.written;
    else
        run.result.failures.push_back(master.string() + "：保存学校总表失败");

    const LocatedTemplate located =
        LocateTemplate(run.book, run.layout, options.templateLocation, model.info, prompter);
    if (located.created) run.result.createdTemplate = located.path;
    // Without a usable template no timetable is written. The result keeps templateReady false and
    // any template created on the way, and TellFailures is not reached.
    if (!located.ok || !CompleteTemplate(run.book, run.layout, model.info, located.path, prompter)) {
        progress.post(run.total, kDoneText);
        return std::move(run.result);
    }
    run.result.templateReady = true;

    if (options.mode == TimetableExportMode::FilePerTimetable) {
        SaveTeacherFiles(run);
        SaveClassFiles(run);
    } else {
        SaveBooks(run);
    }
    SaveRoomFiles(run);
    // Must run after every staging step, because until here the staged timetable and room files
    // are not on disk.
    run.commitFiles();

    TellFailures(run.result.failures, prompter);
    progress.post(run.total, kDoneText);
    return std::move(run.result);
}

namespace {

// Passes reports on but keeps back the one that ends the command, so that
// the command can store its result before the caller hears that it ended.
class HoldFinalReport final : public ProgressSink {
public:
    HoldFinalReport(ProgressSink& inner, int finalValue) : inner_(inner), finalValue_(finalValue) {}
    void post(int position, std::optional<std::string> text) override {
        // A report at or past the final value is kept back. A later one replaces it, so only the
        // last such report is released.
        if (position >= finalValue_)
            held_ = std::move(text);
        else
            inner_.post(position, std::move(text));
    }
    void release() {
        // Posts at finalValue_ even if the held report came in at a higher position.
        if (held_) inner_.post(finalValue_, std::move(*held_));
    }

private:
    ProgressSink& inner_;
    int finalValue_;
    // The outer optional marks whether a final report was held. The inner one is that report's own
    // text, which may be absent.
    std::optional<std::optional<std::string>> held_;
};

class SaveTimetablesCommand final : public WorkerCommand {
public:
    SaveTimetablesCommand(int total, fs::path folder, TimetableExportOptions options, Prompter& prompter,
                          std::shared_ptr<TimetableExportResult> result)
        : total_(total),
          folder_(std::move(folder)),
          options_(std::move(options)),
          prompter_(prompter),
          result_(std::move(result)) {}
    int finalValue() const override { return total_; }
    // The result is stored before release, so a caller that reads the shared result on seeing the
    // final value finds it filled.
    void run(SchoolModel& model, ProgressSink& progress, std::stop_token stop) override {
        HoldFinalReport sink(progress, total_);
        TimetableExportResult r = SaveTimetables(model, folder_, options_, sink, prompter_, std::move(stop));
        // result_ is null when the caller did not ask for the result.
        if (result_) *result_ = std::move(r);
        sink.release();
    }

private:
    int total_;
    fs::path folder_;
    TimetableExportOptions options_;
    Prompter& prompter_;
    std::shared_ptr<TimetableExportResult> result_;
};

}  // namespace

std::unique_ptr<WorkerCommand> MakeSaveTimetablesCommand(const SchoolModel& model, fs::path folder,
                                                         TimetableExportOptions options, Prompter& prompter,
                                                         std::shared_ptr<TimetableExportResult> result) {
    // A scale of at least one step, so that the first report cannot end it.
    const int total = std::max(1, TimetableProgressTotal(model));
    return std::make_unique<SaveTimetablesCommand>(total, std::move(folder), std::move(options), prompter,
                                                   std::move(result));
}

}  // namespace kestrin::spreadsheet
