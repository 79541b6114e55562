// What every client of the school's server shares: the connection (proxy,
// time-outs) and the officer's sentences for a failed request.
#pragma once

#include "cloud/publish_client.h"

#include <httplib.h>

#include <memory>
#include <string>

namespace kestrin::cloud::http {

struct SplitUrl {
    std::string origin;  // scheme://host:port
    std::string base;    // path prefix without a trailing "/"
};

SplitUrl Split(const std::string& url);
std::unique_ptr<httplib::Client> MakeClient(const ServerConnection& c);
std::string TransportFailure(httplib::Error error, const std::string& url);
// The server's reason for a refusal, or a sentence for its status.
std::string Refusal(const httplib::Response& res);

}  // namespace kestrin::cloud::http
