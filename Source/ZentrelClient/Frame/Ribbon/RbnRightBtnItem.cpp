#include "ZentrelClient/Frame/Ribbon/RbnRightBtnItem.h"

#include "Sharvel/Ribbon/RibbonNode.h"
#include "Sharvel/Ribbon/RibbonNodeMaker.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/RibbonStrings.h"

#include <utility>

namespace kvx::nmZTUI::Ribbons {

namespace {

/// The picture alone, at every width: the one rule names level 0.
void keepSmallestLevel(CRibbonNode &node)
{
    node.RibbonILV_Set(0);
    node.RibbonILE_RuleArrayGet() = {10u};
    node.CmdKeyTipSet({});
}

} // namespace

std::unique_ptr<CRibbonNode> CRbnRightBtnItem::GenerateNode(CZTCustomizeSite *)
{
    const QString library = QString::fromLatin1(kClientStringTable);
    auto buttons = std::make_unique<CRibbonNode>(CRibbonNode::EKind::Button);
    std::unique_ptr<CRibbonNode> about =
        CreateSimpleNode(library, int(nmRibbonText::kAbout), int(nmRibbonText::kAboutTipCaption),
                         kAboutCommand, QChar(), 0, 819, -1, int(nmRibbonText::kAboutTip));
    keepSmallestLevel(*about);
    buttons->InsertNode(std::move(about));
    std::unique_ptr<CRibbonNode> help =
        CreateSimpleNode(library, int(nmRibbonText::kHelp), int(nmRibbonText::kHelp), kHelpCommand,
                         QChar(), kSplitButton, -1, 958, int(nmRibbonText::kHelpTip));
    keepSmallestLevel(*help);
    for (const auto &[text, command] :
         {std::pair{nmRibbonText::kHelp, nmCommand::kHelpContents},
          std::pair{nmRibbonText::kHelpMenuKeyboard, nmCommand::kHelpKeyboard},
          std::pair{nmRibbonText::kHelpMenuCommands, nmCommand::kHelpCommands},
          std::pair{nmRibbonText::kHelpMenuUsing, nmCommand::kHelpUsing}})
        help->InsertNode(
            CreateSimpleNode(library, int(text), -1, command, QChar(), 0, -1, -1, -1));
    buttons->InsertNode(std::move(help));
    return buttons;
}

} // namespace kvx::nmZTUI::Ribbons
