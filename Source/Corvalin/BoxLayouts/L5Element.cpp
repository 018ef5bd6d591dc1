#include "Corvalin/BoxLayouts/L5Element.h"

#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/BoxLayouts/L5Records.h"
#include "Corvalin/BoxLayouts/L6ObjectBlock.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

#include <cstring>

#include <string>

namespace kvx {

namespace {

template <class Face> bool l5ElementHandOut(CDataUnknown *object, Face **out)
{
    Face *face = object ? dynamic_cast<Face *>(object) : nullptr;
    if (out) {
        if (*out)
            (*out)->Release();
        *out = face;
        if (face)
            face->AddRef();
    }
    return face != nullptr;
}

template <class Prop, class Style> bool l5ElementAsk(CDataUnknown &element, Style &style)
{
    XPropAuto<Prop> property(style.m_members);
    if (!element.GetProp(&property, false)) {
        style.m_members = 0;
        return false;
    }
    style = property;
    return true;
}

} // namespace

CL5Element::~CL5Element() = default;

void *CL5Element::operator new(std::size_t size, Place place) noexcept
{
    if (place.layout)
        return place.layout->CarveElement(size);
    return CL6ObjectBlock::Allocate(size, nullptr);
}

void CL5Element::operator delete(void *object) noexcept
{
    CL6ObjectBlock::Free(object);
}

void CL5Element::operator delete(void *object, Place) noexcept
{
    CL6ObjectBlock::Free(object);
}

CL5Element::Place CL5Element::PlaceUnder(CDataUnknown *holder)
{
    // One class look-up for the holder: every element made asks.
    switch (holder ? holder->GetClassId() : ciNone) {
    case ciBoxLayout5:
        return Place{static_cast<CBoxLayout *>(holder)};
    case ciItemLabel:
    case ciItemField:
    case ciItemsRow:
    case ciSeparator:
    case ciRowsCell:
    case ciGridLine:
        return Place{static_cast<CL5Element *>(holder)->Layout()};
    default:
        return Place{};
    }
}

CBoxLayout *CL5Element::Layout() const
{
    // One class look-up a level: the walk runs for every record an item reads.
    for (CDataUnknown *at = GetHolder(); at; at = at->GetHolder()) {
        switch (at->GetClassId()) {
        case ciBoxLayout5:
            return static_cast<CBoxLayout *>(at);
        case ciItemLabel:
        case ciItemField:
        case ciItemsRow:
        case ciSeparator:
        case ciRowsCell:
        case ciGridLine:
            continue;
        default:
            return nullptr;
        }
    }
    return nullptr;
}

bool CL5Element::Attach()
{
    CDataUnknown *holder = GetHolder();
    // An element attached before (and deleted since) takes the whole way back, its holder's
    // hold included.
    if (!(GetState() & dsNew) || !holder)
        return CDataHolded::Attach();
    clearStateBits(dsDeleted | dsNew);
    setStateBits(dsAttached);
    if (!holder->AcceptChild(this)) {
        setStateBits(dsDeleted);
        Delete(this);
        return false;
    }
    setStateBits(dsUnmarked);
    return true;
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

CDataUnknown *CL5Element::FindRecord(int classId, int id, CDataUnknown *held) const
{
    if (held && held->GetId() == id && held->GetFactory() == GetFactory() &&
        (held->GetState() & (dsAttached | dsDeleted)) == dsAttached &&
        held->GetClassId() == classId)
        return held;
    return FindRecord(classId, id);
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

bool CL5Element::HandOut(CDataUnknown *object, kvxls::ILSRow **out)
{
    return l5ElementHandOut(object, out);
}

bool CL5Element::HandOut(CDataUnknown *object, kvxls::ILSItem **out)
{
    return l5ElementHandOut(object, out);
}

bool CL5Element::HandOut(CDataUnknown *object, kvxls::ILSItemsRow **out)
{
    return l5ElementHandOut(object, out);
}

bool CL5Element::HandOut(CDataUnknown *object, kvxls::ILSLine **out)
{
    return l5ElementHandOut(object, out);
}

bool CL5Element::HandOut(CDataUnknown *object, kvxls::ILSCell **out)
{
    return l5ElementHandOut(object, out);
}

bool CL5Element::HandOut(CDataUnknown *object, kvxls::ILSLabel **out)
{
    return l5ElementHandOut(object, out);
}

bool CL5Element::HandOut(CDataUnknown *object, kvxls::ILSField **out)
{
    return l5ElementHandOut(object, out);
}

bool CL5Element::HandOut(CDataUnknown *object, kvxls::ILSHSeparator **out)
{
    return l5ElementHandOut(object, out);
}

bool CL5Element::HandOut(CDataUnknown *object, kvxls::ILSBoxLayout **out)
{
    return l5ElementHandOut(object, out);
}

bool CL5Element::AskLineStyle(int kind, CLineStyle &style)
{
    switch (kind) {
    case xpLSHorzLine:
        return l5ElementAsk<CLSHorzLineProp>(*this, style);
    case xpLSVertLine:
        return l5ElementAsk<CLSVertLineProp>(*this, style);
    default:
        return l5ElementAsk<CLineStyleProp>(*this, style);
    }
}

bool CL5Element::AskItemStyle(CLSItemStyle &style)
{
    return l5ElementAsk<CLSItemStyleProp>(*this, style);
}

bool CL5Element::AskShadowStyle(CShadowStyle &style)
{
    return l5ElementAsk<CTextShadowProp>(*this, style);
}

bool CL5Element::AskTextStyle(CTextStyle &style)
{
    return l5ElementAsk<CTextStyleProp>(*this, style);
}

bool CL5Element::ReadOwnLineProp(CDataUnknown *record, XProperty *property)
{
    auto *line = property && property->GetPropId() == xpLineStyle
                     ? dynamic_cast<CLineStyle *>(property)
                     : nullptr;
    if (!line || !ReadLine(record, *line)) {
        if (property)
            property->SetMembers(0);
        return false;
    }
    property->SetApplicableMembers(0x0D);
    return true;
}

void CL5Element::ApplyOwnLineProp(CDataUnknown *record, XProperty *property)
{
    if (!property || property->GetPropId() != xpLineStyle || !IsUnsealed())
        return;
    ApplyFormatProp(property, record, l5records::tagLineRecord, fciLineFmt,
                    property->GetMembers() & (CLineStyle::mPattern | CLineStyle::mColor |
                                              CLineStyle::mWidth));
}

void CL5Element::TakeRecord(int classId, const void *data, XPtr<CDataUnknown> &slot) const
{
    std::int32_t id = 0;
    std::memcpy(&id, data, sizeof id);
    CDataUnknown *record = FindRecord(classId, id, slot.Get());
    if (record && record != slot.Get())
        slot = XPtr<CDataUnknown>(record);
}

void CL5Element::WriteReferences(XAction &action, std::initializer_list<CDataUnknown *> records)
{
    for (CDataUnknown *record : records) {
        if (record)
            action.OnReference(static_cast<XObject *>(record));
    }
}

void CL5Element::WriteRecordId(XAction &action, int tag, CDataUnknown *record)
{
    const std::int32_t id = record ? record->GetId() : -1;
    action.OnField(tag, &id, 0);
}

bool CL5Element::EqualChildren(const ChildList &mine, const ChildList &theirs)
{
    if (mine.size() != theirs.size())
        return false;
    for (std::size_t i = mine.size(); i-- > 0;) {
        kvxls::ILSInfo *face = Face(mine[i].Get());
        if (!face || !face->IsEqual(static_cast<XObject *>(theirs[i].Get())))
            return false;
    }
    return true;
}

void CL5Element::WriteChildList(XAction &action, const ChildList &children)
{
    // Walks a copy: each child stays held even if the list changes while it is written.
    for (const XPtr<CDataUnknown> &child : ChildList(children))
        action.OnChild(static_cast<XObject *>(child.Get()));
}

bool CL5Element::FindInList(const ChildList &children, int classId, int id, XPtr<XObj> *out)
{
    if (out)
        out->Release();
    CDataUnknown *found = nullptr;
    if (id >= 0 && id < static_cast<int>(children.size()) &&
        children[static_cast<std::size_t>(id)]->GetClassId() == classId)
        found = children[static_cast<std::size_t>(id)].Get();
    if (found && out)
        *out = XPtr<XObj>(static_cast<XObject *>(found));
    return found != nullptr;
}

void CL5Element::RenumberFrom(ChildList &children, std::size_t from)
{
    for (std::size_t i = from; i < children.size(); ++i) {
        if (CL5Element *child = Of(children[i].Get()))
            child->Renumber(static_cast<int>(i));
    }
}

} // namespace kvx
