#pragma once
// CRbnRightBtnItem: the buttons at the right end of the tab row, About and Help, each shown as
// its picture alone whatever the ribbon's width. (The buttons of a maximised chart window are
// the chart area's own.)

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Ribbon/Filler.h"

namespace kvx::nmZTUI::Ribbons {

class CRbnRightBtnItem : public IFiller
{
public:
    static constexpr unsigned kAboutCommand = nmCommand::kAppAbout;
    static constexpr unsigned kHelpCommand = nmCommand::kHelpContents;

    std::unique_ptr<CRibbonNode> GenerateNode(CZTCustomizeSite *site) override;
};

} // namespace kvx::nmZTUI::Ribbons
