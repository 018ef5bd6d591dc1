#include "Corvalin/Designs/DesignDefaultSpread.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProperty.h"

#include <cstdint>
#include <vector>

namespace kvxutils {

namespace {

constexpr std::int32_t spreadLineFormatMembers = 0x41;
constexpr std::int32_t spreadLineWalkDropped = 0x20;
constexpr std::int32_t spreadSpacingWalkDropped = 0x10;
/// The keys of the line formats a box's line style goes to.
constexpr int spreadLineFormatKeys[] = {0, 6};

/// Puts the property's member mask back when it ends.
class SpreadMaskKeeper
{
public:
    explicit SpreadMaskKeeper(kvx::XProperty &property)
        : m_property(property)
        , m_members(property.GetMembers())
    {}
    ~SpreadMaskKeeper() { m_property.SetMembers(m_members); }
    SpreadMaskKeeper(const SpreadMaskKeeper &) = delete;
    SpreadMaskKeeper &operator=(const SpreadMaskKeeper &) = delete;
    std::int32_t Members() const { return m_members; }

private:
    kvx::XProperty &m_property;
    const std::int32_t m_members;
};

std::vector<kvx::XPtr<kvx::XObj>> spreadChildrenOf(kvx::CDataUnknown *holder, int classId)
{
    std::vector<kvx::XPtr<kvx::XObj>> found;
    kvx::XPtr<kvx::XIterator> children;
    if (!holder)
        return found;
    holder->GetChildren(classId, &children);
    kvx::XPtr<kvx::XObj> element;
    while (children && children->Next(element)) {
        if (element)
            found.push_back(element);
    }
    return found;
}

kvx::CDesignMap *spreadMapOf(kvx::XObj *object)
{
    return kvx::CDesignMap::Of(object);
}

void spreadToBox(kvx::CPosition &box, void *property)
{
    ApplyChartDefaultToBox(&box, static_cast<kvx::XProperty *>(property));
}

void spreadToLineFormats(kvx::CPosition &box, kvx::XProperty &property)
{
    for (const int key : spreadLineFormatKeys) {
        kvx::XPtr<kvx::XObj> format;
        if (box.FindConnector(key, &format) && format)
            if (kvx::CDataUnknown *data = format->AsDataUnknown())
                data->SetProp(&property);
    }
}

} // namespace

void SetPropertyInDesignMap(kvx::CDesignMap *map, kvx::XProperty *property)
{
    if (!map || !property)
        return;
    kvx::XProject *project = kvx::XGetProject(static_cast<kvx::XDataUnknown *>(map));
    if (!project)
        return;
    for (const kvx::XPtr<kvx::XObj> &element : spreadChildrenOf(map, kvx::ciDesignList)) {
        kvx::CDesignList *list = kvx::CDesignList::Of(element.Get());
        kvx::XPtr<kvx::CDesignItem> item;
        if (!list || !list->FindItem(property->GetPropId(), &item) || !item)
            continue;
        project->ExecuteCommand(kvx::XCommand::ForValue(
            static_cast<kvx::XObj *>(static_cast<kvx::XDataUnknown *>(item.Get())), property));
    }
}

void SetProjectDefault(kvx::XProject *project, kvx::XProperty *property)
{
    kvx::CDataUnknown *data = project ? project->AsDataUnknown() : nullptr;
    kvx::CProjectServices *services = kvx::ProjectOf(data);
    if (!services || !property)
        return;
    for (const int which : {kvx::ciProject, kvx::ciDrawing}) {
        kvx::XPtr<kvx::XObj> map;
        if (services->Root().FindChild(kvx::ciDesignMap, which, &map))
            SetPropertyInDesignMap(spreadMapOf(map.Get()), property);
    }
}

void SetChartDefault(kvx::XChart *chart, kvx::XProperty *property, bool withDefaults)
{
    kvx::CDataUnknown *data = chart ? chart->AsDataUnknown() : nullptr;
    if (!data || !property || property->GetMembers() == 0)
        return;
    SpreadMaskKeeper keeper(*property);
    if (withDefaults) {
        for (const kvx::XPtr<kvx::XObj> &map : spreadChildrenOf(data, kvx::ciDesignMap))
            SetPropertyInDesignMap(spreadMapOf(map.Get()), property);
    }
    for (const kvx::XPtr<kvx::XObj> &design : spreadChildrenOf(data, kvx::ciBoxDesign))
        SetPropertyInDesignMap(spreadMapOf(design.Get()), property);

    std::int32_t walked = keeper.Members();
    switch (property->GetPropId()) {
    case kvx::xpLineStyle:
        walked &= ~spreadLineWalkDropped;
        break;
    case kvx::xpLineShadow:
    case kvx::xpBranchLayout:
        break;
    case kvx::xpSpacingStyle:
        walked &= ~spreadSpacingWalkDropped;
        break;
    default:
        return; // a look no box shows of its own
    }
    if (walked == 0)
        return;
    property->SetMembers(walked);
    if (kvx::CChart *own = data->AsChart())
        own->ForEachOwnBox(&spreadToBox, property, false, false);
}

void ApplyChartDefaultToBox(kvx::CPosition *position, kvx::XProperty *property)
{
    if (!position || !property || !position->Children().empty())
        return;
    SpreadMaskKeeper keeper(*property);
    const bool line = property->GetPropId() == kvx::xpLineStyle;
    if (line)
        property->SetMembers(keeper.Members() & ~spreadLineFormatMembers);
    kvx::CPosition *linked = position->Partner();
    if (property->GetMembers() != 0) {
        position->SetProp(property);
        if (linked)
            linked->SetProp(property);
    }
    if (!line)
        return;
    property->SetMembers(keeper.Members() & spreadLineFormatMembers);
    if (property->GetMembers() == 0)
        return;
    spreadToLineFormats(*position, *property);
    if (linked)
        spreadToLineFormats(*linked, *property);
}

} // namespace kvxutils
