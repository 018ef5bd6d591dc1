#pragma once

// The background format: a box's or a picture's background (a colour, a gradient, a texture
// or a picture) kept once per project. A texture or picture background refers to the shared
// picture source it shows and to the shared picture format that places it.

#include "Corvalin/Formats/FormatObject.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XVariant.h"

#include <cstddef>
#include <cstdint>

namespace kvx {

class CPictureFmt;
class CPictureUrl;

/// Files written for this version or earlier have no rectangle records in a picture
/// background.
inline constexpr int backgroundRectVersion = fileVersion71Beta;

/// The background of a box style (member 0x2) or of an image style (member 0x80).
class CBckFmt final : public CFormatObject
{
public:
    class Creator;

    /// Whether `property` offers a defined background of a known type.
    static bool CanTake(const XProperty *property);
    static bool HashProperty(XObj *prototype, int classId, std::size_t &hash);

    int GetClassId() override { return fciBckFmt; }
    bool IsEqual(XObj *other) override;
    std::size_t HashKey() override;
    /// The picture source and the picture format first, as referenced objects.
    void WriteFields(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    /// A damaged record from outside (no value, a count its value cannot have) is refused.
    ERecordFault CheckField(int tag, const void *data, int count) override;
    void SetValue(const XVariant &value) override;
    bool GetValue(XVariant &out) override;
    /// Types 3 and 4: the picture source becomes the mapper's answer; the placement stays.
    void RemapRefs(XRecache &mapper) override;

    std::int32_t Type() const { return m_typeByte & 0x3f; }
    /// Types 3 and 4: the picture shown and its placement; null otherwise.
    CPictureUrl *Picture() const;
    CPictureFmt *Placement() const;

    /// Bits 0 to 5 the type, bits 6 and 7 the background's flag bits.
    std::uint8_t m_typeByte = 0;
    std::uint32_t m_color = 0xff000000u;
    /// Type 2: the gradient word; types 3 and 4: the picture source.
    XVariant m_first;
    /// Type 2: the second colour; types 3 and 4: the picture format.
    XVariant m_second;
    std::uint16_t m_rectFlags = 0;
    std::int32_t m_rect[4] = {};

private:
    friend struct CBckFmtFields;
    using CFormatObject::CFormatObject;
    bool matches(const CBackground &background);
    void setDefaults(std::uint8_t typeByte);
};

/// The placement of a background's picture as an image style (sizing, aspect, alignment and
/// second flag defined): the value a picture background's picture format is interned from.
XPropAuto<CImageStyleProp> ImageStyleFromBackground(const CBackground &background);

} // namespace kvx
