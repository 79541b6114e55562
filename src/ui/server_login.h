// The sign-in every command on the school's server asks for: server
// address, school code and password. The address and code are kept in the
// profile, never the password.
#pragma once

#include "cloud/connection_settings.h"

#include <optional>
#include <string>
#include <utility>

namespace kestrin::ui {

class CMainFrame;

// The settings and the password; empty when cancelled.
std::optional<std::pair<cloud::ConnectionSettings, std::string>> AskLogin(CMainFrame& frame, const char* title);

}  // namespace kestrin::ui
