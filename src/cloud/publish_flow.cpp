#include "cloud/publish_flow.h"

#include "exchange/publication.h"

namespace kestrin::cloud {

PreparedPublication PreparePublication(SchoolModel& model, const CodeSource& draw, const std::string& publishedAt) {
    PreparedPublication prepared;
    prepared.codesStep = AssignAccessCodesStep(model, draw);
    prepared.text = PublicationText(BuildPublication(model, publishedAt));
    return prepared;
}

Result SendPublication(PublishClient& client, const std::string& school, const std::string& text,
                       ProgressSink& progress) {
    progress.post(40, std::string("正在发送课表…"));
    if (Result r = client.publish(text); !r) return r;
    progress.post(80, std::string("正在核对查询页面…"));
    return client.checkServed(school);
}

bool SettlePublication(PreparedPublication& prepared, const Result& sent, SchoolModel& model, ProjectHistory& history) {
    if (!prepared.codesStep) return false;
    if (!sent) {
        (void)prepared.codesStep->undo(model);  // a failed publication changes nothing
        prepared.codesStep.reset();
        return false;
    }
    history.push(std::move(prepared.codesStep));
    return true;
}

}  // namespace kestrin::cloud
