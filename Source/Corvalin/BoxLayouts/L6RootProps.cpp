// The properties of a version 6 layout root: its layout style (kind 48) read and applied, the
// design defaults it answers for its items' kinds, and whole layouts exchanged through a
// position-style value (kind 51).

#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/BoxLayouts/L6Services.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/StyleKinds.h"

#include <algorithm>

namespace kvx {

using namespace l6records;

const CL6Root::StartValues &CL6Root::Starts()
{
    if (m_startsMade)
        return m_starts;
    m_startsMade = true;
    CDataHolder *factory = GetFactory();
    CDataCacher *cache = factory ? factory->GetCache() : nullptr;
    auto *shared = cache ? ExactCast<CL6Root>(cache->DefaultOf(ciBoxLayout6)) : nullptr;
    if (shared && shared != this && shared->GetFactory() == factory) {
        m_starts = shared->Starts();
        return m_starts;
    }
    XPropAuto<CL6BoxLayoutStyleProp> defaults(CL6BoxLayoutStyle::AllMembers);
    l6services::FillDefaults(this, defaults);
    m_starts.margins = defaults.m_margins;
    m_starts.widthMode = defaults.m_sizeCount;
    if (defaults.m_sizes.GetKind() == xvNumbers)
        m_starts.widths = defaults.m_sizes;
    m_starts.recordColumns = defaults.m_recordColumns;
    m_starts.verticalAlign = defaults.m_verticalAlign;
    return m_starts;
}

void CL6Root::ReadLayoutStyle(CL6BoxLayoutStyle &style) const
{
    const std::int32_t asked = style.m_members ? style.m_members : CL6BoxLayoutStyle::AllMembers;
    style.m_members = asked & 0x7FF;
    if (asked & CL6BoxLayoutStyle::mLeftMargin)
        style.m_margins.left = m_margins.left;
    if (asked & CL6BoxLayoutStyle::mTopMargin)
        style.m_margins.top = m_margins.top;
    if (asked & CL6BoxLayoutStyle::mRightMargin)
        style.m_margins.right = m_margins.right;
    if (asked & CL6BoxLayoutStyle::mBottomMargin)
        style.m_margins.bottom = m_margins.bottom;
    if (asked & CL6BoxLayoutStyle::mFirstExtraRows)
        style.m_firstExtraRows = m_aboveRowCount;
    if (asked & CL6BoxLayoutStyle::mSecondExtraRows)
        style.m_secondExtraRows = m_belowRowCount;
    if (asked & CL6BoxLayoutStyle::mRowCount)
        style.m_rowCount = m_rowCount;
    if (asked & CL6BoxLayoutStyle::mColumnCount)
        style.m_columnCount = m_columnCount;
    if (asked & CL6BoxLayoutStyle::mSizes) {
        style.m_sizeCount = m_columnWidthMode;
        style.m_sizes = m_columnWidths;
    }
    if (asked & CL6BoxLayoutStyle::mVerticalAlign)
        style.m_verticalAlign = m_verticalAlignment;
    if (asked & CL6BoxLayoutStyle::mRecordColumns)
        style.m_recordColumns = m_mrbColumnCount;
}

void CL6Root::ApplyLayoutStyle(const CL6BoxLayoutStyle &style)
{
    if (!IsEditable())
        return;
    const std::int32_t given = style.m_members;
    if (given & CL6BoxLayoutStyle::mLeftMargin)
        m_margins.left = style.m_margins.left;
    if (given & CL6BoxLayoutStyle::mTopMargin)
        m_margins.top = style.m_margins.top;
    if (given & CL6BoxLayoutStyle::mRightMargin)
        m_margins.right = style.m_margins.right;
    if (given & CL6BoxLayoutStyle::mBottomMargin)
        m_margins.bottom = style.m_margins.bottom;
    const auto fitRows = [this](int area, int wanted) {
        wanted = std::clamp(wanted, 0, maxGridCount);
        // Each step either changes the count or is refused, which ends the walk.
        while (rowCountOf(area) < wanted && InsertRow(rowCountOf(area), area)) {
        }
        while (rowCountOf(area) > wanted && RemoveRow(rowCountOf(area) - 1, area)) {
        }
    };
    if (given & CL6BoxLayoutStyle::mFirstExtraRows)
        fitRows(-4, style.m_firstExtraRows);
    if (given & CL6BoxLayoutStyle::mSecondExtraRows)
        fitRows(-2, style.m_secondExtraRows);
    if (given & CL6BoxLayoutStyle::mRowCount)
        fitRows(0, style.m_rowCount);
    if (given & CL6BoxLayoutStyle::mColumnCount) {
        const int wanted = std::clamp(style.m_columnCount, 0, maxGridCount);
        while (m_columnCount < wanted && InsertColumn(m_columnCount)) {
        }
        while (m_columnCount > wanted && RemoveColumn(m_columnCount - 1)) {
        }
    }
    if (given & CL6BoxLayoutStyle::mSizes) {
        m_columnWidthMode = style.m_sizeCount;
        if (style.m_sizes.GetKind() == xvNumbers) {
            const auto taken = std::min<std::uint32_t>(static_cast<std::uint32_t>(m_columnCount),
                                                       style.m_sizes.GetNumbersCount());
            m_columnWidths.SetNumbers(taken, style.m_sizes.GetNumbers());
        }
    }
    if (given & CL6BoxLayoutStyle::mVerticalAlign)
        m_verticalAlignment = style.m_verticalAlign;
    if (given & CL6BoxLayoutStyle::mRecordColumns)
        m_mrbColumnCount = style.m_recordColumns;
}

bool CL6Root::GetProp(XProperty *property, bool)
{
    if (!property)
        return false;
    switch (property->GetPropId()) {
    case xpL6BoxLayoutStyle:
        if (auto *style = l6records::StyleOf<CL6BoxLayoutStyle>(property)) {
            ReadLayoutStyle(*style);
            return true;
        }
        return false;
    case xpL6ItemStyle:
        if (auto *style = l6records::StyleOf<CL6ItemStyle>(property)) {
            const std::int32_t asked =
                style->m_members ? style->m_members : CL6ItemStyle::AllMembers;
            style->m_members = asked;
            style->m_options = 0;
            CDataHolder *factory = GetFactory();
            CDataCacher *cache = factory ? factory->GetCache() : nullptr;
            style->m_picture = XPtr<kvxpu::IPUPicture>(
                cache ? static_cast<XObj *>(static_cast<XObject *>(cache->Find(fciPictureUrl, 0)))
                      : nullptr);
            style->m_hotSpot.Release();
            style->m_criteria.Release();
            return true;
        }
        return false;
    case xpBoxStyle:
    case xpBoxShadow:
    case xpTextStyle:
    case xpTextShadow:
    case xpImageStyle:
    case xpPictureShadow: {
        const std::int32_t asked = property->GetMembers();
        l6services::FillDefaults(this, *property);
        if (asked)
            property->SetMembers(property->GetMembers() & asked);
        return true;
    }
    default:
        return false;
    }
}

void CL6Root::SetProp(XProperty *property)
{
    if (!property || property->GetPropId() != xpL6BoxLayoutStyle)
        return;
    if (const auto *style = l6records::StyleOf<CL6BoxLayoutStyle>(property))
        ApplyLayoutStyle(*style);
}

bool CL6Root::GetStyle(XProperty *style)
{
    if (!style)
        return false;
    switch (style->GetPropId()) {
    case xpL6BoxLayoutStyle:
    case xpL6ItemStyle:
    case xpTextStyle:
        return GetProp(style, false);
    default:
        break;
    }
    if (l6records::StyleOf<CShadowStyle>(style)) {
        XPtr<XProperty> shadow;
        if (!XCreateProp(&shadow, xpTextShadow) || !shadow)
            return false;
        GetProp(shadow.Get(), false);
        style->CompleteFrom(*shadow, shadow->GetMembers());
        return true;
    }
    return false;
}

bool CL6Root::SetStyle(XProperty *style)
{
    if (!style || style->GetPropId() != xpL6BoxLayoutStyle)
        return false;
    SetProp(style);
    return true;
}

bool CL6Root::GetValue(XVariant &out)
{
    CL6PosStyle *value = l6records::StyleOf<CL6PosStyle>(out);
    if (!value)
        return false;
    const std::int32_t layoutSlots = value->m_members & CL6PosStyle::AllMembers;
    if (layoutSlots != CL6PosStyle::mBoxLayout && layoutSlots != CL6PosStyle::mSecondBoxLayout)
        return false;
    value->m_members = layoutSlots;
    XPtr<kvxl6::ILSBoxLayout> self(static_cast<kvxl6::ILSBoxLayout *>(this));
    if (layoutSlots == CL6PosStyle::mBoxLayout)
        value->m_boxLayout = self;
    else
        value->m_secondBoxLayout = self;
    return true;
}

void CL6Root::SetValue(const XVariant &value)
{
    // The project's cache makes a shared layout from another layout as its prototype.
    XObj *object = value.GetKind() == xvObject ? value.GetObject() : nullptr;
    if (auto *prototype = ExactCast<CL6Root>(object ? object->AsDataUnknown() : nullptr)) {
        Assign(static_cast<XObject *>(prototype));
        return;
    }
    const CL6PosStyle *style = l6records::StyleOf<CL6PosStyle>(value);
    const std::int32_t layoutSlots = style ? style->m_members & CL6PosStyle::AllMembers : 0;
    if (layoutSlots != CL6PosStyle::mBoxLayout && layoutSlots != CL6PosStyle::mSecondBoxLayout)
        ReportStatus(-4);
    if (!style)
        return;
    if (layoutSlots & CL6PosStyle::mBoxLayout)
        Assign(style->m_boxLayout.Get());
    else if (layoutSlots & CL6PosStyle::mSecondBoxLayout)
        Assign(style->m_secondBoxLayout.Get());
}

} // namespace kvx
