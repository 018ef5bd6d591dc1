#include "Corvalin/BoxLayouts/L5GridLine.h"

#include "Corvalin/BoxLayouts/L5Layout.h"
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
    XPtr<CGridLine> made(new CGridLine(layout, key));
    if (!made)
        return {};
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
    XPropAuto<CLineStyleProp> line(style.m_members);
    if (!GetProp(&line, false)) {
        style.m_members = 0;
        return false;
    }
    style = line;
    return true;
}

bool CGridLine::GetProp(XProperty *property, bool /*mode*/)
{
    auto *line = property && property->GetPropId() == xpLineStyle
                     ? dynamic_cast<CLineStyle *>(property)
                     : nullptr;
    if (!line || !ReadLine(m_line.Get(), *line)) {
        if (property)
            property->SetMembers(0);
        return false;
    }
    property->SetApplicableMembers(0x0D);
    return true;
}

void CGridLine::SetProp(XProperty *property)
{
    if (!property || property->GetPropId() != xpLineStyle || !IsUnsealed())
        return;
    // The direction is the line's own; callers never set it.
    ApplyFormatProp(property, m_line.Get(), tagLineRecord, fciLineFmt,
                    property->GetMembers() & (CLineStyle::mPattern | CLineStyle::mColor |
                                              CLineStyle::mWidth));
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

void CGridLine::WriteHeader(XAction &action)
{
    if (m_line)
        action.OnReference(static_cast<XObject *>(m_line.Get()));
}

void CGridLine::WriteOwnFields(XAction &action)
{
    const std::int32_t id = m_line ? m_line->GetId() : -1;
    action.OnField(tagLineRecord, &id, 0);
    action.OnField(tagLineOn, &m_on, 0);
}

int CGridLine::ExchAttr(int tag, const void *data, int count)
{
    if (!data)
        return 0;
    switch (tag) {
    case tagLineRecord: {
        std::int32_t id = 0;
        std::memcpy(&id, data, sizeof id);
        // A line record the project does not hold leaves the line as it is.
        if (CDataUnknown *record = FindRecord(fciLineFmt, id))
            m_line = XPtr<CDataUnknown>(record);
        return 4;
    }
    case tagLineOn:
        m_on = static_cast<const unsigned char *>(data)[0] & 1;
        return 4;
    default:
        return CL5Element::ExchAttr(tag, data, count);
    }
}

void CGridLine::Finalize()
{
    m_line.Release();
    CL5Element::Finalize();
}

} // namespace kvx
