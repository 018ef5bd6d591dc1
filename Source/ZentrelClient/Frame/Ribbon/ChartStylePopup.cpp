#include "ZentrelClient/Frame/Ribbon/ChartStylePopup.h"

#include "Sharvel/Commands/CommandManager.h"
#include "ZentrelClient/Frame/Ribbon/ChartStyleSink.h"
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

/// The items under their section titles, each placed by `add`.
template <class Add> void addItems(QMenu &menu, Add add)
{
    bool first = true;
    CChartStyleItems::ESection shown = CChartStyleItems::ESection::Chart;
    for (const CChartStyleItems::SItem &item : CChartStyleItems::Items()) {
        const CChartStyleItems::ESection section = CChartStyleItems::SectionOf(item.commandId);
        if (first || section != shown)
            menu.addSection(branchStyleString(sectionTitle(section)));
        first = false;
        shown = section;
        add(item);
    }
}

} // namespace

QMenu *CChartStylePopup::Make(nmZTUI::Commands::CCommandManager &commands, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("chartStylePopup"));
    commands.WatchMenu(menu);
    addItems(*menu, [&](const CChartStyleItems::SItem &item) {
        menu->addAction(commands.Action(item.commandId));
    });
    return menu;
}

QMenu *CChartStylePopup::MakeForSink(nmZTUI::Commands::CCommandManager &commands,
                                     std::shared_ptr<CChartStyleSink> sink, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("chartStyleSinkPopup"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const std::int32_t type = sink->GetCurrentType();
    const unsigned current = CChartStyleItems::CommandOfStyle(type);
    addItems(*menu, [&](const CChartStyleItems::SItem &item) {
        const QAction *command = commands.Action(item.commandId);
        QAction *choice = menu->addAction(command->icon(), command->text());
        choice->setData(item.commandId);
        choice->setCheckable(true);
        choice->setChecked(type >= 0 && item.commandId == current);
        const std::int32_t style = item.style;
        QObject::connect(choice, &QAction::triggered, menu,
                         [sink, style] { sink->OnTypeSelected(style); });
    });
    return menu;
}

void CChartStylePopup::Attach(nmZTUI::Commands::CCommandManager &commands, QToolButton &button)
{
    button.setMenu(Make(commands, &button));
    button.setPopupMode(QToolButton::InstantPopup);
}

} // namespace kvx
