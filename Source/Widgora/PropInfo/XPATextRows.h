#pragma once
// The rows of the text category and their conversions between the text style and the values
// the ribbon works with: the alignment bits of the alignment byte (horizontal 0x06, vertical
// 0x18), the word-wrap byte, the face name (at most 31 characters) with its character set, the
// size (shown positive, stored as a negative height), the weight (1 when at least 700; stores
// 700 or 400) and the italic, underline and strike-out bytes.

#include "Widgora/PropInfo/XPAType.h"

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

class CTextStyle;

/// Bits `mask` of a byte member: loading takes byte AND mask, storing replaces those bits.
class CXPAByteBits : public CXPAType<std::uint8_t>
{
public:
    CXPAByteBits(std::uint8_t *member, std::uint8_t mask, long flag)
        : CXPAType(member, flag)
        , m_mask(mask)
    {}
    void doExchange(bool load) override;

private:
    std::uint8_t m_mask;
};

class CXPAFontSize final : public CXPAType<long>
{
public:
    CXPAFontSize(CTextStyle &style, long flag);
    void doExchange(bool load) override;

private:
    CTextStyle &m_style;
};

class CXPAFontFaceName final : public CXPropAttr
{
public:
    CXPAFontFaceName(CTextStyle &style, long flag);
    void doExchange(bool load) override;
    const QString &face() const { return m_face; }
    std::uint8_t charSet() const { return m_charSet; }
    void setFace(const QString &face, std::uint8_t charSet);

private:
    CTextStyle &m_style;
    QString m_face;
    std::uint8_t m_charSet = 0;
};

/// A Boolean row: 0 or 1. Its kinds of storage: a one-byte Boolean (any non-zero loads as 1),
/// a byte copied as is, or the weight (custom: 700 / 400).
class CXPABool final : public CXPropAttr
{
public:
    enum EKind { bkByteBool = 0, bkByte = 2, bkWeight = 3 };
    CXPABool(void *member, EKind kind, long flag);
    void doExchange(bool load) override;
    std::int32_t value() const { return m_value; }
    void setTyped(bool on);

private:
    std::int32_t m_value = 0;
    void *m_member;
    EKind m_kind;
};

} // namespace kvx
