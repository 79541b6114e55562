// The application font: a Chinese sans-serif face when one is installed.
#pragma once

#include <QString>

namespace kestrin::ui {

// Sets the application font to the first Chinese face found (Noto Sans CJK
// SC, Source Han Sans SC, WenQuanYi Micro Hei, WenQuanYi Zen Hei) and gives
// its family, or an empty text when none is installed.
QString UseChineseFont();

}  // namespace kestrin::ui
