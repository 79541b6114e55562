/*
 * Lays out the exclusion page around an ExclusionSession: the left pick list shows the session's
 * free teachers and the right table shows its pairs. Add and remove run through record as steps on
 * the teachers section, and the page redraws only when that call returns true. refresh reloads the
 * session before redrawing.
 */
#include "ui/exclusion_page.h"

#include "ui/help_pages.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestrin::ui {

CSetRejectDlg::CSetRejectDlg(SchoolModel& model, Prompter& prompter, QWidget* parent)
    : Page(parent), session_(model, prompter) {
    caption_ = MakeCaption(QString::fromUtf8("互斥设置"), this);
    teachers_ = new TeacherPickList(model, false, this);
    teachers_->setMaximumWidth(220);
    pairs_ = MakeTable({"教师1", "教师2"}, this);
    add_ = new QPushButton(QString::fromUtf8("添加 >>"), this);
    remove_ = new QPushButton(QString::fromUtf8("<< 移除"), this);
    auto* help = new QPushButton(QString::fromUtf8("帮助"), this);
    auto* note = new QLabel(QString::fromUtf8("互斥的两位教师不会在同一节次上课。在左侧选中一位教师点“添加”，"
                                              "再选中另一位教师点“添加”，即组成一对互斥教师。"),
                            this);
    note->setWordWrap(true);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QString::fromUtf8("教师名单"), this));
    left->addWidget(teachers_, 1);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(add_);
    middle->addWidget(remove_);
    middle->addStretch(1);
    middle->addWidget(help);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QString::fromUtf8("互斥教师"), this));
    right->addWidget(pairs_, 1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left);
    lists->addLayout(middle);
    lists->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    layout->addWidget(note);
    layout->addLayout(lists, 1);

    connect(add_, &QPushButton::clicked, this, [this] {
        if (record("互斥设置：添加", ModelSection::Teachers, [&] { return session_.add(teachers_->selected()); }))
            redraw();
        // The caption is updated after every add, whether or not record reported a change. It
        // keeps its previous text when the session's caption is empty.
        if (!session_.caption().empty()) caption_->setText(qs(session_.caption()));
    });
    connect(remove_, &QPushButton::clicked, this, [this] {
        // The row index goes to the session as it is, and is -1 when no pair is current.
        if (record("互斥设置：删除", ModelSection::Teachers, [&] { return session_.remove(pairs_->currentRow()); }))
            redraw();
    });
    connect(help, &QPushButton::clicked, this, [] { OpenHelpPage(help::kConditions); });
    refresh();
}

void CSetRejectDlg::refresh() {
    // reload runs before redraw so that both lists are built from the session's reloaded state.
    session_.reload();
    redraw();
}

void CSetRejectDlg::redraw() {
    // Both lists are rebuilt in full from the session on each redraw.
    teachers_->setNames(session_.freeTeachers());
    std::vector<std::vector<std::string>> rows;
    for (const ExclusionRow& r : session_.rows()) rows.push_back({r.teacher1, r.teacher2});
    FillTable(pairs_, rows);
}

}  // namespace kestrin::ui
