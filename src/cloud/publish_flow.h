// 课表发布 as the desktop runs it, without its windows. The teachers still
// without their own code get one in the project first, so that the slips
// match what the server checks; the requests run on the worker and never
// touch the project; a publication the server refused takes the codes back,
// a served one leaves them as steps of the history ("生成教师查询码",
// "生成学生查询码" for the students of 选班排课).
#pragma once

#include "cloud/publish_client.h"
#include "editing/access_codes.h"
#include "editing/project_history.h"
#include "editing/student_codes.h"
#include "worker/progress.h"

#include <memory>
#include <string>

namespace kestrin::cloud {

struct PreparedPublication {
    std::string text;                               // the publication as sent
    std::unique_ptr<EditCommand> codesStep;         // null when every teacher had a code
    std::unique_ptr<EditCommand> studentCodesStep;  // null when every student had a code (or there are none)
};

// Gives the missing codes and builds the publication of the project.
PreparedPublication PreparePublication(SchoolModel& model, const CodeSource& draw, const std::string& publishedAt);

// After login: sends the publication and checks that the school's page is served.
Result SendPublication(PublishClient& client, const std::string& school, const std::string& text,
                       ProgressSink& progress);

// After the requests: the codes step goes into the history when the
// publication is served, else it is taken back. True when codes were given
// and kept.
bool SettlePublication(PreparedPublication& prepared, const Result& sent, SchoolModel& model, ProjectHistory& history);

}  // namespace kestrin::cloud
