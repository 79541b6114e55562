// 保存后自动上传 in the window: the switch in 更多设置 is kept in the settings
// at once, and a save while the server is down succeeds with the failed
// upload told in the status bar.
#include "ui_fixture.h"

#include "cloud/connection_settings.h"
#include "cloud/upload_after_save.h"
#include "ui/copies_commands.h"
#include "ui/options_dialog.h"

#include <QStatusBar>
#include <QTest>

using kestrin::testing::AppFixture;
using namespace kestrin;

class UploadAfterSaveTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void switchIsKeptInTheSettingsAtOnce();
    void saveWithTheServerDownSucceedsAndTellsTheFailure();
};

void UploadAfterSaveTest::switchIsKeptInTheSettingsAtOnce() {
    AppFixture app;
    cloud::UploadAfterSave* upload = ui::FindUploadAfterSave(*app.frame);
    QVERIFY(upload);
    upload->signIn({cloud::LoadConnectionSettings(app.profile), "secret"});
    ui::CMorArrSetDlg options(*app.frame);
    QVERIFY(options.uploadAfterSaveBox());
    QVERIFY(!options.uploadAfterSaveBox()->isChecked());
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
    app.frame->startUp(QString::fromStdString(app.smallSchool().string()));
    app.model.AddGrade("初三", 1);
    app.frame->saveProject();
    QVERIFY(!app.session.isModified());
    QCOMPARE(app.prompter.log.back().text.rfind("您的排课数据（包含课表）已经成功保存", 0), std::size_t{0});
    QTRY_VERIFY_WITH_TIMEOUT(app.frame->statusBar()->currentMessage().startsWith(QString::fromUtf8("自动上传失败：")),
                             20000);
    QVERIFY(app.frame->statusBar()->currentMessage().contains(QString::fromUtf8("项目已保存在本机")));
}

QTEST_MAIN(UploadAfterSaveTest)
#include "upload_after_save_test.moc"
