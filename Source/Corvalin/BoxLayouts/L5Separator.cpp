#include "Corvalin/BoxLayouts/L5Separator.h"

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
    XPtr<CSeparator> made(new CSeparator(holder, id));
    if (!made)
        return {};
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
    XPropAuto<CLineStyleProp> line(style.m_members);
    if (!GetProp(&line, false)) {
        style.m_members = 0;
        return false;
    }
    style = line;
    return true;
}

bool CSeparator::GetProp(XProperty *property, bool /*mode*/)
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

void CSeparator::SetProp(XProperty *property)
{
    if (!property || property->GetPropId() != xpLineStyle || !IsUnsealed())
        return;
    // The direction is the line's own; callers never set it.
    ApplyFormatProp(property, m_line.Get(), tagLineRecord, fciLineFmt,
                    property->GetMembers() & (CLineStyle::mPattern | CLineStyle::mColor |
                                              CLineStyle::mWidth));
}

int CSeparator::GetPropIds(const int **ids)
{
    *ids = g_l5SeparatorKinds;
    return 1;
}

void CSeparator::WriteHeader(XAction &action)
{
    if (m_line)
        action.OnReference(static_cast<XObject *>(m_line.Get()));
}

void CSeparator::WriteOwnFields(XAction &action)
{
    const std::int32_t id = m_line ? m_line->GetId() : -1;
    action.OnField(tagLineRecord, &id, 0);
}

int CSeparator::ExchAttr(int tag, const void *data, int count)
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
    default:
        return CL5Element::ExchAttr(tag, data, count);
    }
}

void CSeparator::Finalize()
{
    m_line.Release();
    CL5Element::Finalize();
}

} // namespace kvx
