/*
 * Handles the template dialog's two actions, and both end by storing the template path in the
 * profile. ChooseTemplate checks the extension, loads the file, and finds the labels on the first
 * sheet with FindTemplateCells. It stores the path only when every day of ExportDays and every
 * period of ExportPeriods has a cell. CreateTemplateForUser relies on CreateDefaultTemplate and
 * then asks whether to open the new file.
 */
#include "exchange/template_choice.h"

#include "exchange/template_default.h"
#include "exchange/template_layout.h"
#include "workbook/workbook_io.h"

namespace kestrin::spreadsheet {
namespace {

// "星期：3,星期：6," for the weekdays of the school the template has no cell for.
std::string MissingDays(const TemplateLayout& layout, const SchoolInfo& info) {
    std::string out;
    // Uses ExportDays, so a calendar with no days set is checked for five days.
    for (int d = 1; d <= ExportDays(info); ++d)
        if (layout.dayColumn[static_cast<std::size_t>(d)] < 0) out += "星期：" + std::to_string(d) + ",";
    return out;
}

// Lists each period without a row in the form "节次：p,"; a template lacking periods 6 and 7 gives
// "节次：6,节次：7,".
std::string MissingPeriods(const TemplateLayout& layout, const SchoolInfo& info) {
    std::string out;
    for (int p = 1; p <= ExportPeriods(info); ++p)
        if (layout.periodRow[static_cast<std::size_t>(p)] < 0) out += "节次：" + std::to_string(p) + ",";
    return out;
}

}  // namespace

std::filesystem::path StoredTemplatePath(const Profile& profile) {
    return profile.text(profile_keys::kTemplateSection, profile_keys::kTemplateFile);
}

void StoreTemplatePath(Profile& profile, const std::filesystem::path& path) {
    profile.setText(profile_keys::kTemplateSection, profile_keys::kTemplateFile, path.string());
}

bool ChooseTemplate(const std::filesystem::path& file, const SchoolInfo& info, Profile& profile, Prompter& prompter) {
    // The extension is checked before anything is loaded, so a wrong format never reaches
    // loadWorkbook.
    if (!formatFromExtension(file)) {
        prompter.inform("你打开的文件格式不正确，请确保打开的文件格式为xls或者xlsx格式", kReminderTitle);
        return false;
    }
    const LoadResult loaded = loadWorkbook(file);
    // A workbook that loads but has no sheet counts as a load failure.
    if (!loaded || loaded.workbook->sheetCount() < 1) {
        prompter.inform("指定文件(" + file.string() + ")加载失败", kReminderTitle);
        return false;
    }
    const TemplateLayout layout = FindTemplateCells(*loaded.workbook->sheet(0));
    const std::string days = MissingDays(layout, info);
    const std::string periods = MissingPeriods(layout, info);
    // Missing days and periods are reported together in one message, and the stored location is
    // left unchanged.
    if (!days.empty() || !periods.empty()) {
        std::string text;
        if (!days.empty()) text += "指定的课表模版中没有找到如下星期对应单元格:" + days + ";";
        if (!periods.empty()) text += "指定的课表模版中没有找到如下节次对应单元格:" + periods + ".";
        prompter.inform(text + "请检查指定的课表模版是否正确!", kReminderTitle);
        return false;
    }
    StoreTemplatePath(profile, file);
    return true;
}

std::optional<std::filesystem::path> CreateTemplateForUser(const SchoolInfo& info, const std::filesystem::path& folder,
                                                           TemplateCreatedBy by, Profile& profile, Prompter& prompter) {
    const std::filesystem::path made = CreateDefaultTemplate(info, folder, prompter);
    if (made.empty()) return std::nullopt;
    // The location is stored before the question is asked, so it stays stored even when the user
    // declines to open the file.
    StoreTemplatePath(profile, made);
    const std::string question = by == TemplateCreatedBy::ExportPanel
                                     ? "模板已经成功创建到如下路径：" + made.string() + ",是否为您打开"
                                     : "课表模版已经成功创建到如下位置：" + made.string() + "，是否为您打开？";
    // A "no" gives nullopt, just as a failed creation does; the caller cannot tell the two apart.
    if (!prompter.askYesNo(question, kReminderTitle)) return std::nullopt;
    return made;
}

}  // namespace kestrin::spreadsheet
