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

namespace kestrin::ui {

class CCouHourDistDlg final : public QDialog {
    Q_OBJECT
public:
    CCouHourDistDlg(SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr);

    CourseMaximaSession& session() { return session_; }
    QTableWidget* classes() const { return classes_; }
    QTableWidget* courses() const { return courses_; }
    MaximaPanel* panel() const { return panel_; }
    QLineEdit* titleLine() const { return title_; }
    QPushButton* backButton() const { return back_; }
    void reject() override;

private:
    void redraw();

    CourseMaximaSession session_;
    QTableWidget* classes_ = nullptr;
    QTableWidget* courses_ = nullptr;
    MaximaPanel* panel_ = nullptr;
    QLineEdit* title_ = nullptr;
    QPushButton* back_ = nullptr;
};

class CTcMaxDlg final : public QDialog {
    Q_OBJECT
public:
    CTcMaxDlg(SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr);

    TeacherMaximaSession& session() { return session_; }
    QTableWidget* teachers() const { return teachers_; }
    MaximaPanel* panel() const { return panel_; }
    QLineEdit* titleLine() const { return title_; }
    QPushButton* backButton() const { return back_; }
    void reject() override;

private:
    void redraw();

    TeacherMaximaSession session_;
    QTableWidget* teachers_ = nullptr;
    MaximaPanel* panel_ = nullptr;
    QLineEdit* title_ = nullptr;
    QPushButton* back_ = nullptr;
};

}  // namespace kestrin::ui
