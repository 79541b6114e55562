// Random but plausible Chinese names of people, for generated schools.
#pragma once

#include <random>
#include <string>

namespace kestrin {

// A surname and one or two given characters, drawn from the engine.
std::string RandomPersonName(std::minstd_rand& engine);

}  // namespace kestrin
