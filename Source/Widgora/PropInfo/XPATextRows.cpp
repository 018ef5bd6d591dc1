#include "Widgora/PropInfo/XPATextRows.h"

#include "Corvalin/Styles/TextStyle.h"

#include <cstdlib>

namespace kvx {

void CXPAByteBits::doExchange(bool load)
{
    if (!m_member)
        return;
    if (load)
        m_value = std::uint8_t(*m_member & m_mask);
    else
        *m_member = std::uint8_t((*m_member & ~m_mask) | (m_value & m_mask));
}

CXPAFontSize::CXPAFontSize(CTextStyle &style, long flag)
    : CXPAType(nullptr, flag, 12)
    , m_style(style)
{}

void CXPAFontSize::doExchange(bool load)
{
    // The style holds a negative height, the row the positive size.
    if (load)
        m_value = std::labs(long(m_style.m_font.lfHeight));
    else
        m_style.m_font.lfHeight = decltype(m_style.m_font.lfHeight)(-std::labs(m_value));
}

CXPAFontFaceName::CXPAFontFaceName(CTextStyle &style, long flag)
    : CXPropAttr(flag)
    , m_style(style)
{}

void CXPAFontFaceName::doExchange(bool load)
{
    if (load) {
        m_face = m_style.FaceName();
        m_charSet = m_style.m_font.lfCharSet;
        return;
    }
    m_style.SetFaceName(m_face);
    m_style.m_font.lfCharSet = m_charSet;
}

void CXPAFontFaceName::setFace(const QString &face, std::uint8_t charSet)
{
    m_face = face.left(31);
    m_charSet = charSet;
    onStoreCtl();
}

CXPABool::CXPABool(void *member, EKind kind, long flag)
    : CXPropAttr(flag)
    , m_member(member)
    , m_kind(kind)
{}

void CXPABool::doExchange(bool load)
{
    if (!m_member)
        return;
    switch (m_kind) {
    case bkWeight: {
        auto *weight = static_cast<std::int32_t *>(m_member);
        if (load)
            m_value = *weight >= 700 ? 1 : 0;
        else
            *weight = m_value == 1 ? 700 : 400;
        return;
    }
    case bkByteBool: {
        auto *byte = static_cast<std::uint8_t *>(m_member);
        if (load)
            m_value = *byte != 0 ? 1 : 0;
        else
            *byte = m_value != 0 ? 1 : 0;
        return;
    }
    case bkByte: {
        auto *byte = static_cast<std::uint8_t *>(m_member);
        if (load)
            m_value = *byte;
        else
            *byte = std::uint8_t(m_value);
        return;
    }
    }
}

void CXPABool::setTyped(bool on)
{
    m_value = on ? 1 : 0;
    onStoreCtl();
}

} // namespace kvx
