// "选择样式": what the exported timetables show besides the course. The
// choices last for the session; all are on at start.
#pragma once

#include <QCheckBox>
#include <QDialog>

namespace kestrin::ui {

struct TimetableStyle {
    bool classTableTeacherNames = true;  // class timetables: "保存教师姓名"
    bool teacherTableClassNames = true;  // teacher timetables: "保存班级名称"
    bool summaryTeacherNames = true;     // school master tables: "保存教师姓名"
    bool summaryFullCourseNames = true;  // school master tables: "保存课程全称"
};

class CSetTabStyleDlg final : public QDialog {
    Q_OBJECT
public:
    CSetTabStyleDlg(const TimetableStyle& style, QWidget* parent = nullptr);

    QCheckBox* classTeacherNames() const { return classTeacherNames_; }
    QCheckBox* teacherClassNames() const { return teacherClassNames_; }
    QCheckBox* summaryTeacherNames() const { return summaryTeacherNames_; }
    QCheckBox* summaryFullCourseNames() const { return summaryFullCourseNames_; }
    // The style as the boxes show it.
    TimetableStyle style() const;

private:
    QCheckBox* classTeacherNames_ = nullptr;
    QCheckBox* teacherClassNames_ = nullptr;
    QCheckBox* summaryTeacherNames_ = nullptr;
    QCheckBox* summaryFullCourseNames_ = nullptr;
};

}  // namespace kestrin::ui
