#include "ZentrelClient/Model/PlainTextLooks.h"

namespace kvx {

CPlainTextLooks::CPlainTextLooks(const CDRect &rect)
    : m_drawing(0xf7)
    , m_shadow(CShadowStyle::mStyle)
    , m_box(CBoxStyle::mBackground | CBoxStyle::mBorderStyle)
    , m_layout(CTextStyle::mAlignment | CTextStyle::mWordWrap)
{
    m_drawing.m_kind = dkText;
    m_drawing.m_rect = rect;
    m_drawing.m_options1 = 0;
    m_drawing.m_options2 = 0;
    m_shadow.m_style = 0;
    m_box.m_borderStyle = 0;
    m_layout.m_alignment = 0;
    m_layout.m_wordWrap = 0;
    m_list.AddTail(&m_drawing);
    m_list.AddTail(&m_shadow);
    m_list.AddTail(&m_box);
    m_list.AddTail(&m_layout);
}

} // namespace kvx
