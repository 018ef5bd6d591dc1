#include "Tessarin/Services/XHLink.h"

#include "Common/Emf/EmfLinkComment.h"
#include "Platform/Canvas/Canvas.h"

#include <limits>
#include <new>

namespace kvx {

CXHLink::CXHLink(const QString &text, const CDRect &rect)
    : m_rect(rect)
    , m_text(text)
{}

CXHLink::CXHLink(std::size_t size, const std::uint8_t *bytes)
{
    Load(size, bytes);
}

void CXHLink::Destroy()
{
    delete this;
}

int CXHLink::GetType()
{
    return zt::emf::EmfLink::Outer;
}

int CXHLink::GetTarget(QString &)
{
    return hltOuter;
}

bool CXHLink::Load(std::size_t size, const std::uint8_t *bytes)
{
    if (!bytes || size > std::size_t(std::numeric_limits<qsizetype>::max()))
        return false;
    zt::emf::EmfLink link{GetType(), m_rect.left, m_rect.top, m_rect.right, m_rect.bottom, m_text};
    const bool whole = zt::emf::EmfLinkComment::read(
        QByteArrayView(reinterpret_cast<const char *>(bytes), qsizetype(size)), link);
    m_rect = CDRect(link.left, link.top, link.right, link.bottom);
    m_text = link.text;
    return whole;
}

void CXHLink::Save(zt::gfx::Canvas *graphics)
{
    if (!graphics)
        return;
    const zt::emf::EmfLink link{GetType(), m_rect.left, m_rect.top, m_rect.right, m_rect.bottom,
                                m_text};
    graphics->addComment(zt::emf::EmfLinkComment::encode(link));
}

IXHLink *CXHLink::Clone()
{
    return new (std::nothrow) CXHLink(m_text, m_rect);
}

} // namespace kvx
