#include "Stepmora/Texts/PicturePageTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Stepmora/Texts/SheetTexts.h"

namespace kvx::nmPicturePageText {
namespace {

const zt::platform::StringTableRegistration picturePageTexts(nmSheetText::kLibrary, {
    {kEmbedded, "Embedded"},
    {kUnknownSource, "Unknown image source"},
    {kSizeCaption, "Size:"},
    {kSizeScaleGroup, "Size/Scale"},
    {kSizeRow, "Size"},
    {kScaleRow, "Scale"},
    {kAutoFrameTip, "Resize the frame to fit the picture"},
    {kAutoScaleTip, "Resize the picture to fit the frame"},
    {kManualTip, "Resize the frame and picture independently"},
    {kPhotoSizePage, "Photo Size"},
    {kPicturePage, "Picture"},
    {kFrameCaption, "Frame:"},
    {kFrameHeight, "H&eight:"},
    {kFrameWidth, "Wid&th:"},
    {kFrameLock, "Lock &aspect ratio"},
    {kPictureCaption, "Picture:"},
    {kPictureHeight, "He&ight:"},
    {kPictureWidth, "Widt&h:"},
    {kPictureLock, "Loc&k aspect ratio"},
    {kAutoFrame, "A&utoframe"},
    {kAutoScale, "Auto&scale"},
    {kManual, "&Manual"},
    {kSizeGroup, "Frame/Picture:"},
    {kLeft, "&Left"},
    {kCenter, "&Center"},
    {kRight, "Ri&ght"},
    {kTop, "T&op"},
    {kMiddle, "Cente&r"},
    {kBottom, "&Bottom"},
    {kHorizontal, "Horizontal Alignment"},
    {kVertical, "Vertical Alignment"},
    {kSourceGroup, "Image Source:"},
    {kModify, "Mo&dify..."},
    {kPercent, "[%]"},
});

} // namespace

QString picturePageString(std::uint32_t id)
{
    return zt::platform::loadString(QString::fromLatin1(nmSheetText::kLibrary), id);
}

} // namespace kvx::nmPicturePageText
