// Where the desktop publishes to, kept in the profile: the server address
// ("IPADDRESS"/"IPADDRESSDATA"), the school code, and 连接模式 (默认连接 or
// 代理连接 with the proxy's host and port) and 保存后自动上传. Never the password.
#pragma once

#include "cloud/publish_client.h"
#include "common/profile.h"

#include <string>

namespace kestrin::cloud {

enum class ConnectMode : int { Direct = 0, Proxy = 1 };  // "默认连接", "代理连接"

struct ConnectionSettings {
    std::string serverUrl;
    std::string school;
    ConnectMode mode = ConnectMode::Direct;
    ProxySetting proxy;
    bool uploadAfterSave = false;  // "保存后自动上传"

    // The connection every request uses: the proxy only in 代理连接.
    ServerConnection connection() const;
};

ConnectionSettings LoadConnectionSettings(const Profile& profile);
void StoreConnectionSettings(Profile& profile, const ConnectionSettings& settings);

}  // namespace kestrin::cloud
