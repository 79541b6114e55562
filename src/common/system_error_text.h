// Why a system call failed, in the words the user reads: the common causes
// of a failed save or read in Chinese, any other cause in the system's own
// words after "系统错误". Every writer and reader of files names its failure
// through this one mapping.
#pragma once

#include <string>
#include <system_error>

namespace kestrin {

// The text of an errno value.
std::string SystemErrorText(int error);
// The text of an error code from the standard library (its system errors
// through the same mapping).
std::string SystemErrorText(const std::error_code& error);

}  // namespace kestrin
