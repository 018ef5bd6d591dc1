#pragma once

// The look of text (kinds 4, 28 and 35 to 38, and kind-less holders): a logical font, a
// colour, word wrap and alignment.

#include "Platform/Gdi/LogFont.h"
#include "Smorvale/Model/XProperty.h"

#include <QString>

#include <cstdint>

namespace kvx {

class CTextStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x3ff;
    enum : std::int32_t {
        mFaceName = 0x001,
        mHeight = 0x002,
        mWeight = 0x004,
        mItalic = 0x008,
        mUnderline = 0x010,
        mStrikeOut = 0x020,
        mCharSet = 0x040,
        mColor = 0x080,
        mAlignment = 0x100,
        mWordWrap = 0x200,
    };
    // Alignment byte, in the layout of the text-alignment flags.
    enum : std::uint8_t {
        alignLeft = 0x00,
        alignRight = 0x02,
        alignCenter = 0x06,
        alignHorzMask = 0x06,
        alignTop = 0x00,
        alignBottom = 0x08,
        alignMiddle = 0x18,
        alignVertMask = 0x18,
    };
    /// The output precision a new font record starts with.
    static constexpr std::uint8_t defaultOutPrecision = 7;

    explicit CTextStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {
        m_font.lfOutPrecision = defaultOutPrecision;
    }
    CTextStyle(const CTextStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CTextStyle &operator=(const CTextStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CTextStyle &other);
    void AssignMembers(const CTextStyle &other);
    void CompleteMembers(const CTextStyle &other);
    bool EqualMembers(const CTextStyle &other) const;
    void CopyMemberValues(const CTextStyle &other, std::int32_t mask);

    /// The face name up to its terminator; a field filled to all 32 characters without one
    /// gives those 32 characters and nothing beyond.
    QString FaceName() const;
    /// Stores the face with a terminator, cut to 31 characters; the rest of the field is
    /// cleared.
    void SetFaceName(const QString &face);

    /// Face names compared without regard to case, up to the terminator or the end of the
    /// field, whichever comes first.
    static bool SameFaceNoCase(const zt::platform::LogFontW &a, const zt::platform::LogFontW &b);

    std::int32_t m_members;
    zt::platform::LogFontW m_font;
    std::uint32_t m_color = 0;
    std::uint8_t m_wordWrap = 0;
    std::uint8_t m_alignment = 0;
};

} // namespace kvx
