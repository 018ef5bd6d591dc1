#include "ZentrelClient/Frame/Ribbon/ZentrelFiller.h"

#include "Sharvel/Bars/ZTExtToolBar.h"
#include "Sharvel/Commands/CommandManager.h"
#include "ZentrelClient/Frame/Ribbon/CommandPictures.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/RibbonStrings.h"

#include <QtGui/QAction>

#include <iterator>

namespace kvx::nmZTUI::DataFilling {

namespace {

constexpr unsigned kMainMenuResource = 129;

/// The Insert toolbar: 0 a separator.
constexpr unsigned kInsertButtons[] = {251, 341, 346, 33181, 32801, 32800, 0,   186, 246, 247, 188,
                                       185, 0,   249, 248,   250,   0,     252, 253, 254, 195, 199};

/// The texts of the commands the ribbon does not caption (the tool commands of the Insert
/// toolbar and the command strips).
struct SCommandText
{
    unsigned id;
    std::uint32_t textId;
};
constexpr SCommandText kCommandTexts[] = {
    {251, nmRibbonText::kFirstCommandText + 0},   {341, nmRibbonText::kFirstCommandText + 1},
    {346, nmRibbonText::kFirstCommandText + 2},   {33181, nmRibbonText::kFirstCommandText + 3},
    {32801, nmRibbonText::kFirstCommandText + 4}, {32800, nmRibbonText::kFirstCommandText + 5},
    {186, nmRibbonText::kFirstCommandText + 6},   {246, nmRibbonText::kFirstCommandText + 7},
    {247, nmRibbonText::kFirstCommandText + 8},   {188, nmRibbonText::kFirstCommandText + 9},
    {185, nmRibbonText::kFirstCommandText + 10},  {249, nmRibbonText::kFirstCommandText + 11},
    {248, nmRibbonText::kFirstCommandText + 12},  {250, nmRibbonText::kFirstCommandText + 13},
    {252, nmRibbonText::kFirstCommandText + 14},  {253, nmRibbonText::kFirstCommandText + 15},
    {254, nmRibbonText::kFirstCommandText + 16},  {195, nmRibbonText::kFirstCommandText + 17},
    {199, nmRibbonText::kFirstCommandText + 18},  {1201, nmRibbonText::kFirstCommandText + 19},
};

} // namespace

int CZentrelFiller::CToolBarButtonInfo::GetButtonCount(EToolBarType type)
{
    return type == kInsertToolbarType ? int(std::size(kInsertButtons)) : 0;
}

const unsigned *CZentrelFiller::CToolBarButtonInfo::GetButtons(EToolBarType type)
{
    return type == kInsertToolbarType ? kInsertButtons : nullptr;
}

unsigned CZentrelFiller::CToolBarButtonInfo::GetDockBarId(EToolBarType type)
{
    return type == kInsertToolbarType ? ToolBar::CZTExtToolBar::kDockBarLeft
                                      : ToolBar::CZTExtToolBar::kDockBarTop;
}

bool CZentrelFiller::CToolBarButtonInfo::IsVisible(EToolBarType type)
{
    return type == kInsertToolbarType;
}

QString CZentrelFiller::CToolBarButtonInfo::GetProfileName()
{
    return QString::fromLatin1(kProfileName);
}

CZentrelFiller::CZentrelFiller(Commands::CCommandManager *manager)
    : m_pManager(manager)
{}

CZentrelFiller::~CZentrelFiller() = default;

CZentrelFiller::CToolBarButtonInfo &CZentrelFiller::GetButtonInfo()
{
    static CToolBarButtonInfo *info = new CToolBarButtonInfo;
    return *info;
}

unsigned CZentrelFiller::GetDockNeighbour(unsigned)
{
    return kNoNeighbour;
}

void CZentrelFiller::GetItems(ItemList &items)
{
    auto item = std::make_shared<CToolItem>();
    item->SetItemID(kInsertToolbarId);
    item->SetTextInTool(clientString(nmRibbonText::kInsertToolbar));
    auto *init = new CToolBarInit(&GetButtonInfo(), kInsertToolbarType);
    item->SetInitMethod(init);
    init->Release();
    items.push_back(std::move(item));
}

void CZentrelFiller::Prepare()
{
    m_nMenuResourceId = kMainMenuResource;
    if (!m_pManager)
        return;
    for (const SCommandText &command : kCommandTexts) {
        const QString text = clientString(command.textId);
        QAction *action = m_pManager->Action(command.id, text);
        if (action->text().isEmpty())
            action->setText(text);
    }
    CCommandPictures::Register(*m_pManager);
}

QString CZentrelFiller::GetProfileName()
{
    return QString::fromLatin1(kProfileName);
}

} // namespace kvx::nmZTUI::DataFilling
