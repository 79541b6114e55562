// The project session's notifications as Qt signals: the window and its
// views connect to `changed` and repaint what the flags name. The core stays
// free of Qt; this adapter is the one place the two meet.
#pragma once

#include "editing/project_session.h"

#include <QObject>

namespace kestrin::ui {

class SessionSignals final : public QObject, public ProjectObserver {
    Q_OBJECT
public:
    explicit SessionSignals(ProjectSession& session, QObject* parent = nullptr);
    ~SessionSignals() override;

    void projectChanged(const ChangeFlags& flags) override;

Q_SIGNALS:
    void changed(const kestrin::ChangeFlags& flags);

private:
    ProjectSession& session_;
};

}  // namespace kestrin::ui
