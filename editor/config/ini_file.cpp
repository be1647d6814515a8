#include "editor/config/ini_file.h"

#include "editor/config/file_io.h"

namespace rivetbench::config {

TIniFile::TIniFile(std::filesystem::path fileName) : fileName_(std::move(fileName)) {
    FileRead file = readFileBytes(fileName_);
    std::error_code ec;
    if (file.ok)
        static_cast<ProfileDocument&>(*this) = ProfileDocument::fromOwnedBytes(std::move(file.bytes));
    else if (std::filesystem::exists(std::filesystem::symlink_status(fileName_, ec)))
        readError_ = file.error;
}

std::optional<std::string> TIniFile::UpdateFile() {
    if (!modified()) return std::nullopt;
    if (readError_) return "Unable to write to " + pathToUtf8(fileName_) + "\r\n(" + *readError_ + ")";
    if (auto failed = replaceFileAtomically(fileName_, toBytes())) return failed;
    static_cast<ProfileDocument&>(*this) = ProfileDocument::fromBytes(toBytes());
    return std::nullopt;
}

} // namespace rivetbench::config
