/*
 * Builds the 分班与时段 tab from the electives session and sends every user action back to it.
 * runSectioning copies the session's sectioning input, runs SectionStudents on it in a progress
 * window, and, unless the user stopped it, hands that same input and the outcome to the session.
 * refresh redraws the bound line, the teaching-class table with its lock checkboxes, the block
 * table and the message list, all from the session's current state. Lock toggles and pins go to
 * the session by class name, and a refused change is reported through tell.
 */
#include "ui/electives_sections_tab.h"

#include "editing/electives_prints.h"
#include "reports/electives_check.h"
#include "ui/electives_tables.h"
#include "ui/progress_dialog.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include <memory>

namespace kestrin::ui {

namespace {

// Index of the 锁定 column, the eighth of the headers set in refresh.
constexpr int kLockColumn = 7;
// Progress scale given to the worker; the single progress post reports a tenth of it.
constexpr int kSectioningScale = 100;

QStringList headers(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts) out << QString::fromUtf8(t);
    return out;
}

// Lists each slot of the block as day name plus the model's row label, separated by spaces; a
// block with no slots gives the not-yet-scheduled text.
std::string slotText(const SchoolModel& m, const ElectiveBlock& b) {
    if (b.slots.empty()) return "（未排入课表）";
    std::string out;
    for (const auto& [d, p] : b.slots) out += (out.empty() ? "" : " ") + std::string(kDayNames[d]) + m.info.rowLabel(p);
    return out;
}

}  // namespace

ElectiveSectionsTab::ElectiveSectionsTab(ElectivesSession& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(prompter) {
    section_ = new QPushButton(QString::fromUtf8("分班与时段"), this);
    section_->setToolTip(QString::fromUtf8("按学生选科组成教学班并划分走班时段（锁定的教学班保留），可以撤销"));
    connect(section_, &QPushButton::clicked, this, &ElectiveSectionsTab::runSectioning);
    bound_ = new QLabel(this);
    bound_->setWordWrap(true);
    auto* top = new QHBoxLayout;
    top->addWidget(section_);
    top->addWidget(bound_, 1);

    classes_ = MakeTable(this);
    connect(classes_, &QTableWidget::itemChanged, this, &ElectiveSectionsTab::lockEdited);
    blocks_ = MakeTable(this);
    unmet_ = new QListWidget(this);

    pinId_ = new QLineEdit(this);
    pinId_->setPlaceholderText(QString::fromUtf8("学号"));
    auto* pinButton = new QPushButton(QString::fromUtf8("固定到所选教学班"), this);
    connect(pinButton, &QPushButton::clicked, this, [this] { pin(true); });
    auto* unpinButton = new QPushButton(QString::fromUtf8("解除固定"), this);
    connect(unpinButton, &QPushButton::clicked, this, [this] { pin(false); });
    // The sheets are gathered at the click, so the selection and the classes are those of that
    // moment.
    auto* roster = PrintMenuButton("打印教学班名单", this, prompter_, [this] {
        std::vector<PrintSheet> sheets;
        const SchoolModel& m = session_.model();
        const std::string chosen = selectedClass();
        for (const TeachingClass& t : m.electives.teachingClasses)
            if (chosen.empty() || t.name == chosen) sheets.push_back(RosterSheet(m, t));
        return sheets;
    });
    roster->setToolTip(QString::fromUtf8("打印所选教学班的名单；没有选择时打印全部教学班"));
    auto* tools = new QHBoxLayout;
    tools->addWidget(pinId_);
    tools->addWidget(pinButton);
    tools->addWidget(unpinButton);
    tools->addStretch(1);
    tools->addWidget(roster);

    auto* side = new QSplitter(Qt::Vertical, this);
    side->addWidget(blocks_);
    side->addWidget(unmet_);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(classes_);
    split->addWidget(side);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(tools);
    layout->addWidget(split, 1);
    refresh();
}

// Rebuilds every widget from the session; the lock column is tied to teaching classes by row
// index, so the rows keep the order of teachingClasses.
void ElectiveSectionsTab::refresh() {
    const SchoolModel& m = session_.model();
    const Electives& e = m.electives;
    const SectioningOutcome* outcome = session_.currentOutcome();
    QString line = QString::fromStdString(session_.blockLine());
    // One clause per block group of the current outcome is appended to the session's bound line.
    if (outcome)
        for (const BlockGroupOutcome& g : outcome->groups)
            line += QString::fromUtf8("；每周%1节的课程%2个时段").arg(g.hours).arg(g.blocks);
    bound_->setText(line);

    TextRows rows;
    for (const TeachingClass& t : e.teachingClasses)
        rows.push_back({t.name, t.course, std::string(LevelText(t.level)), t.teacher, t.room, t.block,
                        std::to_string(t.students.size()), ""});
    FillTable(classes_, headers({"教学班", "课程", "层次", "教师", "教室", "时段", "人数", "锁定"}), rows);
    {
        const QSignalBlocker quiet(classes_);
        for (int r = 0; r < classes_->rowCount(); ++r) {
            QTableWidgetItem* lock = classes_->item(r, kLockColumn);
            lock->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            lock->setCheckState(e.teachingClasses[static_cast<std::size_t>(r)].locked ? Qt::Checked : Qt::Unchecked);
        }
    }

    TextRows blockRows;
    for (const ElectiveBlock& b : e.blocks) {
        int count = 0;
        // Adds one for every teaching class placed in this block.
        for (const TeachingClass& t : e.teachingClasses) count += t.block == b.name;
        blockRows.push_back(
            {b.name, std::to_string(BlockHours(e.teachingClasses, e, b.name)), std::to_string(count), slotText(m, b)});
    }
    FillTable(blocks_, headers({"走班时段", "每周节数", "教学班数", "节次"}), blockRows);

    unmet_->clear();
    // Outcome messages appear only after a sectioning in this session; the all-met line only when
    // the outcome has no unmet request.
    if (outcome) {
        for (const std::string& w : outcome->warnings)
            unmet_->addItem(QString::fromUtf8("注意：") + QString::fromStdString(w));
        for (const UnmetRequest& u : outcome->unmet) {
            const Student* s = e.findStudent(u.student);
            unmet_->addItem(QString::fromStdString("未满足：" + u.student + (s ? " " + s->name : "") + "  " +
                                                   u.request.course + std::string(LevelText(u.request.level)) + "：" +
                                                   u.reason));
        }
        if (outcome->unmet.empty()) unmet_->addItem(QString::fromUtf8("全部选课都已满足"));
    }
    // The stored classes are checked only when there are some.
    if (!e.teachingClasses.empty())
        for (const std::string& p : CheckElectives(m).problems)
            unmet_->addItem(QString::fromUtf8("问题：") + QString::fromStdString(p));
    for (const StudentPin& p : e.pins)
        unmet_->addItem(QString::fromStdString("固定：" + p.student + " → " + p.teachingClass));
}

void ElectiveSectionsTab::runSectioning() {
    // Without students there is nothing to section, so the user is told and nothing runs.
    if (session_.electives().students.empty()) {
        prompter_.inform("还没有学生选科数据，请先在“学生选科”中录入或导入", "选班排课");
        return;
    }
    SchoolModel input = session_.sectioningInput();
    // Shared between the worker's lambda and this function: the worker fills it, and it is read
    // here after the window closes.
    auto outcome = std::make_shared<SectioningOutcome>();
    auto command =
        MakeWorkerCommand(kSectioningScale, [outcome](SchoolModel& m, ProgressSink& progress, std::stop_token) {
            progress.post(kSectioningScale / 10, std::string("正在组成教学班并划分走班时段……"));
            *outcome = SectionStudents(m);
        });
    ProgressDialog window(input, std::move(command),
                          {QString::fromUtf8("分班与时段"), QString::fromUtf8("正在分班，请稍等……")}, this);
    window.exec();
    // A stopped run leaves the session untouched.
    if (window.stopRequested()) return;
    tell(session_.applySectioning(input, *outcome));
}

// Only the lock column maps to a session change; edits elsewhere and rows past the class list are
// ignored.
void ElectiveSectionsTab::lockEdited(QTableWidgetItem* item) {
    if (item->column() != kLockColumn) return;
    const auto& classes = session_.electives().teachingClasses;
    if (item->row() >= static_cast<int>(classes.size())) return;
    tell(session_.setLocked(classes[static_cast<std::size_t>(item->row())].name, item->checkState() == Qt::Checked));
}

std::string ElectiveSectionsTab::selectedClass() const {
    const int row = classes_->currentRow();
    const auto& classes = session_.electives().teachingClasses;
    return row >= 0 && row < static_cast<int>(classes.size()) ? classes[static_cast<std::size_t>(row)].name
                                                              : std::string();
}

// The trimmed student number and the selected class go to the session, which decides whether the
// pin is accepted.
void ElectiveSectionsTab::pin(bool on) {
    const std::string target = selectedClass();
    if (target.empty()) {
        prompter_.inform("请先在左侧选择一个教学班", "选班排课");
        return;
    }
    const std::string id = pinId_->text().trimmed().toStdString();
    tell(on ? session_.pinStudent(id, target) : session_.unpinStudent(id, target));
}

// On a refusal the tables are rebuilt first, so a checkbox the user toggled shows the stored lock
// again, and then the reason is shown; on success nothing is done here.
void ElectiveSectionsTab::tell(const Result& result) {
    if (!result) {
        refresh();
        prompter_.inform(result.reason(), "选班排课");
    }
}

}  // namespace kestrin::ui
