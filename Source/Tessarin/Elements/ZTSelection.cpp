// The selection's list, membership, iteration and the tests that need no more than each
// element's own answers (its type and its model object).

#include "Tessarin/Elements/ZTSelection.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Elements/ZTGroupBox.h"

namespace kvx {

namespace {
/// The drawing kind of the model drawing behind `element`; -1 when it stands for none.
int zsDrawingKindOf(CZTElement *element)
{
    auto *drawing = dynamic_cast<CDrawing *>(element->GetXObj());
    return drawing ? int(drawing->Type()) : -1;
}

/// The content bit of one drawing kind.
std::uint64_t zsDrawingBit(int kind)
{
    switch (kind) {
    case CDrawing::typeLine:
        return CZTSelection::amLine;
    case CDrawing::typeBox:
        return CZTSelection::amDrawingBox;
    case CDrawing::typeFreeText:
        return CZTSelection::amFreeText;
    case CDrawing::typeLabel:
        return CZTSelection::amText;
    case CDrawing::typeDate:
        return CZTSelection::amDate;
    case CDrawing::typePicture:
        return CZTSelection::amPicture;
    case CDrawing::typeComment:
        return CZTSelection::amComment;
    case CDrawing::typeLineLabel:
        return CZTSelection::amLineLabel;
    default:
        return 0;
    }
}

template <class Test> bool zsAnyOf(const CZTElementList &list, Test test)
{
    for (CZTElement *element : list) {
        if (element && test(element))
            return true;
    }
    return false;
}
} // namespace

void CZTSelection::addMember(CZTElement *element)
{
    ++m_changeSerial;
    ++m_members[element];
}

void CZTSelection::dropMember(const CZTElement *element)
{
    ++m_changeSerial;
    auto at = m_members.find(element);
    if (at != m_members.end() && --at->second <= 0)
        m_members.erase(at);
}

bool CZTSelection::xiRestart()
{
    m_cursor = m_elements.GetHeadPosition();
    return !m_elements.IsEmpty();
}

bool CZTSelection::xiGetNext(XObj **out)
{
    if (out)
        *out = nullptr;
    if (!m_cursor)
        return false;
    CZTElement *element = m_elements.GetNext(m_cursor);
    XObj *object = element ? element->GetXObj() : nullptr;
    if (!object) {
        m_cursor = {};
        return false;
    }
    if (!out)
        return true;
    object->AddRef();
    *out = object;
    return true;
}

long CZTSelection::xiGetSize()
{
    return m_elements.GetCount();
}

void CZTSelection::Init()
{
    m_elements.RemoveAll();
    m_members.clear();
    m_cursor = {};
    ++m_changeSerial;
}

void CZTSelection::Clear()
{
    for (CZTElement *element : m_elements) {
        if (element)
            element->SetSelect(false);
    }
    Init();
    m_innerBox = nullptr;
}

void CZTSelection::AddElements(const CZTElementList &elements, bool withInnerBoxes)
{
    for (CZTElement *element : elements)
        AddElement(element, withInnerBoxes);
}

bool CZTSelection::IsSelect(const CZTElement *element) const
{
    return element && IsShowSelection() && m_members.contains(element);
}

bool CZTSelection::IsSelect(XObj *object) const
{
    if (!object || !IsShowSelection())
        return false;
    return zsAnyOf(m_elements,
                   [object](CZTElement *element) { return element->GetXObj() == object; });
}

bool CZTSelection::IsSelect(XIterator *iterator) const
{
    if (!iterator || !iterator->xiRestart())
        return false;
    XPtr<XObj> object;
    while (iterator->Next(object)) {
        if (!IsSelect(object.Get()))
            return false;
    }
    return true;
}

void CZTSelection::GetSelList(CZTElementList &list)
{
    list.RemoveAll();
    for (CZTElement *element : m_elements) {
        if (element)
            list.AddTail(element);
    }
}

bool CZTSelection::IsElementSelected(EZTElementType type) const
{
    return zsAnyOf(m_elements, [type](CZTElement *element) { return element->GetType() == type; });
}

void CZTSelection::SetActiveElement(CZTElement *element, bool withInnerBoxes)
{
    RemoveElement(element, withInnerBoxes);
    AddElement(element, withInnerBoxes);
}

bool CZTSelection::IsActiveElement(const CZTElement *element) const
{
    return element && GetActiveElement() == element;
}

CZTElement *CZTSelection::GetActiveElement() const
{
    return m_elements.IsEmpty() ? nullptr : *m_elements.begin();
}

CZTElement *CZTSelection::GetFirstSelectedElement() const
{
    return m_elements.IsEmpty() ? nullptr : *m_elements.rbegin();
}

bool CZTSelection::RemoveComments()
{
    CZTElementList comments;
    GetSelected(comments, zteComment);
    if (comments.IsEmpty())
        return false;
    for (CZTElement *comment : comments) {
        comment->SetSelect(false);
        while (auto at = m_elements.Find(comment)) {
            if (at == m_cursor)
                m_elements.GetNext(m_cursor);
            m_elements.RemoveAt(at);
            dropMember(comment);
        }
    }
    return true;
}

bool CZTSelection::GetSelected(CZTElementList &list, EZTElementType type) const
{
    for (CZTElement *element : m_elements) {
        if (element && element->GetType() == type)
            list.AddTail(element);
    }
    return !list.IsEmpty();
}

bool CZTSelection::IsDrawing(const CZTElementList &list)
{
    return zsAnyOf(list, [](CZTElement *element) {
        const int type = element->GetType();
        return (type == zteFreeObject || type == zteLineLabel) && zsDrawingKindOf(element) >= 0;
    });
}

bool CZTSelection::IsConnectors(const CZTElementList &list)
{
    return zsAnyOf(list,
                   [](CZTElement *element) { return element->GetType() == zteConnectorSegment; });
}

bool CZTSelection::IsAuxLines(const CZTElementList &list)
{
    return zsAnyOf(list, [](CZTElement *element) { return element->GetType() == zteAuxLine; });
}

bool CZTSelection::IsLegend(const CZTElementList &list)
{
    return zsAnyOf(list, [](CZTElement *element) { return element->GetType6() == zteLegend; });
}

bool CZTSelection::AreAllItmsLegends(const CZTElementList &list)
{
    if (list.IsEmpty())
        return false;
    for (CZTElement *element : list) {
        if (!element || element->GetType6() != zteLegend)
            return false;
    }
    return true;
}

bool CZTSelection::IsMRB(const CZTElementList &list)
{
    return zsAnyOf(list, [](CZTElement *element) {
        auto *position = dynamic_cast<XChPosition *>(element->GetXObj());
        return position && (position->GetFlags(false) & zpfMultiRecord) != 0;
    });
}

bool CZTSelection::IsPositions(const CZTElementList &list)
{
    return zsAnyOf(list, [](CZTElement *element) { return element->GetType() == zteBox; });
}

std::uint64_t CZTSelection::AnalizeSelectionObjects(std::uint64_t filter,
                                                    const CZTElementList &list)
{
    std::uint64_t found = 0;
    for (CZTElement *element : list) {
        if (!element)
            continue;
        switch (element->GetType6()) {
        case zteComment:
            found |= amComment;
            break;
        case zteBox:
            found |= amBox;
            break;
        case zteLegend:
            found |= amLegend;
            break;
        case zteFreeObject:
        case zteLineLabel:
            found |= zsDrawingBit(zsDrawingKindOf(element));
            break;
        default:
            found |= amOther;
            break;
        }
        if (filter != 0) {
            found &= filter;
            if (found == filter)
                break;
        }
    }
    return found;
}

} // namespace kvx
