// A page of the main window's working area. Pages keep no copy of the
// model: refresh() shows it afresh after anything changed it.
#pragma once

#include <QWidget>

namespace kestrin::ui {

class Page : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void refresh() {}
};

}  // namespace kestrin::ui
