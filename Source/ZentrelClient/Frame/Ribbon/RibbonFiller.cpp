#include "ZentrelClient/Frame/Ribbon/RibbonFiller.h"

#include "ZentrelClient/Frame/Ribbon/RibbonTableMap.h"

#include <atomic>

namespace kvx::nmZTUI::Ribbons {

namespace {

using Tables::CTableMap;

constexpr unsigned kCommandFromCounter = 0xFFFFFFFFu;

std::atomic<unsigned> &dynamicCommandCounter()
{
    static std::atomic<unsigned> counter{CRibbonFiller::kFirstDynamicCommandBase};
    return counter;
}

} // namespace

unsigned CRibbonFiller::NextDynamicCommandID()
{
    return ++dynamicCommandCounter();
}

bool CRibbonFiller::FindGroup(const QString &id, SGroupInfo &info)
{
    static const CTableMap<SGroupInfo> map(Tables::Groups());
    if (!map.Find(id, info))
        return false;
    info.commandId = NextDynamicCommandID();
    return true;
}

bool CRibbonFiller::FindButton(const QString &id, SButtonInfo &info)
{
    static const CTableMap<SButtonInfo> map(Tables::Buttons());
    if (!map.Find(id, info))
        return false;
    if (info.commandId == kCommandFromCounter)
        info.commandId = NextDynamicCommandID();
    return true;
}

bool CRibbonFiller::FindMenuItem(const QString &id, SMenuItemInfo &info)
{
    static const CTableMap<SMenuItemInfo> map(Tables::MenuItems());
    return map.Find(id, info);
}

bool CRibbonFiller::FindCombo(const QString &id, SComboInfo &info)
{
    static const CTableMap<SComboInfo> map(Tables::Combos());
    return map.Find(id, info);
}

bool CRibbonFiller::FindCheckBox(const QString &id, SCheckBoxInfo &info)
{
    static const CTableMap<SCheckBoxInfo> map(Tables::CheckBoxes());
    return map.Find(id, info);
}

bool CRibbonFiller::FindLauncher(const QString &id, SLauncherInfo &info)
{
    static const CTableMap<SLauncherInfo> map(Tables::Launchers());
    return map.Find(id, info);
}

bool CRibbonFiller::FindToolTipImage(const QString &id, SToolTipInfo &info)
{
    static const CTableMap<SToolTipInfo> map(Tables::ToolTipImages());
    return map.Find(id, info);
}

bool CRibbonFiller::FindGallery(const QString &id, SGalleryInfo &info)
{
    static const CTableMap<SGalleryInfo> map(Tables::Galleries());
    return map.Find(id, info);
}

} // namespace kvx::nmZTUI::Ribbons
