// Laying out a box's fields: the content layout measured for a width, kept as the box's main
// layout with the one measured before as its alternate, so that a later layout at either
// width takes the measured result again.

#include "Corvalin/LayoutPrep/BoxLayoutPrep.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxLayout_p.h"
#include "Tessarin/Boxes/ZTBoxFieldsLayout.h"
#include "Tessarin/Boxes/ZTBoxSizeHold.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {
constexpr double fieldsWidthEpsilon = 1e-6;
} // namespace

CZTBoxLayoutInfo *CZTBoxFieldsLayout::MeasuredFor(const CZTBox &box, double width)
{
    for (CZTBoxLayoutInfo *info : {box.GetMainLayoutInfo(), box.GetAlternateLayoutInfo()})
        if (info && !info->IsKeptForValues() &&
            std::abs(info->GetRequestedSize().cx - width) <= fieldsWidthEpsilon)
            return info;
    return nullptr;
}

CZTBoxFieldsLayout CZTBox::FieldsLayouts()
{
    return CZTBoxFieldsLayout(*this);
}

kvxl6::ILSBoxLayout *CZTBoxFieldsLayout::GetPositionBoxLayout(bool condForm,
                                                              XPtr<kvxl6::ILSBoxLayout> &held) const
{
    held.Release();
    XChPosition *position = m_box.GetRecord();
    if (!position)
        return nullptr;
    const bool multiRecord = m_box.IsMultiRecord();
    // A measuring holds the box layout with the box size, read in one question (or by the
    // epoch's first walk: the position is not looked at then). The hold keeps the layout
    // while the measuring lasts.
    const CZTBoxSizeHold::SHeld *answers =
        multiRecord ? nullptr : CZTBoxSizeHold::FindAll(m_box, condForm);
    if (answers)
        return answers->layout.Get();
    CDataUnknown *object = position->AsDataUnknown();
    if (!object)
        return nullptr;
    XPropAuto<CL6PosStyleProp> style(multiRecord ? CL6PosStyle::mSecondBoxLayout
                                                 : CL6PosStyle::mBoxLayout);
    if (!object->GetProp(&style, condForm))
        return nullptr;
    held = multiRecord ? style.m_secondBoxLayout : style.m_boxLayout;
    return held.Get();
}

void CZTBoxFieldsLayout::dropMainLayout()
{
    if (!m_box.m_mainLayoutInfo)
        return;
    if (m_box.m_shownLayout == CZTBox::slMain)
        m_box.m_shownLayout = CZTBox::slNone;
    m_box.NoteContentElementsChanged();
    delete m_box.m_mainLayoutInfo;
    m_box.m_mainLayoutInfo = nullptr;
}

void CZTBoxFieldsLayout::dropAltLayout()
{
    CZTBoxLayoutInfo *alt = m_box.altLayout();
    if (!alt)
        return;
    if (m_box.m_shownLayout == CZTBox::slAlternate)
        m_box.m_shownLayout = CZTBox::slNone;
    m_box.NoteContentElementsChanged();
    delete alt;
    m_box.setAltLayout(nullptr);
}

CZTBoxLayoutInfo *CZTBoxFieldsLayout::layoutHolding(CZTBoxElement *element) const
{
    CZTBoxLayoutInfo *info = element ? element->GetBoxLayoutInfo() : nullptr;
    while (info && info->IsSubBoxLayoutInfo()) {
        CZTSubBox *subBox = static_cast<CZTSubBoxLayoutInfo *>(info)->GetSubBox();
        info = subBox ? subBox->GetBoxLayoutInfo() : nullptr;
    }
    if (info && (info == m_box.m_mainLayoutInfo || info == m_box.altLayout()))
        return info;
    return nullptr;
}

void CZTBoxFieldsLayout::noteLayoutInfos(CZTBoxLayoutInfo *current)
{
    m_box.setShownLayout(current);
}

bool CZTBoxFieldsLayout::reuseLayoutInfo(double width, double symbolRow)
{
    CZTBoxLayoutInfo *found = MeasuredFor(m_box, width);
    if (!found)
        return false;
    // Every record box must have been measured for its width too.
    std::vector<std::pair<CZTBox *, CZTBoxLayoutInfo *>> records;
    if (m_box.IsMultiRecord()) {
        for (CZTBox *record : m_box.GetMRBChildList()) {
            CZTBoxLayoutInfo *own = MeasuredFor(*record, width);
            if (!own)
                return false;
            records.emplace_back(record, own);
        }
    }
    noteLayoutInfos(found);
    for (auto &[record, own] : records)
        record->FieldsLayouts().noteLayoutInfos(own);
    const CDSize size = found->GetSize();
    m_box.m_innerSize = CDSize(std::max(size.cx, 0.0), std::max(size.cy, 0.0) + symbolRow);
    return true;
}

void CZTBox::FieldsLayout(ILayoutInfo *info, CDSize &size, kvxl6::ILSBoxLayout *layout,
                          const std::vector<double> *peerWidths)
{
    noteMeasuringChanged();
    if (!tracedSizesOwn()) {
        FieldsLayouts().Run(info, size, layout, peerWidths);
        return;
    }
    // After a measuring (the width pass, the engine's growing, the edit in place): the
    // trace's sizes kept apart if the inner size moves.
    const CDSize inner = m_innerSize;
    FieldsLayouts().Run(info, size, layout, peerWidths);
    if (!TracedSameBits(inner, m_innerSize))
        keepTracedSizesApart(inner, m_sizing.outerSize);
}

void CZTBoxFieldsLayout::Run(ILayoutInfo *info, CDSize &size, kvxl6::ILSBoxLayout *layout,
                             const std::vector<double> *peerWidths)
{
    const double symbolRow = m_box.GetControlStringSize(false);
    size.cy = std::max(0.0, size.cy - symbolRow);
    const bool multiRecord = m_box.IsMultiRecord();

    if (!m_box.m_fieldsLaidOut || (multiRecord && (!info || info->IsClearBoxElements()))) {
        // Layouts kept through a step of values stay for the new layout infos below.
        if (!m_box.m_mainLayoutInfo || !m_box.m_mainLayoutInfo->IsKeptForValues())
            dropMainLayout();
        if (!m_box.altLayout() || !m_box.altLayout()->IsKeptForValues())
            dropAltLayout();
        noteLayoutInfos(nullptr);
        if (multiRecord)
            for (CZTBox *record : m_box.GetMRBChildList())
                record->ForceFieldsLayout();
    } else if (multiRecord) {
        for (CZTBoxLayoutInfo *own : {m_box.m_mainLayoutInfo, m_box.altLayout()})
            if (own)
                own->ClearInitCellOrigin();
    }

    const bool editing = info && info->GetEditableField();
    // A box without a measured layout has none to take again (most boxes of a chart without
    // box layouts): the request is not asked.
    const bool measuredBefore = m_box.m_mainLayoutInfo || m_box.altLayout();
    if (measuredBefore && m_box.m_fieldsLaidOut && info && info->IsBoxWidthOrExternal() &&
        !editing && info->GetLayoutStage() != ILayoutInfo::lsPeerColumnSet &&
        !info->IsClearBoxElements() && reuseLayoutInfo(size.cx, symbolRow))
        return;
    // A layout taken again keeps its elements (showing another one notes it): what the
    // spatial index knows of the pictures stays. The layouts kept, dropped or made anew below
    // have it read again.
    m_box.NoteContentElementsChanged();

    // Editing in place keeps one layout, shown as the main one: the one that holds the edited
    // field, which its editor holds (the box may have measured a new main layout, or shown
    // the other one again, since the field was hit); else the one shown.
    if (editing) {
        CZTBoxLayoutInfo *keep = layoutHolding(info->GetEditableField());
        if (!keep)
            keep = m_box.m_shownLayout == CZTBox::slMain && m_box.m_mainLayoutInfo
                       ? m_box.m_mainLayoutInfo
                       : m_box.altLayout();
        if (keep && keep == m_box.m_mainLayoutInfo) {
            dropAltLayout();
        } else if (keep) {
            dropMainLayout();
            m_box.m_mainLayoutInfo = keep;
        }
        m_box.setAltLayout(nullptr);
        noteLayoutInfos(keep ? keep : m_box.shownLayout());
    }

    m_box.m_innerSize = CDSize();
    XPtr<kvxl6::ILSBoxLayout> held;
    if (!layout && info)
        layout = info->GetLSBoxLayout();
    // A box the measuring holds without a box layout has none of its position either.
    if (!layout && (multiRecord || !CZTBoxSizeHold::HoldsNoLayout(m_box))) {
        IElementHost *chart = m_box.GetChart();
        layout = GetPositionBoxLayout(chart && chart->Flags().IsCondFormInUse(), held);
    }

    if (layout) {
        CZTBoxLayoutInfo *current = m_box.shownLayout();
        if (!current) {
            CZTBoxLayoutInfo *kept = takeKeptForValues(size.cx);
            dropMainLayout();
            m_box.m_mainLayoutInfo = kept ? kept : new CZTBoxLayoutInfo(&m_box);
            current = m_box.m_mainLayoutInfo;
        } else if (m_box.m_mainLayoutInfo &&
                   (!m_box.altLayout() || m_box.altLayout()->IsKeptForValues()) && info &&
                   !info->IsExtFields() && !info->IsShowNames() && !editing &&
                   info->GetLayoutStage() != ILayoutInfo::lsPeerColumnSet) {
            // The layout measured before stays as the alternate for its width (shown till the
            // new one is noted below).
            CZTBoxLayoutInfo *kept = takeKeptForValues(size.cx);
            CZTBoxLayoutInfo *before = m_box.m_mainLayoutInfo;
            const bool shownBefore = m_box.m_shownLayout == CZTBox::slMain;
            m_box.setAltLayout(before);
            if (shownBefore)
                m_box.m_shownLayout = CZTBox::slAlternate;
            m_box.m_mainLayoutInfo = kept ? kept : new CZTBoxLayoutInfo(&m_box);
            current = m_box.m_mainLayoutInfo;
            if (before->GetIsPeerColWidth()) {
                const std::vector<double> &widthsBefore = before->GetPeerColWidths();
                std::vector<double> &widths = current->GetPeerColWidths();
                widths.insert(widths.end(), widthsBefore.begin(), widthsBefore.end());
            }
        }
        noteLayoutInfos(current);
        if (peerWidths && current->GetPeerColWidths().empty())
            current->GetPeerColWidths().assign(peerWidths->begin(), peerWidths->end());
        current->Init6(info, &m_box, layout, size);
        const CDSize measured = current->GetSize();
        m_box.m_innerSize = CDSize(std::max(measured.cx, 0.0), std::max(measured.cy, 0.0));
    } else {
        // Without a content layout nothing is measured: the box keeps the size asked of it
        // (its least size, or its level's width) inside its frame instead of shrinking to
        // the frame alone.
        m_box.m_innerSize = CDSize(std::max(size.cx, 0.0), std::max(size.cy, 0.0));
    }

    m_box.m_innerSize.cy += symbolRow;
    m_box.m_innerSize.cx =
        std::max({m_box.m_innerSize.cx, leastWidthInSymbols * m_box.GetControlStringSize(true),
                  m_box.GetDottedLineAreaSize().cx});
    m_box.m_fieldsLaidOut = true;
}

CZTBoxLayoutInfo *CZTBoxFieldsLayout::takeKeptForValues(double width)
{
    // Taken out of its slot, the kept layout measures again over its elements (Init6); the
    // one measured for `width` before first, whose fields find their measures again.
    CZTBoxLayoutInfo *kept = nullptr;
    CZTBoxLayoutInfo *main = m_box.m_mainLayoutInfo, *alt = m_box.altLayout();
    const bool altFirst = alt && alt->IsKeptForValues() &&
                          std::abs(alt->GetRequestedSize().cx - width) <= fieldsWidthEpsilon &&
                          !(main && main->IsKeptForValues() &&
                            std::abs(main->GetRequestedSize().cx - width) <= fieldsWidthEpsilon);
    if (main && main->IsKeptForValues() && !altFirst) {
        kept = main;
        m_box.m_mainLayoutInfo = nullptr;
        if (m_box.m_shownLayout == CZTBox::slMain)
            m_box.m_shownLayout = CZTBox::slNone;
    } else if (alt && alt->IsKeptForValues()) {
        kept = alt;
        m_box.setAltLayout(nullptr);
        if (m_box.m_shownLayout == CZTBox::slAlternate)
            m_box.m_shownLayout = CZTBox::slNone;
    }
    if (kept) {
        kept->TakenForValues();
        m_box.NoteContentElementsChanged();
    }
    return kept;
}

bool CZTBoxFieldsLayout::KeepElementsThroughValues(const ILayoutInfo &request, std::uint32_t run)
{
    CZTBoxLayoutInfo *main = m_box.m_mainLayoutInfo;
    CZTBoxLayoutInfo *alt = m_box.altLayout();
    IElementHost *chart = m_box.GetChart();
    if ((!main && !alt) || m_box.IsMultiRecord() || m_box.IsMRBInnerBox() || !chart ||
        request.IsExtFields() || request.IsShowNames() || request.GetEditableField() ||
        request.GetLSBoxLayout())
        return false;
    // The layouts were made from the layout they hold, which the box's preparation gives
    // unchanged (its laying out takes them again only for that layout: Init6).
    kvxl6::ILSBoxLayout *source = (main ? main : alt)->GetXBoxLayout();
    XPtr<kvxl6::ILSBoxLayout> prepared;
    if (!source || !kvxutils::PrepareBoxLayout(&prepared, source, m_box.GetRecord()) ||
        prepared.Get() != source)
        return false;
    for (CZTBoxLayoutInfo *info : {main, alt})
        if (info && !info->ElementsHoldAfterValues(source))
            return false;
    // Without conditional formats no look of a field reads a value: what a field measured for
    // a text it reads again holds.
    XPtr<XObj> rules;
    auto *position = ExactCast<CPosition>(m_box.GetRecord());
    const bool plainLooks = position && !CFieldFmt::ChartRulesOf(position, rules);
    for (CZTBoxLayoutInfo *info : {main, alt})
        if (info)
            info->KeepElementsForValues(true, plainLooks ? run : 0);
    noteLayoutInfos(nullptr);
    m_box.ForceFieldsLayout();
    return true;
}

void CZTBoxFieldsLayout::DropKeptForValues()
{
    if (m_box.m_mainLayoutInfo && m_box.m_mainLayoutInfo->IsKeptForValues())
        dropMainLayout();
    if (m_box.altLayout() && m_box.altLayout()->IsKeptForValues())
        dropAltLayout();
    for (CZTBoxLayoutInfo *info : {m_box.m_mainLayoutInfo, m_box.altLayout()})
        if (info)
            info->KeepElementsForValues(false);
}

} // namespace kvx
