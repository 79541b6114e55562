// The two maximum windows: "课程最大排课次数设置" (CCouHourDistDlg) for the
// courses of the ticked classes and the teacher window (CTcMaxDlg). Each
// shows its core session and forwards the clicks; "返回" ends the window at
// once, the window's close button (and Esc) only after the session's check.
#pragma once

#include "editing/rule_dialogs/course_maxima.h"
#include "editing/rule_dialogs/teacher_maxima.h"
#include "ui/maxima_panel.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <string>

namespace kestrin::ui {

// What the two windows share: the lists on the left (the window's own), the
// maxima panel on the right, the title line, "重置" and "返回", and the
// check before the window closes. Everything goes through the session.
class MaximaDialog : public QDialog {
    Q_OBJECT
public:
    MaximaPanel* panel() const { return panel_; }
    QLineEdit* titleLine() const { return title_; }
    QPushButton* backButton() const { return back_; }
    void reject() override;

protected:
    explicit MaximaDialog(QWidget* parent) : QDialog(parent) {}

    // Lays the window out around the lists and wires it to the session; the
    // window's help page when it has one.
    template <typename Session>
    void build(Session& session, QLayout* lists, const char* helpPage = nullptr) {
        reset_ = [&session] { session.reset(); };
        mayClose_ = [&session] { return session.mayClose(); };
        titleText_ = [&session] { return session.title(); };
        build(
            session.lists(), [&session](MaxKind kind) { return session.values(kind); },
            [&session](MaxKind kind, int value) { session.choose(kind, value); }, lists, helpPage);
    }
    // Shows the session afresh: the window's lists, the panel, the title.
    void redraw();

private:
    // Paints the window's own lists from its session.
    virtual void paintLists() = 0;
    void build(MaximaLists& lists, MaximaPanel::Values values, MaximaPanel::Choose choose, QLayout* listLayout,
               const char* helpPage);

    std::function<void()> reset_;
    std::function<bool()> mayClose_;
    std::function<std::string()> titleText_;
    MaximaPanel* panel_ = nullptr;
    QLineEdit* title_ = nullptr;
    QPushButton* back_ = nullptr;
};

class CCouHourDistDlg final : public MaximaDialog {
    Q_OBJECT
public:
    CCouHourDistDlg(SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr);

    CourseMaximaSession& session() { return session_; }
    QTableWidget* classes() const { return classes_; }
    QTableWidget* courses() const { return courses_; }

private:
    void paintLists() override;

    CourseMaximaSession session_;
    QTableWidget* classes_ = nullptr;
    QTableWidget* courses_ = nullptr;
};

class CTcMaxDlg final : public MaximaDialog {
    Q_OBJECT
public:
    CTcMaxDlg(SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr);

    TeacherMaximaSession& session() { return session_; }
    QTableWidget* teachers() const { return teachers_; }

private:
    void paintLists() override;

    TeacherMaximaSession session_;
    QTableWidget* teachers_ = nullptr;
};

}  // namespace kestrin::ui
