/*
 * Builds one self-contained HTML page of teacher code slips. The look-up address is drawn once as
 * a QR PNG, turned into a data: picture by the local Base64 encoder, and placed on every slip
 * beside the teacher's name and access code. All model text and the address pass through
 * HtmlEscape.
 */
#include "cloud/code_slips.h"

#include "cloud/qr_png.h"
#include "exchange/lookup_pages.h"

namespace kestrin::cloud {

namespace {

// Standard Base64 with '=' padding: each full group of three bytes becomes four digits. A tail of
// one byte gives two digits plus "==", and a tail of two bytes gives three digits plus "=", so
// four input bytes yield eight characters ending in "==".
std::string Base64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out += kDigits[(v >> shift) & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace

std::string CodeSlipsPage(const SchoolModel& model, const std::string& address) {
    std::string png;
    std::string picture;
    // If the QR code cannot be made, picture stays empty and the slips are printed without an
    // image.
    if (QrPng(address, 4, png)) picture = "<img alt=\"\" src=\"data:image/png;base64," + Base64(png) + "\">";
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>教师查询码</title><style>"
        "body{font-family:sans-serif;margin:8mm}.slip{display:inline-flex;gap:8px;align-items:center;"
        "width:88mm;border:1px dashed #888;padding:4mm;margin:0 2mm 3mm 0;break-inside:avoid}"
        ".slip img{width:26mm;height:26mm;image-rendering:pixelated}.code{font-size:20px;letter-spacing:2px}"
        "p{margin:2px 0}.address{font-size:11px;word-break:break-all}</style></head><body><h1>" +
        HtmlEscape(model.info.schoolName) + " 教师查询码</h1>";
    // Walks model.teachers from the last entry to the first; the unsigned countdown simply skips
    // an empty list.
    for (std::size_t i = model.teachers.size(); i-- > 0;) {
        const Teacher& t = model.teachers[i];
        html += "<div class=\"slip\">" + picture + "<div><p>" + HtmlEscape(t.name) +
                " 老师</p><p>查询码 <span class=\"code\">" + HtmlEscape(t.accessCode) +
                "</span></p><p class=\"address\">扫码或打开 " + HtmlEscape(address) +
                "，输入姓名和查询码查看课表</p></div></div>";
    }
    return html + "</body></html>\n";
}

}  // namespace kestrin::cloud
