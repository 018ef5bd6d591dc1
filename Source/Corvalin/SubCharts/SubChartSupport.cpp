#include "Corvalin/SubCharts/SubChartSupport.h"

#include "Corvalin/Defaults/DesignDefaults.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Smorvale/Model/XChDesignMap.h"
#include "Smorvale/Model/XVariant.h"

#include <cstring>
#include <vector>

namespace kvx::sub_chart_support {

bool InDesignMode(CDataUnknown *object)
{
    CProjectServices *project = ProjectOf(object);
    return project && project->Document().DocumentMode() == designMode;
}

bool IsReplaying(CDataUnknown *object)
{
    CProjectServices *project = ProjectOf(object);
    return project && project->Steps().IsInUndoRedo();
}

XPtr<CDataUnknown> DesignEntryOf(CDataUnknown *chart, int key)
{
    XPtr<XObj> design;
    if (!chart || !chart->FindChild(ciDesignMap, ciSubChart, &design) || !design)
        return {};
    auto *map = dynamic_cast<XChDesignMap *>(design.Get());
    XPtr<XChDesignEntry> entry;
    if (!map || !map->FindEntry(key, &entry) || !entry)
        return {};
    return XPtr<CDataUnknown>(entry->AsDataUnknown());
}

XPtr<CDataUnknown> DesignItemOf(CDataUnknown *chart, int key, EXProperty kind)
{
    XPtr<CDataUnknown> entryObject = DesignEntryOf(chart, key);
    auto *entry = entryObject ? dynamic_cast<XChDesignEntry *>(entryObject.Get()) : nullptr;
    XPtr<CDataUnknown> item;
    if (!entry || !entry->FindProp(kind, &item))
        return {};
    return item;
}

CDocumentModeScope::CDocumentModeScope(CDataUnknown *object, int mode)
{
    CProjectServices *project = ProjectOf(object);
    if (!project)
        return;
    m_document = &project->Document();
    m_previous = m_document->DocumentMode();
    m_document->StoreDocumentMode(mode);
}

CDocumentModeScope::~CDocumentModeScope()
{
    if (m_document)
        m_document->StoreDocumentMode(m_previous);
}

XPtr<CDataUnknown> ResolveFormat(CDataUnknown *object, int classId, std::int32_t id)
{
    CDataHolder *factory = object ? object->GetFactory() : nullptr;
    CDataUnknown *project = factory ? factory->GetRoot() : nullptr;
    XPtr<XObj> found;
    if (!project || !project->FindChild(classId, id, &found) || !found)
        return {};
    CDataUnknown *format = found->AsDataUnknown();
    // A record naming an object of another class sets no reference.
    if (!format || format->GetClassId() != classId)
        return {};
    return XPtr<CDataUnknown>(format);
}

bool ChangeFormatReference(CDataUnknown *owner, int tag, int classId, const void *data,
                           XPtr<CDataUnknown> &member)
{
    if (!owner || !data)
        return false;
    std::int32_t id;
    std::memcpy(&id, data, sizeof id);
    XPtr<CDataUnknown> format = ResolveFormat(owner, classId, id);
    if (format.Get() == member.Get())
        return false;
    if (CDataFactory *recorder = model_services::FactoryOf(owner))
        recorder->RecordChangeShort(owner, tag, member.Get(), format.Get());
    member = format;
    return true;
}

std::int32_t FillFromFormat(CDataUnknown *format, XProperty *property)
{
    if (!format || !property)
        return 0;
    XVariant carrier;
    carrier.SetObject(property);
    return format->GetValue(carrier) ? property->GetMembers() : 0;
}

XPtr<XProperty> DefaultsOf(CDataUnknown *chart, int key, EXProperty kind, std::int32_t members)
{
    XPtr<XProperty> property;
    if (!XCreateProp(&property, kind) || !property)
        return {};
    property->SetMembers(members);
    if (XPtr<CDataUnknown> item = DesignItemOf(chart, key, kind);
        item && item->GetProp(property.Get(), false) && property->GetMembers())
        return property;
    property->SetMembers(members);
    CDesignDefaults::Apply(property.Get(), ProjectOf(chart));
    property->SetMembers(members);
    return property;
}

XPtr<CDataUnknown> InternedFormat(CDataUnknown *object, XProperty &property, int classId)
{
    CDataHolder *factory = object ? object->GetFactory() : nullptr;
    if (!factory)
        return {};
    XPtr<CDataCached> format = InternFormat(*factory, property, classId);
    return XPtr<CDataUnknown>(format.Get());
}

} // namespace kvx::sub_chart_support
