// The file dialog of the new, open and save-as commands.
#pragma once

#include "editing/project_session.h"

#include <QPointer>
#include <QWidget>

namespace kestrin::ui {

inline constexpr const char* kProjectFileFilter = "砚川排课软件(*.qvtb *.qvtbx)";

class ProjectFileDialog final : public ProjectFileChooser {
public:
    void setParentWindow(QWidget* window) { window_ = window; }
    std::optional<std::string> chooseProjectFile(bool forSave) override;

private:
    QPointer<QWidget> window_;
};

}  // namespace kestrin::ui
