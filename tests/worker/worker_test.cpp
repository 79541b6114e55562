// The worker's protocol: reports arrive in order with the final value last,
// a stop request is honoured between classes while the end steps still run,
// and nothing is reported after the end; background jobs in their order.
// Runs under the thread sanitizer.
#include "worker/worker.h"
#include "worker/background_jobs.h"
#include "worker/report_queue.h"

#include "support/school_builder.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace kestrin {
namespace {

using namespace std::chrono_literals;

// Walks the classes like a scheduling run: each class gets a reserved mark
// and a lesson, a report after each class; the end step releases the marks.
// With `pauseAfter` set it waits after that class until a stop is requested.
class ClassWalk final : public WorkerCommand {
public:
    explicit ClassWalk(int pauseAfter = 0) : pauseAfter_(pauseAfter) {}
    int finalValue() const override { return kScheduleScale; }

    void run(SchoolModel& model, ProgressSink& progress, std::stop_token stop) override {
        progress.post(0, "正在排课");
        const int n = static_cast<int>(model.classes.size());
        for (int i = 0; i < n && !stop.stop_requested(); ++i) {
            SchoolClass& c = model.classes[static_cast<std::size_t>(i)];
            c.slotState.at(1, 2) = kSlotReserved;
            c.timetable.put(1, 1, "王芳:语文");
            progress.post((i + 1) * (kScheduleScale - 1) / n, c.name);
            if (i + 1 == pauseAfter_) waitForStop(stop);
        }
        for (auto& c : model.classes)
            if (c.slotState.at(1, 2) == kSlotReserved) c.slotState.at(1, 2) = kSlotFree;
    }

private:
    static void waitForStop(const std::stop_token& stop) {
        std::mutex m;
        std::condition_variable_any cv;
        std::unique_lock lock(m);
        cv.wait(lock, stop, [] { return false; });
    }
    int pauseAfter_;
};

SchoolModel FiveClasses() { return testing::SchoolBuilder().grade("初一", 5).course("初一", "语文", 5).build(); }

// Every report of one run, the final one included.
std::vector<ProgressReport> Collect(ReportQueue& queue) {
    std::vector<ProgressReport> reports;
    while (auto r = queue.next(30s)) reports.push_back(std::move(*r));
    return reports;
}

TEST(WorkerProtocol, ReportsArriveInOrderWithTheFinalValueLast) {
    SchoolModel model = FiveClasses();
    ReportQueue queue;
    Worker worker(model, queue);
    ASSERT_TRUE(worker.start(std::make_unique<ClassWalk>()));
    const std::vector<ProgressReport> reports = Collect(queue);

    ASSERT_EQ(reports.size(), 7u);
    EXPECT_EQ(reports[0].text, "正在排课");
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(reports[i].position, i * 9999 / 5);
        EXPECT_EQ(reports[i].text, "初一(" + std::to_string(i) + ")班");
        EXPECT_FALSE(reports[i].final);
    }
    EXPECT_TRUE(reports.back().final);
    EXPECT_EQ(reports.back().position, kScheduleScale);
    EXPECT_FALSE(reports.back().text.has_value());

    // The model is the caller's again: every class was walked.
    for (const auto& c : model.classes) EXPECT_EQ(c.timetable.at(1, 1), "王芳:语文") << c.name;
    worker.wait();
    EXPECT_EQ(queue.pending(), 0u) << "nothing after the final report";
}

TEST(WorkerProtocol, AStopIsHonouredBetweenClassesAndTheEndStepsStillRun) {
    SchoolModel model = FiveClasses();
    ReportQueue queue;
    Worker worker(model, queue);
    ASSERT_TRUE(worker.start(std::make_unique<ClassWalk>(2)));
    // Wait for the report of the second class, then ask to stop.
    for (;;) {
        auto r = queue.next(30s);
        ASSERT_TRUE(r && !r->final);
        if (r->text == "初一(2)班") break;
    }
    worker.requestStop();
    const std::vector<ProgressReport> rest = Collect(queue);
    ASSERT_EQ(rest.size(), 1u) << "no class after the stop";
    EXPECT_TRUE(rest[0].final);
    EXPECT_EQ(rest[0].position, kScheduleScale);

    EXPECT_EQ(model.classes[1].timetable.at(1, 1), "王芳:语文");
    EXPECT_EQ(model.classes[2].timetable.count(), 0);
    for (const auto& c : model.classes) EXPECT_EQ(c.slotState.at(1, 2), kSlotFree) << c.name << ": marks released";
}

TEST(WorkerProtocol, NothingIsReportedAfterTheFinalValue) {
    struct Case {
        const char* what;
        WorkerFunction run;
        std::vector<int> positions;  // of every report delivered
    };
    const Case cases[] = {
        {"final value reached early",
         [](SchoolModel&, ProgressSink& p, std::stop_token) {
             p.post(40, "导入中");
             p.post(100, "数据导入结束");
             p.post(50, "太迟了");
             p.post(100);
         },
         {40, 100}},
        {"beyond the scale",
         [](SchoolModel&, ProgressSink& p, std::stop_token) {
             p.post(250);
             p.post(10);
         },
         {100}},
        {"a failing command still ends",
         [](SchoolModel&, ProgressSink& p, std::stop_token) {
             p.post(30);
             throw std::runtime_error("表格损坏");
         },
         {30, 100}},
        {"a silent command ends", [](SchoolModel&, ProgressSink&, std::stop_token) {}, {100}},
    };
    for (const Case& k : cases) {
        SchoolModel model;
        ReportQueue queue;
        Worker worker(model, queue);
        ASSERT_TRUE(worker.start(MakeWorkerCommand(kPercentScale, k.run))) << k.what;
        std::vector<int> positions;
        for (const ProgressReport& r : Collect(queue)) positions.push_back(r.position);
        worker.wait();
        EXPECT_EQ(positions, k.positions) << k.what;
        EXPECT_EQ(queue.pending(), 0u) << k.what;
    }
}

TEST(WorkerLifecycle, OneCommandAtATimeAndANewThreadForEach) {
    SchoolModel model = FiveClasses();
    ReportQueue first;
    Worker worker(model, first);
    ASSERT_TRUE(worker.start(std::make_unique<ClassWalk>(1)));
    EXPECT_TRUE(worker.running());
    EXPECT_FALSE(worker.start(std::make_unique<ClassWalk>())) << "refused while one runs";
    worker.requestStop();
    Collect(first);
    EXPECT_FALSE(worker.running());

    // The same worker runs the next command once the first has ended.
    ASSERT_TRUE(worker.start(MakeWorkerCommand(3, [](SchoolModel& m, ProgressSink& p, std::stop_token) {
        m.info.term = 2;
        p.post(3, "课表保存结束");
    })));
    std::optional<ProgressReport> last;
    while (auto r = first.next(30s)) last = r;
    EXPECT_FALSE(last) << "the first queue is finished";
    worker.wait();
    EXPECT_EQ(model.info.term, 2);
}

TEST(WorkerLifecycle, DestroyingTheWorkerStopsAndWaitsForTheCommand) {
    SchoolModel model = FiveClasses();
    ReportQueue queue;
    {
        Worker worker(model, queue);
        ASSERT_TRUE(worker.start(std::make_unique<ClassWalk>(1)));
    }
    const std::vector<ProgressReport> reports = Collect(queue);
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(reports.back().final);
    for (const auto& c : model.classes) EXPECT_EQ(c.slotState.at(1, 2), kSlotFree) << c.name;
}

// Background jobs run one after another in the order posted, each telling
// its line; a job that throws tells its reason; jobs not begun when the
// owner goes are dropped while the running one is awaited.
TEST(BackgroundJobs, RunInOrderTellTheirOutcomeAndAreDroppedAtTheEnd) {
    std::mutex mutex;
    std::vector<std::string> lines;
    {
        BackgroundJobs jobs([&](const std::string& line) {
            std::lock_guard lock(mutex);
            lines.push_back(line);
        });
        jobs.post([](std::stop_token) { return std::string("一"); });
        jobs.post([](std::stop_token) -> std::string { throw std::runtime_error("二失败"); });
        jobs.post([](std::stop_token) { return std::string(); });  // nothing to tell
        jobs.post([](std::stop_token) { return std::string("三"); });
        jobs.drain();
        EXPECT_EQ(lines, (std::vector<std::string>{"一", "二失败", "三"}));

        std::promise<void> begun;
        jobs.post([&](std::stop_token stop) {
            begun.set_value();
            while (!stop.stop_requested()) std::this_thread::sleep_for(1ms);
            return std::string("停下");
        });
        jobs.post([](std::stop_token) { return std::string("不会运行"); });
        begun.get_future().wait();
    }
    EXPECT_EQ(lines.back(), "停下");
    EXPECT_EQ(lines.size(), 4u);
}

}  // namespace
}  // namespace kestrin
