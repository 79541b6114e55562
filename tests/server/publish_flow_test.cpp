// 课表发布 from the desktop against a server on loopback: the demo school is
// scheduled, its publication goes through the same calls the window makes
// (codes given first, the requests, the codes kept as a step of the
// history), and the look-up pages then show, cell for cell, the lessons of
// the project's dump (`kestrin-cli dump` prints the same JSON). Students of
// 选班排课 look up their own week by 学号 and code, block slots showing their
// teaching class.
#include "server_fixture.h"

#include "cloud/publish_flow.h"
#include "editing/open_project.h"
#include "exchange/lookup_pages.h"
#include "persist/model_json.h"
#include "reports/student_week.h"
#include "scheduler/block_lessons.h"
#include "scheduler/clear_timetables.h"
#include "scheduler/electives_generator.h"
#include "scheduler/input_check.h"
#include "scheduler/scheduling_run.h"
#include "scheduler/school_generator.h"
#include "support/scripted_prompter.h"

#include <regex>
#include <sstream>

namespace kestrin::testing {
namespace {

// A progress sink that drops every report, for scheduling runs whose progress is not checked.
class QuietProgress final : public ProgressSink {
public:
    void post(int, std::optional<std::string>) override {}
};

SchoolModel ScheduledDemo() {
    SchoolModel m;
    // EXPECT rather than ASSERT, because the function returns a model. A failure is recorded and
    // scheduling goes on with whatever was opened.
    EXPECT_TRUE(OpenProjectFile(m, std::filesystem::path(KESTRIN_SAMPLES) / "demo.qvtbx"));
    ScriptedPrompter prompter;
    EXPECT_TRUE(CheckSchedulingInput(m, prompter, {}));
    ClearTimetables(m);
    const SystemClock clock;
    SchedulingSettings settings;
    // A fixed seed, so each call schedules with the same settings.
    settings.seed = 1;
    SchedulingRun run(m, prompter, clock, settings);
    QuietProgress progress;
    RunScheduling(run, progress);
    return m;
}

// A generated school whose last grade has 120 students sectioned into
// teaching classes, their blocks laid and everything else scheduled around.
SchoolModel ScheduledElectives() {
    SchoolShape shape;
    shape.grades = 1;
    shape.classesPerGrade = 3;
    SchoolModel m = GenerateSchool(shape);
    // Students are added before sectioning. Blocks are laid after the timetables are cleared and
    // before the run, so the run schedules everything else around them.
    AddElectiveStudents(m, 120, 5);
    std::string report;
    EXPECT_TRUE(SectionIfNeeded(m, report));
    ScriptedPrompter prompter;
    EXPECT_TRUE(CheckSchedulingInput(m, prompter, {}));
    ClearTimetables(m);
    EXPECT_TRUE(LayElectiveBlocks(m).problems.empty());
    const SystemClock clock;
    SchedulingSettings settings;
    settings.seed = 1;
    SchedulingRun run(m, prompter, clock, settings);
    QuietProgress progress;
    RunScheduling(run, progress);
    return m;
}

// The cells of a look-up page's week, by period and then day, as text.
std::vector<std::vector<std::string>> PageRows(const std::string& html) {
    std::vector<std::vector<std::string>> rows;
    // Starts at <tbody> so header rows are not counted. If a page has no <tbody>, find returns
    // npos and substr throws std::out_of_range, which fails the test.
    const std::string body = html.substr(html.find("<tbody>"));
    // Lazy matches keep each row and cell to its own closing tag. A cell's inner HTML is kept as
    // it is.
    static const std::regex row("<tr>([\\s\\S]*?)</tr>"), cell("<td[^>]*>([\\s\\S]*?)</td>");
    for (std::sregex_iterator r(body.begin(), body.end(), row), end; r != end; ++r) {
        const std::string cells = (*r)[1];
        rows.emplace_back();
        for (std::sregex_iterator c(cells.begin(), cells.end(), cell); c != end; ++c) rows.back().push_back((*c)[1]);
    }
    return rows;
}

// Where a page cell does not show the dump's cell of the same day and
// period: one is empty and the other not, or a word of the page's cell (a
// course, a teacher, a class) is not in the dump's text. Empty when all agree.
std::vector<std::string> Mismatches(const std::vector<std::vector<std::string>>& page,
                                    const nlohmann::ordered_json& timetable, const SchoolInfo& info) {
    std::vector<std::string> out;
    // A wrong period count returns one entry at once, before any indexing by period.
    if (static_cast<int>(page.size()) != info.periodsPerDay) return {"periods: " + std::to_string(page.size())};
    for (int p = 1; p <= info.periodsPerDay; ++p)
        for (int d = 1; d <= info.daysPerWeek; ++d) {
            // The dump is indexed by day, then period, both from 1.
            const std::string raw = timetable[d][p].get<std::string>();
            // A missing day shows as "?", which is not empty, so it disagrees with an empty dump
            // cell.
            const std::string shown = d <= static_cast<int>(page[p - 1].size()) ? page[p - 1][d - 1] : "?";
            std::istringstream words(shown);
            bool agree = raw.empty() == shown.empty();
            // Every word of the shown cell except the "/" separator must appear in the dump's
            // text. For example, "语文 / 王" agrees with any dump text containing 语文 and 王.
            for (std::string w; words >> w;) agree = agree && (w == "/" || raw.find(w) != std::string::npos);
            if (!agree) out.push_back(std::to_string(d) + "/" + std::to_string(p) + ": " + shown + " | " + raw);
        }
    return out;
}

const nlohmann::ordered_json& Named(const nlohmann::ordered_json& list, const std::string& name) {
    for (const auto& entry : list)
        if (entry["name"] == name) return entry;
    // Records the failure and returns the first entry so the caller can carry on.
    ADD_FAILURE() << name << " not in the dump";
    return list.front();
}

using PublishFlowTest = ServerTest;

TEST_P(PublishFlowTest, TheLookUpShowsTheLessonsOfTheDump) {
    SchoolModel model = ScheduledDemo();
    ProjectHistory history;
    cloud::PreparedPublication prepared = cloud::PreparePublication(
        model, [] { return 314159; }, "2026-12-14 08:00");
    ASSERT_TRUE(prepared.codesStep) << "the demo's teachers start without codes";

    cloud::PublishClient client({"http://127.0.0.1:" + std::to_string(port_), {}});
    ASSERT_TRUE(client.login(school_, password_));
    QuietProgress progress;
    const Result sent = cloud::SendPublication(client, school_, prepared.text, progress);
    ASSERT_TRUE(sent) << sent.reason();
    // Settling a successful send keeps the codes as one undo step.
    EXPECT_TRUE(cloud::SettlePublication(prepared, sent, model, history));
    EXPECT_EQ(history.undoCount(), 1) << "the codes are one step the officer saves";

    const auto dump = ModelToJson(model);
    const SchoolClass& cls = model.classes.front();
    ASSERT_GT(cls.timetable.count(), 0) << "a scheduled school";
    auto classPage = get(schoolPath() + "class/" + UrlEncode(cls.name));
    ASSERT_EQ(classPage->status, 200);
    const auto classMismatches =
        Mismatches(PageRows(classPage->body), Named(dump["classes"], cls.name)["timetable"], model.info);
    EXPECT_TRUE(classMismatches.empty()) << classMismatches.front();

    const Teacher* busy = model.teachers.findIf([](const Teacher& t) { return t.timetable.count() > 0; });
    ASSERT_TRUE(busy);
    const Teacher& teacher = *busy;
    EXPECT_EQ(teacher.accessCode, "314159");
    // A wrong code is refused with 403 before the right one is tried.
    EXPECT_EQ(postTeacher(teacher.name, "000000")->status, 403);
    auto teacherPage = postTeacher(teacher.name, teacher.accessCode);
    ASSERT_EQ(teacherPage->status, 200);
    const auto teacherMismatches =
        Mismatches(PageRows(teacherPage->body), Named(dump["teachers"], teacher.name)["timetable"], model.info);
    EXPECT_TRUE(teacherMismatches.empty()) << teacherMismatches.front();
}

TEST_P(PublishFlowTest, ARefusedPublicationTakesTheCodesBack) {
    SchoolModel model = ScheduledDemo();
    ProjectHistory history;
    cloud::PreparedPublication prepared = cloud::PreparePublication(
        model, [] { return 271828; }, "2026-12-14 08:00");
    cloud::PublishClient client({"http://127.0.0.1:" + std::to_string(port_), {}});
    const Result refused = client.login(school_, "wrong password");
    ASSERT_FALSE(refused);
    // Settling a failed result gives false and takes the codes back: no undo step, and every
    // teacher's code is empty again.
    EXPECT_FALSE(cloud::SettlePublication(prepared, refused, model, history));
    EXPECT_EQ(history.undoCount(), 0);
    for (const Teacher& t : model.teachers) EXPECT_EQ(t.accessCode, "") << t.name;
}

TEST_P(PublishFlowTest, AStudentFindsTheOwnWeekByStudentNumberAndCode) {
    SchoolModel model = ScheduledElectives();
    ProjectHistory history;
    cloud::PreparedPublication prepared = cloud::PreparePublication(
        model, [] { return 161803; }, "2026-12-14 08:00");
    ASSERT_TRUE(prepared.studentCodesStep) << "the students start without codes";
    // One step for the students' codes, plus one if teachers were also given codes.
    const int steps = (prepared.codesStep ? 1 : 0) + 1;
    cloud::PublishClient client({"http://127.0.0.1:" + std::to_string(port_), {}});
    ASSERT_TRUE(client.login(school_, password_));
    QuietProgress progress;
    const Result sent = cloud::SendPublication(client, school_, prepared.text, progress);
    ASSERT_TRUE(sent) << sent.reason();
    EXPECT_TRUE(cloud::SettlePublication(prepared, sent, model, history));
    EXPECT_EQ(history.undoCount(), steps) << "the students' codes are one step of their own";

    const Student& s = model.electives.students.front();
    EXPECT_EQ(s.accessCode, "161803");
    auto school = get(schoolPath());
    ASSERT_EQ(school->status, 200);
    EXPECT_NE(school->body.find("action=\"student\""), std::string::npos) << "the school page offers the look-up";

    struct Attempt {
        const char* what;
        std::string id, code;
        int status;
    } const attempts[] = {
        {"a wrong code", s.id, "000000", 403},
        {"an unknown 学号", "S-unknown", s.accessCode, 403},
        {"no 学号", "", s.accessCode, 400},
        {"the right code", s.id, s.accessCode, 200},
    };
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.what);
        auto page = postStudent(a.id, a.code);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, a.status);
    }
    auto page = postStudent(s.id, s.accessCode);
    ASSERT_EQ(page->status, 200);
    EXPECT_NE(page->body.find(HtmlEscape(s.name)), std::string::npos);
    // Every block slot shows the student's teaching class, the class's own lessons the rest.
    const auto rows = PageRows(page->body);
    for (const ElectiveBlock& b : model.electives.blocks) {
        const TeachingClass* mine = TeachingClassOf(model.electives, s, b.name);
        for (const auto& [d, p] : b.slots) {
            ASSERT_LT(p - 1, static_cast<int>(rows.size()));
            const std::string& shown = rows[p - 1][d - 1];
            // Where the student has no teaching class in a block, the slot must show 自习.
            EXPECT_NE(shown.find(mine ? mine->name : std::string("自习")), std::string::npos)
                << b.name << " " << d << "/" << p << ": " << shown;
        }
    }
    const std::string published = prepared.text;
    EXPECT_NE(published.find("\"students\""), std::string::npos);
    // The text sent carries the plain code, but the stored publication must not contain it.
    EXPECT_EQ(storage_->currentPublication(school_)->body.find("\"161803\""), std::string::npos)
        << "the server keeps only hashes of the codes";
}

// Runs with SQLite alone.
INSTANTIATE_TEST_SUITE_P(Storage, PublishFlowTest, ::testing::Values("sqlite"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace kestrin::testing
