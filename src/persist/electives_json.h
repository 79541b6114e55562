// The `electives` object of `kestrin-cli dump`: students with their
// requests, teaching classes with their students and blocks with their
// slots, so that any tool can check a sectioning on its own.
#pragma once

#include "model/electives.h"

#include <nlohmann/json.hpp>

namespace kestrin {

nlohmann::ordered_json ElectivesToJson(const Electives& electives);

}  // namespace kestrin
