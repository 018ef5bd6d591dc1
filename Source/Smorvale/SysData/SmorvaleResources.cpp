#include "SmorvaleResources.h"

#include "Platform/StringTable/StringTable.h"

#include <atomic>

namespace sm {
namespace {

const zt::platform::StringTableRegistration
    registration("Smorvale", {
                                 {IDS_FTP_TRANSFER_FAILED, "File transfer failed."},
                                 {IDS_FTP_PUSH_COMPLETE, "Push data complete."},
                                 {IDS_FTP_CONNECTING, "Connecting to the remote ftp server..."},
                                 {IDS_FTP_CONNECTION_FAILED, "Connection failed."},
                                 {IDS_FTP_TRANSFERRING, "Transferring files..."},
                                 {IDS_PROGRESS_CANCEL, "Cancel"},
                                 {IDS_MAIL_PROGRESS_TITLE, "Sending E-mail"},
                             });

std::atomic<bool> languageChosen{false};

} // namespace

QString getSmorvaleResInst()
{
    return QStringLiteral("Smorvale");
}

QString smorvaleString(std::uint32_t id)
{
    // The language of the user interface is picked on first use, as the library's
    // satellite resources were picked when it loaded.
    if (!languageChosen.exchange(true))
        zt::platform::loadTranslationsForCurrentLanguage(getSmorvaleResInst());
    return zt::platform::loadString(getSmorvaleResInst(), id);
}

bool loadSmorvaleTranslations(const QString &langCode)
{
    languageChosen = true;
    return zt::platform::loadTranslations(getSmorvaleResInst(), langCode);
}

} // namespace sm
