// CZTSubBox: measuring the records of a multi-record box in one column or in the grid of the
// layout's record columns, drawing them, and listing their fields and labels.
//
// A record box lays out its fields through its own layout info, on the nested layout of the
// sub-box's cell; its place in the sub-box is written to the record box's position (the head
// box puts the records in the sub-box's cell from there).

#include "Tessarin/BoxContent/ZTSubBox.h"

#include "Smorvale/Model/XBoxLayouts.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace kvx {

namespace {

/// Extra width is shared among the columns only beyond this (inches).
constexpr double kRecordSpare = 1e-6;

/// Raises the peer widths of `peers` to the column widths of `info`, appending missing ones.
void raiseRecordPeers(std::vector<double> &peers, CZTBoxLayoutInfo &info)
{
    const int columns = info.GetColumnCount();
    if (int(peers.size()) < columns)
        peers.resize(std::size_t(columns), 0.0);
    for (int column = 0; column < columns; ++column)
        peers[std::size_t(column)] = std::max(peers[std::size_t(column)], info.GetColumnWidth(column));
}

/// Lays out one record box on `layout` for `width`; its size. A record box lays its fields out
/// as every box does (its layouts its own, its inner size recorded); a layout info that its
/// maker keeps for it is measured in place.
CDSize layOutRecord(CZTContentBox &record, ILayoutInfo *request, kvxl6::ILSBoxLayout *layout,
                    double width)
{
    CZTBoxLayoutInfo *info = record.GetBoxLayoutInfo();
    if (!info || info == record.GetMainLayoutInfo() || info == record.GetAlternateLayoutInfo()) {
        std::vector<double> peers;
        if (info)
            peers = info->GetPeerColWidths();
        CDSize size(width, 0.0);
        record.FieldsLayout(request, size, layout, info ? &peers : nullptr);
        return record.GetInnerSize();
    }
    if (!layout)
        return record.GetInnerSize();
    CDSize size(width, 0.0);
    info->Init6(request, &record, layout, size);
    const CDSize measured = info->GetSize();
    return {std::max(measured.cx, 0.0), std::max(measured.cy, 0.0)};
}

/// The record boxes of the sub-box's box, in list order.
std::vector<CZTContentBox *> recordBoxesOf(CZTContentBox *box)
{
    if (!box)
        return {};
    return box->GetContentRecords();
}

/// Appends the elements of `info` that `take` accepts.
template <class Take> void appendRecordElements(CZTElementList &list, CZTBoxLayoutInfo *info, Take take)
{
    if (!info)
        return;
    for (CZTBoxElement *element : info->GetElementList())
        if (element && take(element))
            list.AddTail(element);
}

} // namespace

CDSize CZTSubBox::GetItemSize(bool &wrapped, double width, ILayoutInfo *request)
{
    wrapped = false;
    if (!m_layoutInfo)
        m_layoutInfo = std::make_unique<CZTSubBoxLayoutInfo>(this);
    std::vector<double> &peers = m_layoutInfo->GetPeerColWidths();
    peers.clear();

    CZTBoxLayoutInfo *holder = GetBoxLayoutInfo();
    CZTContentBox *box = GetContentBox();
    const std::vector<CZTContentBox *> records = recordBoxesOf(box);
    const int count = int(records.size()) + 1;
    // A layout may store 0 record columns: the records then stand in one column. A stored
    // count beyond the records would only add empty columns: no more columns than records.
    const int columns = std::clamp(holder ? holder->GetMRBColCount() : 1, 1, count);
    const int rows = (count - 1) / columns + 1;
    std::vector<double> columnWidths(std::size_t(columns), 0.0);
    std::vector<double> rowHeights(std::size_t(rows), 0.0);
    kvxl6::ILSBoxLayout *nested = GetLSBoxLayout();
    const int stage = request ? request->GetLayoutStage() : 0;
    const double gap = recordGap;
    bool peerWidths = false;

    for (int pass = 0; pass < 3; ++pass) {
        if ((pass == 1 && !peerWidths) || (pass == 2 && columns <= 1))
            continue;
        double offered = width;
        if (pass < 2 && columns > 1) {
            std::fill(columnWidths.begin(), columnWidths.end(), 0.0);
            std::fill(rowHeights.begin(), rowHeights.end(), 0.0);
            offered = 0.0;
        }
        if (pass == 2) {
            const double used =
                (columns - 1) * gap + std::accumulate(columnWidths.begin(), columnWidths.end(), 0.0);
            const double spare = width - used;
            const double sum = used - (columns - 1) * gap;
            if (spare > kRecordSpare) {
                for (double &column : columnWidths)
                    column += sum > 0.0 ? spare * column / sum : spare / columns;
            }
            offered = columnWidths[0];
        }

        // The own record.
        const bool keepElements = request && request->IsClearBoxElements();
        if (pass == 1 && request) {
            request->SetLayoutStage(1);
            request->SetClearBoxElements(false);
        }
        m_layoutInfo->SetStep1(pass == 1);
        CDSize own(offered, 0.0);
        m_layoutInfo->Init6(request, box, nested, own);
        if (pass == 1 && request) {
            request->SetLayoutStage(stage);
            request->SetClearBoxElements(keepElements);
        }
        m_size = m_layoutInfo->GetSize();
        m_size = CDSize(std::max(m_size.cx, 0.0), std::max(m_size.cy, 0.0));
        if (pass == 0) {
            peerWidths = m_layoutInfo->GetIsPeerColWidth();
            if (peerWidths)
                raiseRecordPeers(peers, *m_layoutInfo);
        }
        if (columns > 1) {
            columnWidths[0] = std::max(columnWidths[0], m_size.cx);
            rowHeights[0] = std::max(rowHeights[0], m_size.cy);
        }

        for (int k = 1; k < count; ++k) {
            CZTContentBox *record = records[std::size_t(k - 1)];
            const int column = k % columns;
            const int row = k / columns;
            kvxl6::ILSBoxLayout *before = request ? request->GetLSBoxLayout() : nullptr;
            const bool clearBefore = request && request->IsClearBoxElements();
            if (request) {
                request->SetLSBoxLayout(nested);
                if (peerWidths)
                    request->SetLayoutStage(1);
                if (pass == 1)
                    request->SetClearBoxElements(false);
            }
            CZTBoxLayoutInfo *recordInfo = record->GetBoxLayoutInfo();
            if (pass == 1 && recordInfo)
                recordInfo->GetPeerColWidths() = peers;
            const double recordWidth = pass == 2 ? columnWidths[std::size_t(column)] : offered;
            const CDSize size = layOutRecord(*record, request, nested, recordWidth);
            if (request) {
                request->SetLSBoxLayout(before);
                request->SetLayoutStage(stage);
                request->SetClearBoxElements(clearBefore);
            }
            if (columns > 1) {
                columnWidths[std::size_t(column)] =
                    std::max(columnWidths[std::size_t(column)], size.cx);
                rowHeights[std::size_t(row)] = std::max(rowHeights[std::size_t(row)], size.cy);
            } else {
                m_size.cy += gap;
                record->SetPosition(0.0, m_size.cy);
                m_size.cx = std::max(m_size.cx, size.cx);
                m_size.cy += size.cy;
            }
            if (pass == 0 && peerWidths && recordInfo)
                raiseRecordPeers(peers, *recordInfo);
        }
    }

    if (columns > 1) {
        for (int k = 1; k < count; ++k) {
            double x = 0.0, y = 0.0;
            for (int column = 0; column < k % columns; ++column)
                x += columnWidths[std::size_t(column)] + gap;
            for (int row = 0; row < k / columns; ++row)
                y += rowHeights[std::size_t(row)] + gap;
            records[std::size_t(k - 1)]->SetPosition(x, y);
        }
        m_size = CDSize((columns - 1) * gap +
                            std::accumulate(columnWidths.begin(), columnWidths.end(), 0.0),
                        (rows - 1) * gap + std::accumulate(rowHeights.begin(), rowHeights.end(), 0.0));
    }
    if (request)
        request->SetLayoutStage(stage);
    wrapped = false;
    return m_size;
}

void CZTSubBox::Render(zt::gfx::Canvas *canvas, CViewInfo *view)
{
    if (!canvas)
        return;
    if (m_layoutInfo)
        m_layoutInfo->Render(canvas, view);
    for (CZTContentBox *record : recordBoxesOf(GetContentBox())) {
        CZTBoxLayoutInfo *info = record->GetBoxLayoutInfo();
        if (!info)
            continue;
        const bool dimmed = view && view->m_intermediate;
        if (view)
            view->m_intermediate = record->IsIntermediate();
        info->Render(canvas, view);
        if (view)
            view->m_intermediate = dimmed;
    }
}

void CZTSubBox::GetMainBoxFieldList(CZTElementList &list)
{
    appendRecordElements(list, m_layoutInfo.get(),
                         [](CZTBoxElement *element) { return dynamic_cast<CZTField *>(element); });
}

void CZTSubBox::GetFieldList(CZTElementList &list, const std::vector<int> *fieldIds)
{
    auto take = [fieldIds](CZTBoxElement *element) {
        auto *field = dynamic_cast<CZTField *>(element);
        return field && (!fieldIds || std::find(fieldIds->begin(), fieldIds->end(),
                                                int(field->GetID())) != fieldIds->end());
    };
    appendRecordElements(list, m_layoutInfo.get(), take);
    for (CZTContentBox *record : recordBoxesOf(GetContentBox()))
        appendRecordElements(list, record->GetBoxLayoutInfo(), take);
}

void CZTSubBox::GetLabelList(CZTElementList &list)
{
    auto take = [](CZTBoxElement *element) { return element->GetType() == zteLabel; };
    appendRecordElements(list, m_layoutInfo.get(), take);
    for (CZTContentBox *record : recordBoxesOf(GetContentBox()))
        appendRecordElements(list, record->GetBoxLayoutInfo(), take);
}

} // namespace kvx
