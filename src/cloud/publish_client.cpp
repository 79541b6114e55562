/*
 * Sends the desktop's requests to the look-up server with cpp-httplib and turns each failure into
 * a sentence. Split breaks the configured URL into origin and path prefix, and MakeClient builds a
 * fresh client with the proxy and time-outs. PublishClient::post joins the prefix and the path,
 * adds the bearer token once login has stored one, and maps transport errors and non-200 answers
 * to failed Results. publish, withdraw and rollback are posts whose answer body is dropped, while
 * checkServed is a plain GET of the school's page.
 */
#include "cloud/publish_client.h"
#include "cloud/server_http.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace kestrin::cloud {

namespace http {

SplitUrl Split(const std::string& url) {
    std::size_t scheme = url.find("://");
    std::size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    SplitUrl out{url.substr(0, slash), slash == std::string::npos ? "" : url.substr(slash)};
    while (!out.base.empty() && out.base.back() == '/') out.base.pop_back();
    return out;
}

std::unique_ptr<httplib::Client> MakeClient(const ServerConnection& c) {
    auto client = std::make_unique<httplib::Client>(Split(c.url).origin);
    // Time-outs in seconds: 10 to connect, 60 for each read or write.
    client->set_connection_timeout(10);
    client->set_read_timeout(60);
    client->set_write_timeout(60);
    // The proxy is used only when both host and port are set.
    if (c.proxy.enabled()) client->set_proxy(c.proxy.host, c.proxy.port);
    return client;
}

std::string TransportFailure(httplib::Error error, const std::string& url) {
    switch (error) {
        case httplib::Error::SSLServerVerification:
            return "服务器 " + url + " 的证书不受信任，已停止连接。请确认服务器地址，或请管理员安装受信任的证书。";
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLLoadingCerts: return "无法与服务器 " + url + " 建立加密连接。";
        case httplib::Error::Read:
        case httplib::Error::Write: return "与服务器 " + url + " 的连接中断，请稍后再试。";
        // Every error not listed above, including ones added later by the library, gets the
        // address-and-network sentence.
        default: return "无法连接服务器 " + url + "，请检查服务器地址（IPADDRESS）、网络和连接模式。";
    }
}

// The server's reason for a refusal, or a sentence for its status.
std::string Refusal(const httplib::Response& res) {
    // 413 is checked before the body is read, so an oversized request always gets the size
    // sentence.
    if (res.status == 413) return "课表内容太大，服务器拒绝接收。";
    // Parsing without exceptions yields a discarded value on bad JSON, so a non-JSON body falls
    // through to the status sentences.
    auto body = nlohmann::json::parse(res.body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string())
        return body["error"].get<std::string>();
    // A server-supplied "error" text wins over this generic 401 sentence.
    if (res.status == 401) return "学校代码或密码不正确。";
    return "服务器拒绝了请求（HTTP " + std::to_string(res.status) + "）。";
}

}  // namespace http

using namespace http;

std::string LookupAddress(const std::string& serverUrl, const std::string& school) {
    std::string url = serverUrl;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url + "/s/" + school + "/";
}

PublishClient::PublishClient(ServerConnection connection) : connection_(std::move(connection)) {}

Result PublishClient::post(const std::string& path, const std::string& body, std::string* answer) {
    // rfind with position 0 is a prefix test.
    if (connection_.url.rfind("http://", 0) != 0 && connection_.url.rfind("https://", 0) != 0)
        return Result::Fail("服务器地址应以 https:// 或 http:// 开头：" + connection_.url);
    auto client = MakeClient(connection_);
    httplib::Headers headers;
    if (!token_.empty()) headers.emplace("Authorization", "Bearer " + token_);
    auto res = client->Post((Split(connection_.url).base + path).c_str(), headers, body, "application/json");
    if (!res) return Result::Fail(TransportFailure(res.error(), connection_.url));
    if (res->status != 200) return Result::Fail(Refusal(*res));
    if (answer) *answer = res->body;
    return Result::Ok();
}

Result PublishClient::login(const std::string& school, const std::string& password) {
    std::string answer;
    nlohmann::json body = {{"school", school}, {"password", password}};
    // The token is replaced only when the answer holds a string "token"; any failure leaves the
    // earlier token in place.
    if (Result r = post("/api/login", body.dump(), &answer); !r) return r;
    auto j = nlohmann::json::parse(answer, nullptr, false);
    if (!j.is_object() || !j.contains("token") || !j["token"].is_string())
        return Result::Fail("服务器的回答无法识别，请确认地址指向课表查询服务。");
    token_ = j["token"].get<std::string>();
    return Result::Ok();
}

Result PublishClient::publish(const std::string& publicationText) {
    return post("/api/publish", publicationText, nullptr);
}

Result PublishClient::withdraw() { return post("/api/withdraw", "{}", nullptr); }

Result PublishClient::rollback() { return post("/api/rollback", "{}", nullptr); }

Result PublishClient::checkServed(const std::string& school) {
    auto client = MakeClient(connection_);
    // Sent without the Authorization header, to the same base as post.
    auto res = client->Get((Split(connection_.url).base + "/s/" + school + "/").c_str());
    if (!res) return Result::Fail(TransportFailure(res.error(), connection_.url));
    if (res->status != 200)
        return Result::Fail("发布后查询页面没有显示课表（HTTP " + std::to_string(res->status) + "）。");
    return Result::Ok();
}

}  // namespace kestrin::cloud
