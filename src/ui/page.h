// A page of the main window's working area. Pages keep no copy of the
// model: refresh() shows it afresh after anything changed it. A page's
// change of the project goes through record(), one step of the project's
// history.
#pragma once

#include "editing/project_history.h"

#include <QWidget>

#include <functional>
#include <string>

namespace kestrin::ui {

// Runs an edit as one named step of the project's history.
using ChangeRecorder = StepRecorder;

class Page : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void refresh() {}
    // Where the page's changes are recorded; until set they are made unrecorded.
    void setRecorder(ChangeRecorder recorder) { recorder_ = std::move(recorder); }

protected:
    // Makes the change as one step named `name` of the history.
    bool record(const std::string& name, SectionSet sections, const std::function<bool()>& edit) {
        return RecordStep(recorder_, name, sections, edit);
    }

private:
    ChangeRecorder recorder_;
};

}  // namespace kestrin::ui
