/*
 * Hands out the version string the build defines as KESTRIN_VERSION.
 */
#include "common/version.h"

namespace kestrin {

const char* KestrinVersion() { return KESTRIN_VERSION; }

}  // namespace kestrin
