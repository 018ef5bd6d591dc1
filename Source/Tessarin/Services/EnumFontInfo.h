#pragma once

// CEnumFontInfo: one installed scalable font face in one character set (the Windows numbers:
// 0 ANSI, 2 symbol, 204 Russian ...), as the font list enumerates it.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

class CEnumFontInfo
{
public:
    /// The font type of every entry: a scalable (TrueType) face.
    static constexpr std::uint8_t kTrueType = 4;

    CEnumFontInfo() = default;
    CEnumFontInfo(const QString &face, std::uint8_t charSet, bool firstOfFace)
        : m_face(face)
        , m_charSet(charSet)
        , m_firstOfFace(firstOfFace ? 1 : 0)
    {}

    const QString &GetFace() const { return m_face; }
    std::uint8_t GetCharSet() const { return m_charSet; }
    /// True for the first entry of its face in enumeration order.
    bool IsFirstOfFace() const { return m_firstOfFace != 0; }
    std::uint8_t GetFontType() const { return m_fontType; }

private:
    QString m_face;
    std::uint8_t m_charSet = 0;
    std::uint8_t m_firstOfFace : 4 = 0;
    std::uint8_t m_fontType : 4 = kTrueType;
};

} // namespace kvx
