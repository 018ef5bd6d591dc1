#include "Tessarin/FreeObjects/LabelMeasure.h"

namespace kvx {

bool CLabelMeasure::Find(const QString &text, const CTextStyle &style,
                         const zt::platform::Size &dpi, CDSize &size) const
{
    if (!m_valid || m_dpi.cx != dpi.cx || m_dpi.cy != dpi.cy ||
        m_style.m_members != style.m_members || !m_style.EqualMembers(style) || m_text != text)
        return false;
    size = m_size;
    return true;
}

void CLabelMeasure::Note(const QString &text, const CTextStyle &style,
                         const zt::platform::Size &dpi, const CDSize &size)
{
    m_text = text;
    m_style = style;
    m_dpi = dpi;
    m_size = size;
    m_valid = true;
}

} // namespace kvx
