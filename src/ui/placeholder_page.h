// A page whose feature is not built yet: its name and a short note.
#pragma once

#include "ui/page.h"

namespace kestrin::ui {

class PlaceholderPage final : public Page {
    Q_OBJECT
public:
    PlaceholderPage(const QString& name, const QString& note, QWidget* parent = nullptr);
};

}  // namespace kestrin::ui
