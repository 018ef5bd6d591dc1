#include "Tessarin/Services/XHLinkUtils.h"

#include "Common/Emf/EmfLinkComment.h"
#include "Tessarin/Services/FieldLink.h"
#include "Tessarin/Services/XInnerLink.h"

#include <limits>
#include <new>

namespace kvx {

void CXHLinkUtils::Destroy()
{
    delete this;
}

IXHLink *CXHLinkUtils::CreateLink(std::size_t size, const std::uint8_t *bytes)
{
    if (!bytes || size > std::size_t(std::numeric_limits<qsizetype>::max()))
        return nullptr;
    const auto link = zt::emf::EmfLinkComment::decode(
        QByteArrayView(reinterpret_cast<const char *>(bytes), qsizetype(size)));
    if (!link)
        return nullptr;
    const CDRect rect(link->left, link->top, link->right, link->bottom);
    if (link->type == zt::emf::EmfLink::Inner)
        return new (std::nothrow) CXInnerLink(link->text, rect);
    return new (std::nothrow) CXHLink(link->text, rect);
}

void CXHLinkUtils::AddFieldLink(zt::gfx::Canvas *graphics, XChField *field, const CDRect &rect)
{
    QString text;
    if (GetFieldLink(field, text) && !text.isEmpty())
        CXHLink(text, rect).Save(graphics);
}

void CXHLinkUtils::AddContentsLink(zt::gfx::Canvas *graphics, const CDRect &rect)
{
    CXInnerLink(CXInnerLink::kContents, rect).Save(graphics);
}

void CXHLinkUtils::AddIndexLink(zt::gfx::Canvas *graphics, const CDRect &rect)
{
    CXInnerLink(CXInnerLink::kIndex, rect).Save(graphics);
}

void CXHLinkUtils::AddSubChartLink(zt::gfx::Canvas *graphics, std::int64_t subChartId,
                                   const CDRect &rect)
{
    CXInnerLink(CXInnerLink::SubChartText(subChartId), rect).Save(graphics);
}

void CXHLinkUtils::AddTitleLink(zt::gfx::Canvas *graphics, const CDRect &rect)
{
    CXInnerLink(CXInnerLink::kTitle, rect).Save(graphics);
}

} // namespace kvx
