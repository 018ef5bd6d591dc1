#include "Corvalin/BoxLayouts/L5Element.h"

#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XVariant.h"

#include <string>

namespace kvx {

CL5Element::~CL5Element() = default;

CBoxLayout *CL5Element::Layout() const
{
    for (CDataUnknown *at = GetHolder(); at; at = at->GetHolder()) {
        if (CBoxLayout *layout = CBoxLayout::Of(at))
            return layout;
        if (!Of(at))
            return nullptr;
    }
    return nullptr;
}

bool CL5Element::IsUnsealed() const
{
    const CBoxLayout *layout = Layout();
    return layout && !layout->IsSealed();
}

void CL5Element::GetDisplayName(XVariant &out)
{
    std::u16string text = u"--";
    for (const char letter : ClassNameOf(GetClassId()))
        text.push_back(static_cast<char16_t>(letter));
    text += u"--";
    out.SetText(text.c_str());
}

CL5Element *CL5Element::Of(CDataUnknown *object)
{
    if (!object)
        return nullptr;
    switch (object->GetClassId()) {
    case ciItemLabel:
    case ciItemField:
    case ciItemsRow:
    case ciSeparator:
    case ciRowsCell:
    case ciGridLine:
        return static_cast<CL5Element *>(object);
    default:
        return nullptr;
    }
}

kvxls::ILSInfo *CL5Element::Face(CDataUnknown *object)
{
    return object ? dynamic_cast<kvxls::ILSInfo *>(object) : nullptr;
}

XPtr<CDataUnknown> CL5Element::LineRecord(const CLineStyle &style)
{
    XPropAuto<CLineStyleProp> line(CLineStyle::mPattern | CLineStyle::mDirection |
                                   CLineStyle::mColor | CLineStyle::mWidth);
    line.CopyMemberValues(style, line.m_members);
    XPtr<CDataUnknown> found;
    CachedIdOf(&line, fciLineFmt, &found);
    return found;
}

CDataUnknown *CL5Element::FindRecord(int classId, int id) const
{
    CDataHolder *factory = GetFactory();
    CDataCacher *cache = factory ? factory->GetCache() : nullptr;
    return cache ? cache->Find(classId, id) : nullptr;
}

bool CL5Element::ReadRecord(CDataUnknown *record, XProperty &property)
{
    if (!record)
        return false;
    XVariant value;
    value.SetObject(&property);
    return record->GetValue(value);
}

bool CL5Element::ReadLine(CDataUnknown *record, CLineStyle &style)
{
    XPropAuto<CLineStyleProp> line(CLineStyle::mPattern | CLineStyle::mDirection |
                                   CLineStyle::mColor | CLineStyle::mWidth);
    if (!ReadRecord(record, line))
        return false;
    const std::int32_t asked = style.m_members == 0 ? CLineStyle::AllMembers : style.m_members;
    style.CopyMemberValues(line, asked & 0x0F);
    if (asked & CLineStyle::mStartArrow)
        style.m_startArrow = {};
    if (asked & CLineStyle::mEndArrow)
        style.m_endArrow = {};
    if (asked & CLineStyle::mConnectorCode)
        style.m_connectorCode = 0;
    style.m_members = asked;
    return true;
}

} // namespace kvx
