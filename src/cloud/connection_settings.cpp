/*
 * Maps ConnectionSettings to and from the profile. The server address lives under its own section
 * and key, and every other field lives under the Cloud section, with numbers going through the
 * profile number helpers. connection() builds the settings each request uses and drops the proxy
 * unless Proxy mode is chosen.
 */
#include "cloud/connection_settings.h"

namespace kestrin::cloud {

namespace {
constexpr const char* kAddressSection = "IPADDRESS";
constexpr const char* kAddressKey = "IPADDRESSDATA";
constexpr const char* kCloudSection = "Cloud";
}  // namespace

ServerConnection ConnectionSettings::connection() const {
    return {serverUrl, mode == ConnectMode::Proxy ? proxy : ProxySetting{}};
}

ConnectionSettings LoadConnectionSettings(const Profile& profile) {
    ConnectionSettings s;
    s.serverUrl = profile.text(kAddressSection, kAddressKey);
    s.school = profile.text(kCloudSection, "School");
    // Only a stored 1 means proxy; a missing key or any other number reads as Direct.
    s.mode = ProfileNumber(profile, kCloudSection, "ConnectMode", 0) == 1 ? ConnectMode::Proxy : ConnectMode::Direct;
    s.proxy.host = profile.text(kCloudSection, "ProxyHost");
    s.proxy.port = ProfileNumber(profile, kCloudSection, "ProxyPort", 0);
    s.uploadAfterSave = ProfileNumber(profile, kCloudSection, "UploadAfterSave", 0) == 1;
    return s;
}

void StoreConnectionSettings(Profile& profile, const ConnectionSettings& s) {
    profile.setText(kAddressSection, kAddressKey, s.serverUrl);
    profile.setText(kCloudSection, "School", s.school);
    // Stored as the enum's number, 0 or 1, which LoadConnectionSettings reads back.
    SetProfileNumber(profile, kCloudSection, "ConnectMode", static_cast<int>(s.mode));
    profile.setText(kCloudSection, "ProxyHost", s.proxy.host);
    SetProfileNumber(profile, kCloudSection, "ProxyPort", s.proxy.port);
    SetProfileNumber(profile, kCloudSection, "UploadAfterSave", s.uploadAfterSave ? 1 : 0);
}

}  // namespace kestrin::cloud
