// Installer packages as the server's updates folder holds them:
// PACKAGE_VERSION_ARCH.deb, e.g. kestrin_3.7.0_amd64.deb. Versions compare
// part by part, numbers as numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrin::cloud {

struct PackageName {
    std::string package;  // "kestrin" or "kestrin-server"
    std::string version;  // "3.7.0"
    std::string arch;     // "amd64"
};

// Empty unless the name is a plain package file name (no folders, no
// characters beyond letters, digits and . + ~ -).
std::optional<PackageName> ParsePackageName(std::string_view fileName);
// Negative, zero or positive as `a` is older than, the same as or newer than `b`.
int CompareVersions(std::string_view a, std::string_view b);

}  // namespace kestrin::cloud
