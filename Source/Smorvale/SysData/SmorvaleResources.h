#pragma once
// This library's texts. They are registered in the string table under the library's
// name when the library loads; other languages come from its translation file
// (share/zentrel/translations/Smorvale_<lang>.qm).

#include <QtCore/QString>

#include <cstdint>

namespace sm {

/// Ids of this library's texts.
enum SmorvaleStringId : std::uint32_t {
    IDS_FTP_TRANSFER_FAILED = 1000,
    IDS_FTP_PUSH_COMPLETE = 1001,
    IDS_FTP_CONNECTING = 1002,
    IDS_FTP_CONNECTION_FAILED = 1003,
    IDS_FTP_TRANSFERRING = 1004,
    IDS_PROGRESS_CANCEL = 5450,
    IDS_MAIL_PROGRESS_TITLE = 5451,
};

/// The name under which this library's texts are looked up.
QString getSmorvaleResInst();

/// A text of this library in the loaded language (English when none is loaded).
QString smorvaleString(std::uint32_t id);

/// Loads this library's translation for a language ("de"; English needs none). False,
/// with the earlier language kept, when none is installed for it.
bool loadSmorvaleTranslations(const QString &langCode);

} // namespace sm
