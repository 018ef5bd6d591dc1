#pragma once
// What the picture format and picture source tests share: generated image bytes, the picture
// and image-style properties a user's edit sets, and the value a source holds.

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Formats/PictureFmt.h"
#include "Corvalin/Formats/PictureUrl.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "FormatRecords.h"
#include "ImageHelper/StreamMgr.h"
#include "ImageHelper/ZtImage.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "RecordingProject.h"
#include "Smorvale/Model/XVariant.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace kvx::test::picture_support {

inline std::vector<unsigned char> photo(std::size_t length, unsigned seed)
{
    std::vector<unsigned char> bytes(length);
    unsigned state = seed * 2654435761u + 1;
    for (auto &byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<unsigned char>(state >> 16);
    }
    return bytes;
}

inline XPropAuto<CPictureImageProp> fileImage(const QString &path, std::int32_t kind = psFile)
{
    XPropAuto<CPictureImageProp> image(CPictureImage::mSource);
    image.m_sourceKind = kind;
    image.m_sourceText.SetText(path);
    return image;
}

inline XPropAuto<CPictureImageProp> dataImage(const std::vector<unsigned char> &bytes,
                                              std::int32_t format = zt::eImgPng,
                                              const QString &name = {})
{
    XPropAuto<CPictureImageProp> image(CPictureImage::mSource);
    image.m_sourceKind = psData;
    image.m_dataFormat = format;
    image.m_data.SetBytes(static_cast<std::uint32_t>(bytes.size()), bytes.data());
    if (!name.isEmpty())
        image.m_sourceText.SetText(name);
    return image;
}

inline XPropAuto<CImageStyleProp> imageStyle(std::int32_t sizeMode, CDRect rect,
                                             CDSize scale = {50, 75},
                                             std::uint8_t alignment = alignCentre,
                                             std::uint8_t keepAspect = 1,
                                             std::uint8_t secondFlag = 1)
{
    XPropAuto<CImageStyleProp> style(CZtImageStyle::AllMembers);
    style.m_sizeMode = sizeMode;
    style.m_rect = rect;
    style.m_scale = scale;
    style.m_alignment = alignment;
    style.m_keepAspect = keepAspect;
    style.m_secondFlag = secondFlag;
    return style;
}

inline CPictureUrl *asUrl(CDataCached *object)
{
    return object ? dynamic_cast<CPictureUrl *>(object) : nullptr;
}

inline CPictureFmt *asFmt(CDataCached *object)
{
    return object ? dynamic_cast<CPictureFmt *>(object) : nullptr;
}

// What a picture source gives back as a picture image.
struct ImageValue
{
    std::int32_t kind;
    std::int32_t format;
    std::vector<unsigned char> data;
    QString text;
    bool operator==(const ImageValue &) const = default;
};

inline ImageValue valueOf(CDataCached &source)
{
    XPropAuto<CPictureImageProp> image(CPictureImage::mSource);
    XVariant value;
    value.SetObject(&image);
    EXPECT_TRUE(source.GetValue(value));
    EXPECT_EQ(image.m_members, CPictureImage::mSource);
    const unsigned char *bytes = image.m_data.GetBytes();
    return {image.m_sourceKind, image.m_dataFormat,
            bytes ? std::vector<unsigned char>(bytes, bytes + image.m_data.GetBytesLength())
                  : std::vector<unsigned char>(),
            image.m_sourceText.GetText()};
}

} // namespace kvx::test::picture_support
