// The chart's line labels: keeping the connector labels made from the drawings bound to the boxes,
// measuring them without their offsets, placing them on their lines with one segment map per
// pass, finding the label of a box's connector through the index by position, and the
// aux-line label sizes the spacing of a branch makes room for.

#include "Tessarin/FreeObjects/ChartLineLabels.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Connectors/ConnectorSegmentMap.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/FreeObjects/LineLabelIndex.h"
#include "Tessarin/FreeObjects/ZTLineLabel.h"

#include <vector>

namespace kvx {

CChartLineLabels::CChartLineLabels() = default;

CChartLineLabels::~CChartLineLabels() = default;

void CChartLineLabels::ClearLineLabels()
{
    m_lineLabels.Clear();
    if (m_lineLabelIndex)
        m_lineLabelIndex->Invalidate();
}

void CChartLineLabels::ClearAuxLineLabelSizes()
{
    if (m_lineLabelIndex)
        m_lineLabelIndex->ClearAuxSizes();
}

CLineLabelIndex &CChartLineLabels::LineLabelIndex() const
{
    if (!m_lineLabelIndex)
        m_lineLabelIndex = std::make_unique<CLineLabelIndex>();
    return *m_lineLabelIndex;
}

void CChartLineLabels::PlaceLineLabels()
{
    m_labelSegments = std::make_unique<CConnectorSegmentMap>();
    for (CZTLineLabel *label : m_lineLabels)
        if (label)
            label->Layout();
    m_labelSegments.reset();
}

CZTConnectorSegment *CChartLineLabels::FindConnectorLabelSegment(CZTGroupBox *parent,
                                                                 long positionId)
{
    if (m_labelSegments)
        return m_labelSegments->Find(parent, positionId);
    return CConnectorSegmentMap::Walk(parent, positionId);
}

void CChartLineLabels::SetLineLabelSizes()
{
    for (CZTLineLabel *label : m_lineLabels) {
        if (!label)
            continue;
        label->DisableOffset();
        label->Layout();
        label->EnableOffset();
    }
    // The labels may have been made again since the last search.
    if (m_lineLabelIndex)
        m_lineLabelIndex->Invalidate();
}

CZTLineLabel *CChartLineLabels::FindLineLabel(const CZTGroupBox *box) const
{
    XChPosition *position = box ? box->GetRecord() : nullptr;
    if (!position || m_lineLabels.IsEmpty())
        return nullptr;
    return LineLabelIndex().Find(const_cast<CZTLineLabelList &>(m_lineLabels), position->GetID());
}

CZTLineLabel *CChartLineLabels::FindLineLabel(const XChDrawing *drawing) const
{
    if (!drawing)
        return nullptr;
    for (CZTLineLabel *label : const_cast<CZTLineLabelList &>(m_lineLabels)) {
        if (label && label->GetXDrawing() == drawing)
            return label;
    }
    return nullptr;
}

bool CChartLineLabels::FindLineLabelRect(const CZTGroupBox *box, bool inner, CDRect &rect) const
{
    CZTLineLabel *label = FindLineLabel(box);
    if (!label)
        return false;
    rect = inner ? label->GetInnerRect() : label->GetDrawRect();
    return true;
}

void CChartLineLabels::AddLineLabel(CZTLineLabel *label)
{
    if (!label)
        return;
    m_lineLabels.TransferAddTail(label);
    if (m_lineLabelIndex)
        m_lineLabelIndex->Invalidate();
}

void CChartLineLabels::NoteAuxLineLabelSize(long endPositionId, long relatedPositionId,
                                            const CDSize &size)
{
    LineLabelIndex().NoteAuxSize(0, endPositionId, size);
    if (relatedPositionId != -1)
        LineLabelIndex().NoteAuxSize(1, relatedPositionId, size);
    m_hasAuxLineLabels = true;
}

bool CChartLineLabels::FindAuxLineLabelSize(long positionId, int map, CDSize &size) const
{
    return m_lineLabelIndex && m_lineLabelIndex->FindAuxSize(map, positionId, size);
}

} // namespace kvx
