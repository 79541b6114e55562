// 保存后自动上传: after each save the saved project file goes to the
// school's server as a new copy, in the background, when the officer has
// switched it on in 更多设置 and has signed in during this run. A failed
// upload is one line for the status bar: the save has happened and stays.
#pragma once

#include "cloud/connection_settings.h"
#include "editing/project_session.h"
#include "worker/background_jobs.h"

#include <filesystem>
#include <optional>
#include <string>

namespace kestrin::cloud {

// The sign-in of this run; the password lives in memory only.
struct SignIn {
    ConnectionSettings settings;
    std::string password;
};

// Sends one saved file as a new copy; the line the officer is told.
std::string UploadSavedFile(const SignIn& signIn, const std::string& bytes);

class UploadAfterSave final : public SaveListener {
public:
    UploadAfterSave(const Profile& profile, BackgroundJobs& jobs) : profile_(profile), jobs_(jobs) {}

    void signIn(SignIn signIn) { signIn_ = std::move(signIn); }
    bool signedIn() const { return signIn_.has_value(); }
    // Hands the saved file to the background when the option is on.
    void projectSaved(const std::filesystem::path& file) override;

private:
    const Profile& profile_;
    BackgroundJobs& jobs_;
    std::optional<SignIn> signIn_;
};

}  // namespace kestrin::cloud
