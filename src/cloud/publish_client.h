// The desktop's one way to the look-up server: every request goes through
// here, through the proxy when 连接模式 is 代理连接, and every failure comes
// back as a sentence for the officer (server unreachable, refused password,
// certificate not trusted, too large). Nothing of the project is changed.
#pragma once

#include "common/result.h"

#include <string>

namespace kestrin::cloud {

// 连接模式: 默认连接 (direct) or 代理连接 through host:port.
struct ProxySetting {
    std::string host;
    int port = 0;
    bool enabled() const { return !host.empty() && port > 0; }
};

struct ServerConnection {
    std::string url;  // "https://host[:port][/base]" (IPADDRESS)
    ProxySetting proxy;
};

// The look-up address of a school: URL/s/CODE/.
std::string LookupAddress(const std::string& serverUrl, const std::string& school);

class PublishClient {
public:
    explicit PublishClient(ServerConnection connection);

    // Logs in as the school's officer; keeps the session token.
    Result login(const std::string& school, const std::string& password);
    Result publish(const std::string& publicationText);
    Result withdraw();
    Result rollback();
    // Ok when the school's look-up page is served.
    Result checkServed(const std::string& school);
    // The session token after login, for the server's other services.
    const std::string& token() const { return token_; }

private:
    Result post(const std::string& path, const std::string& body, std::string* answer);

    ServerConnection connection_;
    std::string token_;
};

}  // namespace kestrin::cloud
