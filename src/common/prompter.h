// How core operations talk to the user: show a message, ask a question.
// The desktop window answers with message boxes, the command line from its
// flags, tests from a script. Core code never opens a window itself.
#pragma once

#include <optional>
#include <string>

namespace kestrin {

// The answer to "save the changes first?": 保存 / 不保存 / 取消.
enum class SaveChoice { Save, Discard, Cancel };

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual void inform(const std::string& text, const std::string& title) = 0;
    virtual bool askYesNo(const std::string& text, const std::string& title) = 0;
    virtual bool askOkCancel(const std::string& text, const std::string& title) = 0;
    // A line of text typed by the user; nothing when the user cancels.
    virtual std::optional<std::string> askText(const std::string& prompt) = 0;
    // Whether to save unsaved changes before they are replaced. Where only
    // yes and no can be answered (the command line), "no" discards.
    virtual SaveChoice askSaveChanges(const std::string& text, const std::string& title) {
        return askYesNo(text, title) ? SaveChoice::Save : SaveChoice::Discard;
    }
};

// The reminder titles of the application's message boxes.
inline constexpr const char* kReminderTitle = "砚川提醒";
inline constexpr const char* kAppTitle = "砚川排课软件";

}  // namespace kestrin
