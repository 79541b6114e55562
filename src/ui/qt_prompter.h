// Message boxes for the core's messages and questions. A question asked on
// the worker thread is shown on the window thread, and the worker waits for
// the answer.
#pragma once

#include "common/prompter.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace kestrin::ui {

class QtPrompter final : public QObject, public Prompter {
    Q_OBJECT
public:
    explicit QtPrompter(QObject* parent = nullptr);
    // The window the boxes are centred over (the main window).
    void setParentWindow(QWidget* window) { window_ = window; }

    void inform(const std::string& text, const std::string& title) override;
    bool askYesNo(const std::string& text, const std::string& title) override;
    bool askOkCancel(const std::string& text, const std::string& title) override;
    std::optional<std::string> askText(const std::string& prompt) override;
    SaveChoice askSaveChanges(const std::string& text, const std::string& title) override;

private:
    // Runs the box on the window thread, from whichever thread asks.
    template <typename Result, typename Box>
    Result onWindowThread(Box box);

    QPointer<QWidget> window_;
};

}  // namespace kestrin::ui
