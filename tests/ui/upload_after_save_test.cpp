// 上传 and 保存后自动上传 in the window: the switch in 更多设置 is kept in the
// settings at once; a save while the server is down succeeds with the failed
// upload told in the status bar; against a running kestrin-server the
// officer uploads the open project from the window, the next save goes up by
// itself, and both copies come back byte for byte.
#include "ui_fixture.h"

#include "cloud/connection_settings.h"
#include "cloud/copies_client.h"
#include "cloud/upload_after_save.h"
#include "support/run_command.h"
#include "support/server_process.h"
#include "ui/copies_commands.h"
#include "ui/options_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <regex>
#include <sstream>

using kestrin::testing::AppFixture;
using namespace kestrin;

// Each slot builds its own AppFixture, so settings, model and scratch folder are fresh for each
// test.
class UploadAfterSaveTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void switchIsKeptInTheSettingsAtOnce();
    void saveWithTheServerDownSucceedsAndTellsTheFailure();
    void uploadFromTheWindowThenEverySaveGoesUp();
};

namespace {

// Reads the whole file in binary mode into one string, for byte-for-byte comparison of uploaded
// copies.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

void UploadAfterSaveTest::switchIsKeptInTheSettingsAtOnce() {
    AppFixture app;
    cloud::UploadAfterSave* upload = ui::FindUploadAfterSave(*app.frame);
    QVERIFY(upload);
    // Signs in with the connection settings currently stored in the in-memory profile.
    upload->signIn({cloud::LoadConnectionSettings(app.profile), "secret"});
    ui::CMorArrSetDlg options(*app.frame);
    QVERIFY(options.uploadAfterSaveBox());
    QVERIFY(!options.uploadAfterSaveBox()->isChecked());
    // Each click writes uploadAfterSave to the profile straight away. It is read back while the
    // dialog is still open.
    options.uploadAfterSaveBox()->click();
    QVERIFY(cloud::LoadConnectionSettings(app.profile).uploadAfterSave);
    options.uploadAfterSaveBox()->click();
    QVERIFY(!cloud::LoadConnectionSettings(app.profile).uploadAfterSave);
}

void UploadAfterSaveTest::saveWithTheServerDownSucceedsAndTellsTheFailure() {
    AppFixture app;
    cloud::ConnectionSettings settings;
    settings.serverUrl = "http://127.0.0.1:1";  // nothing listens there
    settings.school = "S7K2QX";
    settings.uploadAfterSave = true;
    cloud::StoreConnectionSettings(app.profile, settings);
    ui::FindUploadAfterSave(*app.frame)->signIn({settings, "secret"});
    // Opens the small school, then adds a grade so the save has a change to write.
    app.frame->startUp(QString::fromStdString(app.smallSchool().string()));
    QVERIFY(app.model.AddGrade("初三", 1).ok());
    app.frame->saveProject();
    QVERIFY(!app.session.isModified());
    // rfind(prefix, 0) == 0 checks that the last message starts with the prefix.
    QCOMPARE(app.prompter.log.back().text.rfind("您的排课数据（包含课表）已经成功保存", 0), std::size_t{0});
    // The failure report reaches the status bar after saveProject returns, so it is polled for up
    // to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(app.frame->statusBar()->currentMessage().startsWith(QString::fromUtf8("自动上传失败：")),
                             20000);
    QVERIFY(app.frame->statusBar()->currentMessage().contains(QString::fromUtf8("项目已保存在本机")));
}

void UploadAfterSaveTest::uploadFromTheWindowThenEverySaveGoesUp() {
    AppFixture app;
    // add-school prints the school on one line and the password on the next. The regex captures
    // them as groups 1 and 2.
    const testing::CommandRun added = testing::RunCommand(std::string(KESTRIN_SERVER) + " --data " +
                                                          (app.dir / "server").string() + " add-school 砚川第一中学");
    std::smatch school;
    QVERIFY(std::regex_match(added.out, school, std::regex("school: ([a-z0-9]+)\npassword: (\\S+)\n")));
    // Port 0 lets the system pick a free port. The server's first line reports the actual URL.
    testing::ServerProcess server(KESTRIN_SERVER, app.dir / "server", "127.0.0.1:0");
    std::smatch listening;
    QVERIFY(std::regex_match(server.line(), listening, std::regex("listening on (http://127\\.0\\.0\\.1:[0-9]+)")));
    cloud::ConnectionSettings settings;
    settings.serverUrl = listening[1];
    settings.school = school[1];
    cloud::StoreConnectionSettings(app.profile, settings);
    const std::string password = school[2];

    const std::filesystem::path demo = app.demoCopy();
    app.frame->startUp(QString::fromStdString(demo.string()));
    // The sign-in dialog gets the password the officer would type.
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            if (edit->echoMode() == QLineEdit::Password) {
                // Stops before accepting so the handler cannot act on a later dialog.
                typist.stop();
                edit->setText(QString::fromStdString(password));
                dialog->accept();
            }
    });
    typist.start(20);
    ui::RunUpload(*app.frame);
    typist.stop();
    QCOMPARE(app.prompter.log.back().text.rfind("已上传为第 1 份副本", 0), std::size_t{0});

    // Switched on only after the manual upload, so that upload stays copy 1 and the save makes
    // copy 2.
    settings.uploadAfterSave = true;
    cloud::StoreConnectionSettings(app.profile, settings);
    QVERIFY(app.model.AddGrade("高一", 1).ok());
    app.frame->saveProject();
    QTRY_VERIFY_WITH_TIMEOUT(
        app.frame->statusBar()->currentMessage().startsWith(QString::fromUtf8("已自动上传为第 2 份副本")), 20000);

    // Another computer, signed in with the same school, gets both back.
    cloud::CopiesClient other(settings.connection());
    QVERIFY(other.login(settings.school, password));
    std::string first, second;
    QVERIFY(other.download(1, first));
    QVERIFY(other.download(2, second));
    // Copy 1 matches the bundled demo file, because nothing had changed when it was uploaded. Copy
    // 2 matches the scratch copy that the save rewrote with 高一, so the two differ.
    QVERIFY(first == Bytes(KESTRIN_DEMO_PROJECT));
    QVERIFY(second == Bytes(demo));
    QVERIFY(first != second);
}

QTEST_MAIN(UploadAfterSaveTest)
#include "upload_after_save_test.moc"
