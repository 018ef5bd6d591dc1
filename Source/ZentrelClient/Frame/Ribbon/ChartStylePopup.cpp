#include "ZentrelClient/Frame/Ribbon/ChartStylePopup.h"

#include "Sharvel/Commands/CommandManager.h"
#include "ZentrelClient/Texts/BranchStyleTexts.h"
#include "ZentrelClient/View/ChartStyleItems.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace kvx {
namespace {

std::uint32_t sectionTitle(CChartStyleItems::ESection section)
{
    switch (section) {
    case CChartStyleItems::ESection::Chart:
        return nmBranchStyleText::kChartSection;
    case CChartStyleItems::ESection::Assistant:
        return nmBranchStyleText::kAssistantSection;
    case CChartStyleItems::ESection::CoManager:
        return nmBranchStyleText::kCoManagerSection;
    case CChartStyleItems::ESection::Advanced:
        break;
    }
    return nmBranchStyleText::kAdvancedSection;
}

} // namespace

QMenu *CChartStylePopup::Make(nmZTUI::Commands::CCommandManager &commands, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("chartStylePopup"));
    commands.WatchMenu(menu);
    bool first = true;
    CChartStyleItems::ESection shown = CChartStyleItems::ESection::Chart;
    for (const CChartStyleItems::SItem &item : CChartStyleItems::Items()) {
        const CChartStyleItems::ESection section = CChartStyleItems::SectionOf(item.commandId);
        if (first || section != shown)
            menu->addSection(branchStyleString(sectionTitle(section)));
        first = false;
        shown = section;
        menu->addAction(commands.Action(item.commandId));
    }
    return menu;
}

void CChartStylePopup::Attach(nmZTUI::Commands::CCommandManager &commands, QToolButton &button)
{
    button.setMenu(Make(commands, &button));
    button.setPopupMode(QToolButton::InstantPopup);
}

} // namespace kvx
