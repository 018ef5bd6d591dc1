#include "Tessarin/Boxes/HLinkFactory.h"

#include "Common/Emf/EmfLinkComment.h"
#include "Platform/Canvas/Canvas.h"

namespace kvx {

namespace {

class CCommentLinkFactory final : public IHLinkFactory
{
public:
    void AddSubChartLink(zt::gfx::Canvas *graphics, std::int64_t subChartId,
                         const CDRect &rect) override
    {
        write(graphics, QStringLiteral("subchart:%1").arg(subChartId), rect);
    }
    void AddTitleLink(zt::gfx::Canvas *graphics, const CDRect &rect) override
    {
        write(graphics, QStringLiteral("cover"), rect);
    }
    void AddContentsLink(zt::gfx::Canvas *graphics, const CDRect &rect) override
    {
        write(graphics, QStringLiteral("contents"), rect);
    }
    void AddIndexLink(zt::gfx::Canvas *graphics, const CDRect &rect) override
    {
        write(graphics, QStringLiteral("index"), rect);
    }
    void Release() override { delete this; }

private:
    static void write(zt::gfx::Canvas *graphics, const QString &text, const CDRect &rect)
    {
        if (!graphics)
            return;
        zt::emf::EmfLink link;
        link.type = zt::emf::EmfLink::Inner;
        link.left = rect.left;
        link.top = rect.top;
        link.right = rect.right;
        link.bottom = rect.bottom;
        link.text = text;
        graphics->addComment(zt::emf::EmfLinkComment::encode(link));
    }
};

IHLinkFactory *makeCommentLinkFactory()
{
    return new CCommentLinkFactory;
}

HLinkFactoryMaker g_linkFactoryMaker = &makeCommentLinkFactory;

} // namespace

void g_fnSetHLinkFactoryMaker(HLinkFactoryMaker maker)
{
    g_linkFactoryMaker = maker ? maker : &makeCommentLinkFactory;
}

IHLinkFactory *g_fnCreateIHLinkFactory()
{
    return g_linkFactoryMaker();
}

} // namespace kvx
