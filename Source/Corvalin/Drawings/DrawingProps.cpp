// How a drawing answers and applies its drawing style (kind 9): its type, bindings, rectangle,
// display flags and hyperlink, and which property kinds each drawing type carries.

#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Styles/DrawingStyle.h"

#include <algorithm>
#include <utility>

namespace kvx {

namespace drawing_props {

constexpr int drawingLineKinds[] = {xpDrawingStyle, 2, 3, 60};
constexpr int drawingBoxKinds[] = {xpDrawingStyle, 0, 1};
constexpr int drawingTextKinds[] = {xpDrawingStyle, 0, 1, 4, 5};
constexpr int drawingDateKinds[] = {xpDrawingStyle, 0, 1, 4, 5, 11};
constexpr int drawingPictureKinds[] = {xpDrawingStyle, 0, 1, 6, 55};
/// The type that stands for the auxiliary lines in the lists of property kinds.
constexpr int auxLineType = -1;
constexpr std::int32_t rectMembers =
    CDrawingStyle::mTop | CDrawingStyle::mLeft | CDrawingStyle::mRight | CDrawingStyle::mBottom;

QString drawingStyleText(const XVariant &value)
{
    return value.GetKind() == xvText ? value.GetText() : QString();
}

} // namespace drawing_props

using namespace drawing_props;

int CDrawing::GetPropIds(const int **ids)
{
    // Type -1 names the auxiliary lines in the lists; a drawing of that type carries nothing.
    if (m_type == auxLineType) {
        if (ids)
            *ids = nullptr;
        return 0;
    }
    return XGetDrawingPropIds(ids, m_type);
}

int XGetDrawingPropIds(const int **ids, int type)
{
    auto answer = [ids](const auto &list) {
        if (ids)
            *ids = list;
        return static_cast<int>(std::size(list));
    };
    switch (type) {
    case auxLineType:
        return XGetAuxLinePropIds(ids);
    case CDrawing::typeLine:
        return answer(drawingLineKinds);
    case CDrawing::typeBox:
        return answer(drawingBoxKinds);
    case CDrawing::typeFreeText:
    case CDrawing::typeLabel:
    case CDrawing::typeComment:
    case CDrawing::typeLineLabel:
        return answer(drawingTextKinds);
    case CDrawing::typeDate:
        return answer(drawingDateKinds);
    case CDrawing::typePicture:
        return answer(drawingPictureKinds);
    default:
        if (ids)
            *ids = nullptr;
        return 0;
    }
}

bool CDrawing::servesKind(int kind)
{
    const int *kinds = nullptr;
    const int count = GetPropIds(&kinds);
    return kinds && std::find(kinds, kinds + count, kind) != kinds + count;
}

bool CDrawing::GetProp(XProperty *property, bool mode)
{
    if (!property)
        return false;
    if (property->GetPropId() != xpDrawingStyle) {
        if (servesKind(property->GetPropId()))
            return fillFormatKind(property, mode);
        property->SetMembers(0);
        property->SetApplicableMembers(0);
        return false;
    }
    std::int32_t requested = property->GetMembers();
    if (requested == 0)
        requested = CDrawingStyle::AllMembers;
    property->SetMembers(0);
    property->SetApplicableMembers(0);
    auto *style = ExactCast<CDrawingStyle>(property);
    if (property->GetPropId() != xpDrawingStyle || !style)
        return false;
    requested &= CDrawingStyle::AllMembers;
    if (requested & CDrawingStyle::mKind)
        style->m_kind = m_type;
    if (requested & CDrawingStyle::mOptions1)
        style->m_options1 = m_flags & flagHorizontalBinding;
    if (requested & CDrawingStyle::mOptions2)
        style->m_options2 = m_flags & flagVerticalBinding;
    if (requested & CDrawingStyle::mAnchor)
        fillBindingStyle(*style);
    const CDRect rect = (requested & rectMembers) ? reportedRect() : m_rect;
    if (requested & CDrawingStyle::mTop)
        style->m_rect.top = rect.top;
    if (requested & CDrawingStyle::mLeft)
        style->m_rect.left = rect.left;
    if (requested & CDrawingStyle::mRight)
        style->m_rect.right = rect.right;
    if (requested & CDrawingStyle::mBottom)
        style->m_rect.bottom = rect.bottom;
    if (requested & CDrawingStyle::mFlag1)
        style->m_flag1 = (m_flags & flagForceShow) ? 1 : 0;
    if (requested & CDrawingStyle::mFlag2)
        style->m_flag2 = (m_flags & flagForceHide) ? 1 : 0;
    if (requested & CDrawingStyle::mValue1)
        style->m_value1.SetText(m_linkTitle);
    if (requested & CDrawingStyle::mValue2)
        style->m_value2.SetText(m_linkAddress);
    property->SetMembers(requested);
    property->SetApplicableMembers(CDrawingStyle::AllMembers);
    return true;
}

void CDrawing::SetProp(XProperty *property)
{
    if (property && property->GetPropId() != xpDrawingStyle) {
        if (servesKind(property->GetPropId()))
            applyFormatKind(property);
        return;
    }
    auto *style = ExactCast<CDrawingStyle>(property);
    if (!style || property->GetPropId() != xpDrawingStyle)
        return;
    const std::int32_t members = property->GetMembers();
    // A kind outside the drawing types would wrap into a valid one when narrowed to 16 bits.
    if ((members & CDrawingStyle::mKind) && style->m_kind >= typeNone &&
        style->m_kind <= typeLineLabel) {
        const auto type = static_cast<std::int16_t>(style->m_kind);
        SetFieldValue(tagType, &type, 0);
    }
    if (members & CDrawingStyle::mAnchor)
        applyBindingStyle(*style);
    if (members & (CDrawingStyle::mOptions1 | CDrawingStyle::mOptions2)) {
        std::uint16_t flags = m_flags;
        if (members & CDrawingStyle::mOptions1)
            flags = static_cast<std::uint16_t>((flags & ~flagHorizontalBinding) |
                                               (style->m_options1 & flagHorizontalBinding));
        if (members & CDrawingStyle::mOptions2)
            flags = static_cast<std::uint16_t>((flags & ~flagVerticalBinding) |
                                               (style->m_options2 & flagVerticalBinding));
        SetFieldValue(tagFlags, &flags, 0);
    }
    if (members & (CDrawingStyle::mTop | CDrawingStyle::mLeft | CDrawingStyle::mRight |
                   CDrawingStyle::mBottom)) {
        CDRect rect = m_rect;
        if (members & CDrawingStyle::mTop)
            rect.top = style->m_rect.top;
        if (members & CDrawingStyle::mLeft)
            rect.left = style->m_rect.left;
        if (members & CDrawingStyle::mRight)
            rect.right = style->m_rect.right;
        if (members & CDrawingStyle::mBottom)
            rect.bottom = style->m_rect.bottom;
        if (rect.left > rect.right)
            std::swap(rect.left, rect.right);
        if (rect.top > rect.bottom)
            std::swap(rect.top, rect.bottom);
        SetFieldValue(tagRect, &rect, 4);
    }
    auto setDisplayFlag = [this](std::uint16_t bit, bool on) {
        const std::uint16_t flags = on ? static_cast<std::uint16_t>(m_flags | bit)
                                       : static_cast<std::uint16_t>(m_flags & ~bit);
        if (flags == m_flags)
            return;
        m_flags = flags; // shown or hidden for this session only: nothing to undo or store
        NotifyDrawingChanged();
    };
    if (members & CDrawingStyle::mFlag2)
        setDisplayFlag(flagForceHide, style->m_flag2 != 0);
    if (members & CDrawingStyle::mFlag1)
        setDisplayFlag(flagForceShow, style->m_flag1 != 0);
    if (members & CDrawingStyle::mValue1) {
        const QString title = drawingStyleText(style->m_value1);
        SetFieldValue(tagLinkTitle, drawingUtf16(title), static_cast<int>(title.size()));
    }
    if (members & CDrawingStyle::mValue2) {
        const QString address = drawingStyleText(style->m_value2);
        SetFieldValue(tagLinkAddress, drawingUtf16(address), static_cast<int>(address.size()));
    }
}

} // namespace kvx
