// The picture style kind of a design item: how a picture is fitted, kept by the project as the
// picture format of the same fitting. The compact picture style and the image style that picture
// formats hold are converted bit by bit on the way in and out.

#include "Corvalin/Designs/DesignKindRecords.h"
#include "Corvalin/Designs/DesignKindTable_p.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"

#include <cstdint>

namespace kvx::design_kind_table {

namespace design_picture_kind {

using namespace design_records;

/// The image style members a picture format keeps.
constexpr std::int32_t pictureFormatMembers = CZtImageStyle::mSize | CZtImageStyle::mKeepAspect |
                                              CZtImageStyle::mAlignment |
                                              CZtImageStyle::mSecondFlag;

/// Writes the fitting an image style defines (of `members`) into a picture style's values; the
/// picture style's word of defined members is left as it is.
void pictureFromImage(const CZtImageStyle &image, std::int32_t members, CPictureStyle &picture)
{
    std::uint32_t word = picture.m_picture;
    auto setBit = [&word](std::uint32_t bit, bool on) { word = on ? (word | bit) : (word & ~bit); };
    if (members & CZtImageStyle::mSize) {
        const bool scaled = image.m_sizeMode == ismAutoFrame;
        setBit(CPictureStyle::bitScaleMode, scaled);
        picture.m_sizeX = scaled ? image.m_scale.cx : image.m_rect.right - image.m_rect.left;
        picture.m_sizeY = scaled ? image.m_scale.cy : image.m_rect.bottom - image.m_rect.top;
    }
    if (members & CZtImageStyle::mKeepAspect)
        setBit(CPictureStyle::bitStretched, image.m_keepAspect == 0);
    if (members & CZtImageStyle::mSecondFlag)
        setBit(CPictureStyle::bitFrameUnlocked, image.m_secondFlag == 0);
    if (members & CZtImageStyle::mAlignment)
        word = (word & ~CPictureStyle::alignmentMask) | image.m_alignment;
    picture.m_picture = word;
}

/// The held picture format's fitting, written into the item's picture style.
void takeHeldFormat(CDesignItem &item)
{
    auto *picture = heldStyle<CPictureStyle>(item);
    XObj *held = item.HeldRef(0);
    CDataUnknown *format = held ? held->AsDataUnknown() : nullptr;
    if (!picture || !format)
        return;
    XPropAuto<CImageStyleProp> image(pictureFormatMembers);
    XVariant carrier;
    carrier.SetObject(&image);
    format->GetValue(carrier);
    pictureFromImage(image, image.GetMembers() & pictureFormatMembers, *picture);
}

void initPicture(CDesignItem &item, EXProperty kind)
{
    item.EnsureHeldProp(kind);
    auto *picture = heldStyle<CPictureStyle>(item);
    if (!picture)
        return;
    XPropAuto<CImageStyleProp> image(0);
    ImageStyleFromPicture(*picture, image);
    initRef(item, 0, image, fciPictureFmt);
}

void setPicture(CDesignItem &item, XProperty &given)
{
    auto *picture = ExactCast<CPictureStyle>(&given);
    if (!picture)
        return;
    XPropAuto<CImageStyleProp> image(0);
    ImageStyleFromPicture(*picture, image);
    feedRef(item, 0, image, fciPictureFmt);
}

void writePicture(CDesignItem &item, XAction &writer, std::int32_t)
{
    writeRef(item, writer, 0);
}

int readPicture(CDesignItem &item, int tag, const void *data, int)
{
    if (tag != CDesignItem::refTags[0] || !heldStyle<CPictureStyle>(item))
        return 0;
    // The picture format fills image styles only: the reference is read without a fill, and
    // the fitting it holds is converted into the picture style afterwards.
    const int answer = readRef(item, 0, fciPictureFmt, data, 0);
    if (answer != 0)
        takeHeldFormat(item);
    return answer;
}

} // namespace design_picture_kind

void AddPictureKind(KindTable &table)
{
    using namespace design_picture_kind;
    table[xpPictureStyle] = {&initPicture, &setPicture, &writePicture, &readPicture};
}

} // namespace kvx::design_kind_table
