#include "Corvalin/BoxLayouts/L5Separator.h"

#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/BoxLayouts/L5RecordRows.h"
#include "Corvalin/BoxLayouts/L5Records.h"
#include "Corvalin/BoxLayouts/L6Services.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

#include <cstring>

namespace kvx {

using namespace l5records;

class CSeparator::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(ciSeparator, sizeof(CSeparator), "CSeparator")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        XPtr<CSeparator> made = CSeparator::Make(holder, id);
        return Deliver(made.Get(), out);
    }
};

namespace {

CSeparator::Creator g_l5SeparatorCreator;
const int g_l5SeparatorKinds[] = {xpLineStyle};

} // namespace

CSeparator::CSeparator(CDataUnknown *holder, int id)
    : CL5Element(holder, id)
{}

CSeparator::~CSeparator() = default;

XPtr<CSeparator> CSeparator::Make(CDataUnknown *holder, int id)
{
    XPtr<CSeparator> made(new (CL5Element::PlaceUnder(holder)) CSeparator(holder, id));
    if (!made)
        return {};
    if (CBoxLayout *layout = made->Layout()) {
        made->m_line = layout->Defaults().separatorLine;
        return made;
    }
    XPropAuto<CLSHorzLineProp> line(CLineStyle::AllMembers);
    l6services::FillDefaults(made.Get(), line);
    line.m_pattern = 0x12000;
    line.m_color = 0xFF000000u;
    made->m_line = made->CL5Element::LineRecord(line);
    return made;
}

CSeparator *CSeparator::Of(CDataUnknown *object)
{
    return object && object->GetClassId() == ciSeparator ? static_cast<CSeparator *>(object)
                                                         : nullptr;
}

int CSeparator::GetClassId()
{
    return ciSeparator;
}

bool CSeparator::IsEqual(XObj *other)
{
    CSeparator *line = Of(other ? other->AsDataUnknown() : nullptr);
    return line && line->m_line.Get() == m_line.Get();
}

bool CSeparator::CopyFrom(XObj *other)
{
    CSeparator *line = Of(other ? other->AsDataUnknown() : nullptr);
    if (!line)
        return false;
    if (line != this) {
        m_line = line->m_line;
    }
    return true;
}

bool CSeparator::GetLineStyle(CLineStyle &style)
{
    return AskLineStyle(xpLineStyle, style);
}

bool CSeparator::GetProp(XProperty *property, bool /*mode*/)
{
    return ReadOwnLineProp(m_line.Get(), property);
}

void CSeparator::SetProp(XProperty *property)
{
    ApplyOwnLineProp(m_line.Get(), property);
}

int CSeparator::GetPropIds(const int **ids)
{
    *ids = g_l5SeparatorKinds;
    return 1;
}

// The one record of a separator: the id of its line record.
struct CSeparatorFields
{
    static const fieldtable::FieldRow<CSeparator> rows[];
};

// Defined in the class's scope, which may name the item's members.
const fieldtable::FieldRow<CSeparator> CSeparatorFields::rows[] = {
    l5rows::record<CSeparator, &CSeparator::m_line, fciLineFmt>(tagLineRecord, "line"),
};

void CSeparator::WriteHeader(XAction &action)
{
    fieldtable::ListFieldReferences<CSeparator>(CSeparatorFields::rows, *this, action);
}

void CSeparator::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CSeparator>(CSeparatorFields::rows, *this, action,
                                              fieldtable::WrittenVersion(action));
}

int CSeparator::ExchAttr(int tag, const void *data, int count)
{
    if (!data)
        return 0;
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CSeparator>(CSeparatorFields::rows, *this, tag, data, count,
                                                    mask))
        return mask;
    return CL5Element::ExchAttr(tag, data, count);
}

ERecordFault CSeparator::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CSeparator>(CSeparatorFields::rows, tag))
        return fieldtable::CheckFieldRecord<CSeparator>(CSeparatorFields::rows, tag, data, count);
    return CL5Element::CheckField(tag, data, count);
}

void CSeparator::Finalize()
{
    m_line.Release();
    CL5Element::Finalize();
}

} // namespace kvx
