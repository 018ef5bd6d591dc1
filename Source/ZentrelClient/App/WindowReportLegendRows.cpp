#include "ZentrelClient/App/WindowReportLegendRows.h"

#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ChartItems.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTLegend.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewMapping.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QWidget>

namespace kvx {
namespace {

/// `rect` (chart units) as "x y width height" in screen pixels.
void legendRowsPlace(QTextStream &out, CZTView &view, CDRect rect)
{
    QWidget *area = view.viewport();
    view.ABStoDP(rect);
    const QPoint topLeft = area->mapToGlobal(
        QPoint(CZTViewMapping::Whole(rect.left), CZTViewMapping::Whole(rect.top)));
    const QPoint bottomRight = area->mapToGlobal(
        QPoint(CZTViewMapping::Whole(rect.right), CZTViewMapping::Whole(rect.bottom)));
    out << topLeft.x() << ' ' << topLeft.y() << ' ' << bottomRight.x() - topLeft.x() << ' '
        << bottomRight.y() - topLeft.y();
}

} // namespace

void windowReportLegendRows(QTextStream &out, int document, CZTView &view, IElementHost &chart)
{
    if (!view.viewport())
        return;
    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    for (CZTBox *box : boxes) {
        XChPosition *head = box ? box->GetXPosition() : nullptr;
        if (!head || !box->IsMultiRecord() || box->IsMRBInnerBox())
            continue;
        out << "record " << document << ' ' << head->GetID() << ' ' << head->GetID() << ' ';
        legendRowsPlace(out, view, box->Rects().GetFirstSubBoxRect());
        out << '\n';
        for (CZTBox *record : box->GetMRBChildList()) {
            XChPosition *row = record ? record->GetXPosition() : nullptr;
            if (!row)
                continue;
            out << "record " << document << ' ' << head->GetID() << ' ' << row->GetID() << ' ';
            legendRowsPlace(out, view, record->GetRect(false));
            out << '\n';
        }
    }
    const CZTSelection *selection = view.GetSelection();
    const CZTElement *active = selection ? selection->GetActiveElement() : nullptr;
    for (CZTFreeObj *object : chart.Items().GetFreeObjList()) {
        auto *legend = dynamic_cast<CZTLegend *>(object);
        if (!legend)
            continue;
        out << "legendselected " << document << ' '
            << int(selection && selection->IsSelect(static_cast<const CZTElement *>(legend)))
            << '\n';
        int index = 0;
        for (CZTLegendItem *key : legend->GetLegendItemList()) {
            out << "legendkey " << document << ' ' << index++ << ' ';
            legendRowsPlace(out, view, key->GetDrawRect());
            out << ' ' << int(key == active) << ' ' << key->GetEntryText().simplified() << '\n';
        }
    }
}

} // namespace kvx
