#include "Tessarin/BoxContent/BoxContentRun.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Tessarin/Services/FieldLink.h"

#include <unordered_map>
#include <utility>

namespace kvx {

namespace box_content_run {

thread_local CBoxContentRun *current = nullptr;

} // namespace box_content_run

struct CBoxContentRun::Kept
{
    struct Item
    {
        XPtr<kvxl6::ILSItem> held;
        SItemLooks looks;
    };
    struct Link
    {
        XPtr<XChFieldDef> held;
        bool link = false;
    };
    std::unordered_map<const kvxl6::ILSItem *, Item> items;
    std::unordered_map<const XChFieldDef *, Link> links;
};

CBoxContentRun::CBoxContentRun(XObj *object)
    : m_services(ProjectOf(object))
    , m_kept(std::make_unique<Kept>())
    , m_before(box_content_run::current)
{
    if (m_services)
        m_serial = m_services->Factory().ChangeSerial();
    box_content_run::current = this;
}

CBoxContentRun::~CBoxContentRun()
{
    box_content_run::current = m_before;
}

CBoxContentRun *CBoxContentRun::Current()
{
    return box_content_run::current;
}

void CBoxContentRun::checkSerial()
{
    const std::uint64_t serial = m_services->Factory().ChangeSerial();
    if (serial == m_serial)
        return;
    m_serial = serial;
    m_kept->items.clear();
    m_kept->links.clear();
}

CBoxContentRun::SItemLooks CBoxContentRun::ReadItemLooks(kvxl6::ILSItem *item)
{
    SItemLooks looks;
    if (!item)
        return looks;
    CBoxStyle fill(CBoxStyle::mBackground);
    looks.background = item->GetFill(fill) && fill.m_background.m_type != bkTransparent;
    XPropAuto<CL6ItemStyleProp> style(CL6ItemStyle::mOption5);
    looks.ignoreMargins = item->GetStyle(&style) ? CL6ItemStyle(style).Option5()
                                                 : CL6ItemStyle(0).Option5();
    for (int side = 1; side <= 4; ++side) {
        CBoxStyle border(CBoxStyle::mBorderStyle);
        if (item->GetBorder(side, border) && (border.m_members & CBoxStyle::mBorderStyle))
            looks.borders[static_cast<std::size_t>(side - 1)] = border.m_borderStyle;
    }
    return looks;
}

CBoxContentRun::SItemLooks CBoxContentRun::ItemLooksOf(kvxl6::ILSItem *item)
{
    CBoxContentRun *run = Current();
    if (!run || !run->m_services || !item)
        return ReadItemLooks(item);
    run->checkSerial();
    auto found = run->m_kept->items.find(item);
    if (found == run->m_kept->items.end())
        found = run->m_kept->items
                    .emplace(item, Kept::Item{XPtr<kvxl6::ILSItem>(item), ReadItemLooks(item)})
                    .first;
    return found->second.looks;
}

bool CBoxContentRun::LinkFieldOf(XChField *field)
{
    CBoxContentRun *run = Current();
    XPtr<XChFieldDef> definition;
    if (!run || !run->m_services || !field || !field->GetFieldDef(&definition) || !definition)
        return IsLinkField(field);
    run->checkSerial();
    auto found = run->m_kept->links.find(definition.Get());
    if (found == run->m_kept->links.end()) {
        const bool link = IsLinkField(field);
        found = run->m_kept->links.emplace(definition.Get(), Kept::Link{definition, link}).first;
    }
    return found->second.link;
}

} // namespace kvx
