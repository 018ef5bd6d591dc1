#pragma once
// The catalogue's rows of the picture format, the position layout and the spacing: a flag row
// over bits of a 32-bit word (1 when any bit of its mask is set; an inverted flag is 1 when they
// are all clear) and a bits row over part of a word's low byte (the picture's alignment). The
// spacing and the sizes are plain double rows (CXPAType<double>). Each setter stores its value
// and hands the row's members on (onStoreCtl), nothing beyond the value while it is disabled.

#include "Widgora/PropInfo/XPAType.h"

#include <cstdint>

namespace kvx {

class CXPAFlag final : public CXPropAttr
{
public:
    CXPAFlag(std::uint32_t *word, std::uint32_t mask, long flag, bool inverted = false)
        : CXPropAttr(flag)
        , m_word(word)
        , m_mask(mask)
        , m_inverted(inverted)
    {}
    void doExchange(bool load) override;
    /// 0 or 1.
    std::int32_t value() const { return m_value; }
    void setTyped(bool on);

private:
    std::int32_t m_value = 0;
    std::uint32_t *m_word;
    std::uint32_t m_mask;
    bool m_inverted;
};

class CXPAWordBits final : public CXPAType<std::uint8_t>
{
public:
    CXPAWordBits(std::uint32_t *word, std::uint8_t mask, long flag)
        : CXPAType(nullptr, flag)
        , m_word(word)
        , m_mask(mask)
    {}
    void doExchange(bool load) override;

private:
    std::uint32_t *m_word;
    std::uint8_t m_mask;
};

} // namespace kvx
