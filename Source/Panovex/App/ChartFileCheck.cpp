#include "Panovex/App/ChartFileCheck.h"

#include "Corvalin/Boundary/FileReadBytes.h"
#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Platform/FileAccess/ReadAccess.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/XIFHolder.h"

#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>

#include <atomic>

namespace kvx {

namespace {

constexpr std::uint32_t kNotFoundText = 12628;
constexpr std::uint32_t kNotAChartText = 12111;
constexpr std::uint32_t kNewerVersionText = 13057;
constexpr std::uint32_t kUnreadableText = 13059;
constexpr std::uint32_t kNotReadableText = 13190;
constexpr std::uint32_t kFolderClosedText = 13191;
constexpr std::uint32_t kNoFileText = 13192;

const zt::platform::StringTableRegistration chartFileCheckTexts(
    "Panovex",
    {{kNotFoundText, "was not found."},
     {kNotAChartText, "This file is not Zentrel file"},
     {kNotReadableText, "%1 cannot be opened: you have no permission to read this file."},
     {kFolderClosedText, "%1 cannot be opened: you have no permission to enter the folder %2, "
                         "which holds it."},
     {kNoFileText, "%1 cannot be opened: it is a folder, not a file."},
     {kNewerVersionText, "Warning: This file was created with a newer version of Zentrel; some "
                         "features and formatting may not be available."},
     {kUnreadableText, "Warning: This file was created with %1. You will need to install a "
                       "newer version of Zentrel to open this file."}});

std::atomic<IChartFileNotices *> chartFileNotices{nullptr};

/// A message box with an OK button: with `plain` (the byte-source form) without caption or
/// icon, else under the application's name with `icon`.
void chartFileMessage(QWidget *parent, const QString &text, bool plain,
                      zt::platform::PromptIcon icon = zt::platform::MB_ICONERROR)
{
    zt::platform::prompter().Message(parent, text,
                                     plain ? QString() : QGuiApplication::applicationDisplayName(),
                                     zt::platform::MB_OK, plain ? zt::platform::MB_ICONNONE : icon);
}

bool chartFileReaderForm()
{
    CChartAppImpl *app = CChartAppImpl::CurrentApp();
    return app && GetHostKind(app) == 3;
}

/// The steps after the record was read: `result` the entry's answer, `missing` whether the
/// file is known not to exist.
bool chartFileVerdict(int result, const CProjectFileInfo &info, const QString &shownName,
                      bool missing, QWidget *parent, bool plain, bool show)
{
    if (result < 0 || result > 9) {
        if (show)
            chartFileMessage(parent,
                             missing ? shownName + u' ' + panovexString(kNotFoundText)
                                     : panovexString(kNotAChartText),
                             plain);
        return false;
    }
    const bool readable = (info.flags & CProjectFileInfo::fsReadable) &&
                          std::int16_t(info.version & 0xFFFF) > 0 &&
                          IsReadableChartVersion(info.programVersion);
    IChartFileNotices *notices = chartFileNotices.load();
    const bool readerForm = chartFileReaderForm();
    if (readable) {
        const int major = int(info.programVersion >> 16 & 0xFF);
        const int minor = int(info.programVersion >> 8 & 0xFF);
        if (show && (major > 11 || (major == 11 && minor > 0))) {
            if (notices)
                notices->NewerVersionWarning(parent, readerForm);
            else
                chartFileMessage(parent, panovexString(kNewerVersionText), plain,
                                 zt::platform::MB_ICONWARNING);
        }
        return true;
    }
    if (show) {
        if (notices)
            notices->UnreadableFormatNotice(parent, info.productName, readerForm);
        else
            chartFileMessage(parent, panovexString(kUnreadableText).arg(info.productName), plain);
    }
    return false;
}

} // namespace

IChartFileNotices *SetChartFileNotices(IChartFileNotices *notices)
{
    return chartFileNotices.exchange(notices);
}

IChartFileNotices *ChartFileNotices()
{
    return chartFileNotices.load();
}

int GetHostKind(XChartApp *app)
{
    XBacking *backing = app ? app->getBacking() : nullptr;
    return backing ? backing->GetHostKind() : 2;
}

bool IsReadableChartVersion(std::uint32_t version)
{
    if ((version & 0xFF) != 0xF2)
        return false;
    return version <= 0xB00F2u || (version >= 0xB0000u && version <= 0xBFFFFu);
}

/// Why the file cannot be read as the user is told it, when it is not for its content (the
/// file missing, a folder on its way closed, no right to read it, a folder); empty when the
/// file can be opened.
QString chartFileAccessText(const QString &fileName, const zt::platform::ReadAccessAnswer &answer)
{
    switch (answer.access) {
    case zt::platform::ReadAccess::Missing:
        return fileName + u' ' + panovexString(kNotFoundText);
    case zt::platform::ReadAccess::FolderNotEnterable:
        return panovexString(kFolderClosedText).arg(fileName, answer.folder);
    case zt::platform::ReadAccess::NotReadable:
        return panovexString(kNotReadableText).arg(fileName);
    case zt::platform::ReadAccess::NotAFile:
        return panovexString(kNoFileText).arg(fileName);
    case zt::platform::ReadAccess::Readable:
    case zt::platform::ReadAccess::Failed:
        break;
    }
    return {};
}

bool IsCompatible(const QString &fileName, bool showMessages)
{
    // A file the user cannot reach is told as such, before its content is looked at.
    const QString refused = chartFileAccessText(fileName, zt::platform::probeReadAccess(fileName));
    if (!refused.isEmpty()) {
        if (showMessages)
            chartFileMessage(nullptr, refused, false);
        return false;
    }
    CProjectFileInfo info;
    const std::wstring path = fileName.toStdWString();
    const int result = XGetProjectFileInfo(&info, path.c_str(), 1);
    // A chart file whose records break before its information is damaged, not foreign: the
    // open that follows tells where.
    if (result == prBrokenRecords)
        return true;
    const bool missing = !QFileInfo::exists(fileName);
    return chartFileVerdict(result, info, fileName, missing, nullptr, false, showMessages);
}

bool IsCompatible(XReadBytes *source, QWidget *parent, bool showMessages)
{
    CProjectFileInfo info;
    const int result = XGetProjectInfo(&info, source, 1);
    // Only a source that reads a file can be missing.
    const auto *file = dynamic_cast<CFileReadBytes *>(source);
    const bool missing = file && !QFileInfo::exists(file->Path());
    return chartFileVerdict(result, info, file ? file->Path() : QString(), missing, parent, true,
                            showMessages);
}

} // namespace kvx
