// The whole school model as JSON, keyed by the model's field names: the
// output of `kestrin-cli dump`. Described in docs/dump-format.md.
#pragma once

#include "model/school_model.h"

#include <nlohmann/json.hpp>

namespace kestrin {

nlohmann::ordered_json ModelToJson(const SchoolModel& model);

}  // namespace kestrin
