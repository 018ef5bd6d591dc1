#include "Stepmora/Texts/PhotoManagerTexts.h"

#include "Platform/StringTable/StringTable.h"

namespace kvx::nmPhotoManagerText {
namespace {

const zt::platform::StringTableRegistration photoManagerTexts(kTable, {
    {kCaption, "Photo Manager"},
    {kSelectLocation, "Select target location:"},
    {kEmbedded, "Embedded"},
    {kLink, "Link"},
    {kTemplateLast, "Last"},
    {kTemplateLast + 1, "First"},
    {kTemplateLast + 2, "FLast"},
    {kTemplateLast + 3, "FirstL"},
    {kTemplateLast + 4, "FirstLast"},
    {kPhotoColumn, "Choose &photo column:"},
    {kTargetLocation, "T&arget location:"},
    {kBrowse, "&Browse..."},
    {kDisk, "&Disk/Network"},
    {kFtp, "F&TP"},
    {kHttp, "&HTTP"},
    {kPhotoField, "Photo &Field:"},
    {kNameTemplate, "&Name template:"},
    {kFileType, "File t&ype:"},
    {kGenerate, "&Generate"},
    {kUpToLevel, "  Import photos &up to level:"},
    {kGenerator, "Photo Generator"},
    {kDownloading, "Downloading..."},
    {kDownloadingText, "Downloading images. Please wait..."},
    {kCancel, "Cancel"},
    {kRefusedNames, "%1 picture names were left out: a name may not hold a folder, \"..\" or a drive."},
});

} // namespace

QString photoManagerString(std::uint32_t id)
{
    return zt::platform::loadString(QString::fromLatin1(kTable), id);
}

} // namespace kvx::nmPhotoManagerText
