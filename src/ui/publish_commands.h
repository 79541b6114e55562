// 课表发布, 撤销发布, 课表查询二维码 and 发布到文件夹. The requests run on the
// worker behind a progress window and never touch the project; the codes
// given to teachers before a publication are one step the officer saves.
#pragma once

namespace kestrin::ui {

class CMainFrame;

// True when teachers were given codes (the views are then shown afresh).
bool RunPublish(CMainFrame& frame);
void RunWithdraw(CMainFrame& frame);
void RunQrCodeWindow(CMainFrame& frame);
void RunPublishToFolder(CMainFrame& frame);
// "教师查询码": the printable slips, opened in the browser to print.
void RunCodeSlips(CMainFrame& frame);
// "代理连接": the proxy's host and port; false when cancelled.
bool RunProxyDialog(CMainFrame& frame);

}  // namespace kestrin::ui
