#pragma once
// CRbnRightBtnItem: the buttons at the right end of the tab row, About and Help, each shown as
// its picture alone whatever the ribbon's width. Help opens the help's contents; its arrow
// drops the help menu (the contents, the keys, the commands, using the help). (The buttons of a maximised chart window are
// the chart area's own.)

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Ribbon/Filler.h"

namespace kvx::nmZTUI::Ribbons {

class CRbnRightBtnItem : public IFiller
{
public:
    static constexpr unsigned kAboutCommand = nmCommand::kAppAbout;
    static constexpr unsigned kHelpCommand = nmCommand::kHelpContents;
    /// The flag of a button whose arrow drops its menu beside its own command.
    static constexpr unsigned kSplitButton = 0x8u;

    std::unique_ptr<CRibbonNode> GenerateNode(CZTCustomizeSite *site) override;
};

} // namespace kvx::nmZTUI::Ribbons
