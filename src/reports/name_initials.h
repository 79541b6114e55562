// Pinyin initials of names, for the teacher lists' "姓名首字母" filter:
// typing "zs" finds 张三.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// The lower-case pinyin initial of one character: a Chinese character by its
// Mandarin reading (a name's first character by its reading as a surname,
// so 单 is "s" and 曾 is "z"), a Latin letter by itself; nothing for digits,
// marks and characters without a reading.
std::optional<char> CharacterInitial(char32_t c, bool firstOfName = false);

// The initials of a name's characters in upper case ("张三" → "ZS"); blanks
// and characters without an initial add nothing.
std::string NameInitials(std::string_view name);

// Which of `names` (by index, in list order) the typed initials keep:
// - nothing typed: every name;
// - one letter: every name whose first character has that initial;
// - two or more: only the first name with exactly as many characters as
//   letters typed whose initials agree in the first two letters and, when
//   three or more are typed, the third.
// The text is compared as typed: upper-case letters match nothing. Blanks in
// names are ignored.
std::vector<std::size_t> FilterByNameInitials(const std::vector<std::string>& names, std::string_view typed);

}  // namespace kestrin
