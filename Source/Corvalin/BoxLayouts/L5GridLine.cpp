#include "Corvalin/BoxLayouts/L5GridLine.h"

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

class CGridLine::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(ciGridLine, sizeof(CGridLine), "CGridLine")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        // A grid line lives only in a layout.
        XPtr<CGridLine> made = CBoxLayout::Of(holder) ? CGridLine::Make(holder, id) : nullptr;
        return Deliver(made.Get(), out);
    }
};

namespace {

CGridLine::Creator g_l5GridLineCreator;
const int g_l5LineKinds[] = {xpLineStyle};

} // namespace

CGridLine::CGridLine(CDataUnknown *holder, int id)
    : CL5Element(holder, id)
{}

CGridLine::~CGridLine() = default;

XPtr<CGridLine> CGridLine::Make(CDataUnknown *layout, int key)
{
    // The place names the layout the line's holder is, as Layout() would.
    const CL5Element::Place place = CL5Element::PlaceUnder(layout);
    XPtr<CGridLine> made(new (place) CGridLine(layout, key));
    if (!made)
        return {};
    const bool vertical = kvxls::ColumnOfKey5(key) != 0;
    if (CBoxLayout *owner = place.layout) {
        made->m_line = vertical ? owner->Defaults().vertLine : owner->Defaults().horzLine;
        return made;
    }
    XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers);
    l6services::FillDefaults(made.Get(), line);
    line.m_pattern = 5;
    line.m_color = 0xFF000000u;
    line.m_startArrow = {};
    line.m_endArrow = {};
    line.m_direction = kvxls::ColumnOfKey5(key) != 0 ? 5 : 3;
    made->m_line = made->CL5Element::LineRecord(line);
    return made;
}

CGridLine *CGridLine::Of(CDataUnknown *object)
{
    return object && object->GetClassId() == ciGridLine ? static_cast<CGridLine *>(object)
                                                        : nullptr;
}

int CGridLine::GetClassId()
{
    return ciGridLine;
}

bool CGridLine::IsEqual(XObj *other)
{
    CGridLine *line = Of(other ? other->AsDataUnknown() : nullptr);
    return line && line->m_on == m_on && line->m_line.Get() == m_line.Get();
}

bool CGridLine::CopyFrom(XObj *other)
{
    CGridLine *line = Of(other ? other->AsDataUnknown() : nullptr);
    if (!line)
        return false;
    if (line != this) {
        m_line = line->m_line;
        m_on = line->m_on;
    }
    return true;
}

bool CGridLine::GetLineStyle(CLineStyle &style)
{
    return AskLineStyle(xpLineStyle, style);
}

bool CGridLine::GetProp(XProperty *property, bool /*mode*/)
{
    return ReadOwnLineProp(m_line.Get(), property);
}

void CGridLine::SetProp(XProperty *property)
{
    ApplyOwnLineProp(m_line.Get(), property);
}

bool CGridLine::GetValue(XVariant &out)
{
    out.SetInt(m_on & 1);
    return true;
}

void CGridLine::SetValue(const XVariant &value)
{
    if (!IsUnsealed())
        return;
    unsigned char on = m_on;
    if (value.GetKind() == xvBool)
        on = value.GetBool() ? 1 : 0;
    else if (value.GetKind() == xvInt)
        on = static_cast<unsigned char>(value.GetInt() & 1);
    else
        return;
    SetFieldValue(tagLineOn, &on, 0);
}

int CGridLine::GetPropIds(const int **ids)
{
    *ids = g_l5LineKinds;
    return 1;
}

// The records of a grid line, in the order they are written: the id of its line record and
// its on flag.
struct CGridLineFields
{
    static const fieldtable::FieldRow<CGridLine> rows[];
};

// Defined in the class's scope, which may name the item's members.
const fieldtable::FieldRow<CGridLine> CGridLineFields::rows[] = {
    l5rows::record<CGridLine, &CGridLine::m_line, fciLineFmt>(tagLineRecord, "line"),
    l5rows::flagByte<CGridLine, &CGridLine::m_on>(tagLineOn, "on"),
};

void CGridLine::WriteHeader(XAction &action)
{
    fieldtable::ListFieldReferences<CGridLine>(CGridLineFields::rows, *this, action);
}

void CGridLine::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CGridLine>(CGridLineFields::rows, *this, action,
                                             fieldtable::WrittenVersion(action));
}

int CGridLine::ExchAttr(int tag, const void *data, int count)
{
    if (!data)
        return 0;
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CGridLine>(CGridLineFields::rows, *this, tag, data, count,
                                                   mask))
        return mask;
    return CL5Element::ExchAttr(tag, data, count);
}

ERecordFault CGridLine::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CGridLine>(CGridLineFields::rows, tag))
        return fieldtable::CheckFieldRecord<CGridLine>(CGridLineFields::rows, tag, data, count);
    return CL5Element::CheckField(tag, data, count);
}

void CGridLine::Finalize()
{
    m_line.Release();
    CL5Element::Finalize();
}

} // namespace kvx
