/*
 * Splits a publication into three calls made in order. PreparePublication changes the model by
 * giving the missing codes and builds the text; SendPublication only makes the requests;
 * SettlePublication then undoes the code steps or moves them into the history, according to the
 * send's Result.
 */
#include "cloud/publish_flow.h"

#include "exchange/publication.h"

namespace kestrin::cloud {

PreparedPublication PreparePublication(SchoolModel& model, const CodeSource& draw, const std::string& publishedAt) {
    PreparedPublication prepared;
    // Codes are assigned before BuildPublication so that the text carries them.
    prepared.codesStep = AssignAccessCodesStep(model, draw);
    prepared.studentCodesStep = AssignStudentCodesStep(model, draw);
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
    bool kept = false;
    // Steps are undone in reverse order of assignment: students first, then teachers.
    for (std::unique_ptr<EditCommand>* step : {&prepared.studentCodesStep, &prepared.codesStep}) {
        if (!*step) continue;
        if (!sent) {
            (void)(*step)->undo(model);  // a failed publication changes nothing
            step->reset();
            continue;
        }
        // Moving the step out leaves it null, so a second call finds nothing to settle and returns
        // false.
        history.push(std::move(*step));
        kept = true;
    }
    return kept;
}

}  // namespace kestrin::cloud
