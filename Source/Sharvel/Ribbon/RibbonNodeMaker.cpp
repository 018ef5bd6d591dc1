#include "Sharvel/Ribbon/RibbonNodeMaker.h"

#include "Platform/StringTable/StringTable.h"
#include "Sharvel/Ribbon/RibbonNode.h"
#include "Sharvel/Ribbon/XMLFiller.h"

namespace kvx::nmZTUI::Ribbons {

namespace {

QString ribbonMakerString(const QString &library, int id)
{
    return id < 0 ? QString() : zt::platform::loadString(library, std::uint32_t(id));
}

QImage ribbonMakerImage(int id)
{
    return XMLFiller::MakeMagentaTransparent(
        id < 0 ? QImage() : QImage(QStringLiteral(":/zentrel/bitmaps/%1.bmp").arg(id)));
}

} // namespace

std::unique_ptr<CRibbonNode> CreateSimpleNode(const QString &library, int textId, int tipCaptionId,
                                              unsigned commandId, QChar keyTip, unsigned flags,
                                              int smallBitmapId, int largeBitmapId, int tipTextId)
{
    auto node = std::make_unique<CRibbonNode>(CRibbonNode::EKind::Button, commandId, commandId);
    node->ModifyFlags(flags);
    node->SetTextInMenu(zt::platform::loadString(library, std::uint32_t(textId)));
    node->CmdKeyTipSet(QString(keyTip));
    if (tipCaptionId != -1 || tipTextId != -1) {
        CRibbonScreenTip tip;
        tip.caption = ribbonMakerString(library, tipCaptionId);
        tip.mainText = ribbonMakerString(library, tipTextId);
        node->CmdScreenTipAttach(std::move(tip));
    }
    if (smallBitmapId != -1)
        node->SmallIcon() = ribbonMakerImage(smallBitmapId);
    if (largeBitmapId != -1)
        node->LargeIcon() = ribbonMakerImage(largeBitmapId);
    if (tipTextId != -1)
        node->SetTextMenuExtended(ribbonMakerString(library, tipTextId));
    return node;
}

std::unique_ptr<CRibbonNode> CreateGroupNode(const QString &library, unsigned commandId, int textId,
                                             QChar keyTip, int bitmapId)
{
    auto group = std::make_unique<CRibbonNode>(CRibbonNode::EKind::Group, commandId, commandId);
    group->CmdKeyTipSet(QString(keyTip));
    group->LargeIcon() = ribbonMakerImage(bitmapId);
    group->SetTextInToolbar(zt::platform::loadString(library, std::uint32_t(textId)));
    return group;
}

} // namespace kvx::nmZTUI::Ribbons
