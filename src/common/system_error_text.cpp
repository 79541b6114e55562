/*
 * Turns a failed system call's error number or std::error_code into the text shown to the user.
 * The common causes get a fixed phrase, and any other cause gets the system's own message after a
 * prefix.
 */
#include "common/system_error_text.h"

#include <cerrno>
#include <cstring>

namespace kestrin {

namespace {

// The common causes, in the user's words; nothing for the rest.
const char* commonCause(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT: return "磁盘空间不足";
        case EACCES:
        case EPERM: return "没有权限访问该文件或文件夹";
        case EROFS: return "磁盘或文件夹是只读的";
        case EBUSY:
        case ETXTBSY: return "文件正在被其他程序使用";
        case ENAMETOOLONG: return "文件路径太长";
        case ENOENT: return "文件或文件夹不存在";
        case ENOTDIR: return "路径中有一部分不是文件夹";
        case EISDIR: return "该路径是一个文件夹";
        case EEXIST: return "文件已经存在";
        case ELOOP: return "符号链接太多，可能链接成了环";
        case EMLINK: return "链接数太多";
        case EFBIG: return "文件太大";
        case EMFILE:
        case ENFILE: return "同时打开的文件太多";
        case EIO: return "读写磁盘时出错";
        default: return nullptr;
    }
}

}  // namespace

std::string SystemErrorText(int error) {
    // A cause listed in commonCause is returned as is; for any other value the strerror text of
    // the number is used.
    if (const char* cause = commonCause(error)) return cause;
    return "系统错误：" + std::string(std::strerror(error));
}

std::string SystemErrorText(const std::error_code& error) {
    // Only system and generic codes carry errno-style values, so only they go through the errno
    // mapping. A code of any other category uses its own message().
    if (error.category() == std::system_category() || error.category() == std::generic_category())
        return SystemErrorText(error.value());
    return "系统错误：" + error.message();
}

}  // namespace kestrin
