#include "ZentrelClient/Frame/Ribbon/QuickAccessBtnItem.h"

#include "Sharvel/Ribbon/RibbonNode.h"
#include "Sharvel/Ribbon/RibbonNodeMaker.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/RibbonStrings.h"

namespace kvx::nmZTUI::Ribbons {

namespace {

struct SQuickAccessButton
{
    unsigned commandId;
    int textId;
    int smallPicture;
};

constexpr SQuickAccessButton kQuickAccessButtons[] = {
    {57603, int(nmRibbonText::kSave), 807},
    {33092, int(nmRibbonText::kUndo), 809},
    {33093, int(nmRibbonText::kRedo), 808},
    {57607, int(nmRibbonText::kPrint), 810},
};

} // namespace

std::unique_ptr<CRibbonNode> CQuickAccessBtnItem::GenerateNode(CZTCustomizeSite *)
{
    const QString library = QString::fromLatin1(kClientStringTable);
    auto buttons = std::make_unique<CRibbonNode>(CRibbonNode::EKind::Button);
    for (const SQuickAccessButton &button : kQuickAccessButtons) {
        std::unique_ptr<CRibbonNode> node =
            CreateSimpleNode(library, button.textId, -1, button.commandId, QChar(), kButtonFlags,
                             button.smallPicture, -1, button.textId);
        node->CmdKeyTipSet({});
        buttons->InsertNode(std::move(node));
    }
    return buttons;
}

} // namespace kvx::nmZTUI::Ribbons
