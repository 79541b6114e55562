// The program's version, set once in the build (the project's version in
// the top CMakeLists.txt) and shown by every program's --version.
#pragma once

namespace kestrin {

const char* KestrinVersion();

}  // namespace kestrin
