// The chart's free objects: the three lists built from the sub-chart's drawings (master-page
// objects, free objects, line labels). The steps of a layout that place them are
// CChartFreeObjectLayout's.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/IteratedObjects.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/DrawingStyleReaders.h"
#include "Tessarin/FreeObjects/LineLabelIndex.h"
#include "Tessarin/FreeObjects/TessarinFreeObjectMakers.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"

#include <memory>
#include <new>

namespace kvx {

namespace {

/// A picture held in the chart itself does not make the chart one with pictures.
constexpr int pictureHeldInChart = 3;

/// Whether the drawing may show as a connector label: its anchor's box exists in `chart`, is
/// no record box and hangs below a group whose branch style lets this box show its label.
bool lineLabelAllowed(CTessarin &chart, CDrawing *drawing)
{
    XPtr<XObj> anchor;
    CDrawingStyleReaders::Anchor(drawing, &anchor);
    auto *position = dynamic_cast<XChPosition *>(anchor.Get());
    CZTGroupBox *node = position ? chart.Finder().FindBox(position, 7) : nullptr;
    CZTBox *box = node ? node->AsBox() : nullptr;
    if (!box || box->IsMRBInnerBox())
        return false;
    CZTGroupBox *parent = box->GetParent();
    if (!parent)
        return false;
    const bool firstChild = !parent->GetChildList().IsEmpty() &&
                            parent->GetChildList().GetHead() == static_cast<CZTGroupBox *>(box);
    int style = 0;
    if (CDataUnknown *object =
            parent->GetXPosition() ? parent->GetXPosition()->AsDataUnknown() : nullptr) {
        XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle);
        if (object->GetProp(&layout, true))
            style = layout.m_branchStyle;
    }
    switch (style & 0x1f) {
    case 16:
    case 17:
    case 18:
        return firstChild; // a box list shows one label for the whole list
    case 19:
        return false;
    case 21:
        if ((style & 0xf5) == 0xf5)
            return false;
        if ((style & 0xf5) == 0x75)
            return firstChild;
        return true;
    default:
        return true;
    }
}

} // namespace

void CTessarin::InitFreeObjects()
{
    GetFreeMPObjList().Clear();
    m_items.m_freeObjects.Clear();
    m_lineLabels.ClearLineLabels();
    auto *subChart = dynamic_cast<CSubChart *>(m_subChart);
    if (!subChart)
        return;
    for (int pass = 0; pass < 2; ++pass) {
        const bool masterPage = pass == 0;
        XPtr<XIterator> drawings;
        if (masterPage)
            subChart->GetChartDrawings(&drawings);
        else
            subChart->GetDrawings(&drawings);
        for (const XPtr<XObj> &object : IteratedObjects(drawings.Get())) {
            auto *drawing = ExactCast<CDrawing>(object->AsDataUnknown());
            if (!drawing)
                continue;
            // The master page's drawings are the chart's drawings bound to its page.
            if (masterPage && CDrawingStyleReaders::Anchor(drawing, nullptr) != 0)
                continue;
            CZTFreeObj *element = nullptr;
            const int kind = CDrawingStyleReaders::Kind(drawing);
            try {
                if (drawing->GetLegend()) {
                    element = NewChartLegend(drawing, this, masterPage);
                } else if (kind == CDrawing::typeComment) {
                    // A comment belongs to a box: one on the page has none to stand beside.
                    if (masterPage || drawing->BindingKind() != CDrawing::bindBox)
                        continue;
                    element = NewChartComment(drawing, this);
                } else if (kind == CDrawing::typeLineLabel) {
                    if (masterPage || !lineLabelAllowed(*this, drawing))
                        continue;
                    auto *label = new CZTLineLabel(drawing, this);
                    label->ShareMeasure(m_lineLabels.LineLabelIndex().Measure(drawing));
                    element = label;
                    m_lineLabels.SetConnectorLabelsFlag();
                } else if (kind == CDrawing::typeLine) {
                    element = new CZTFreeObjLine(drawing, this, masterPage);
                } else if (kind == CDrawing::typeNone) {
                    continue;
                } else {
                    auto *box = new CZTFreeObjBox(drawing, this, masterPage);
                    element = box;
                    XPtr<kvxpu::IPUPicture> picture;
                    if (!m_flags.HasPictureFields() && box->IsPicture() &&
                        drawing->GetPicture(picture) && picture &&
                        picture->GetSourceKind() != pictureHeldInChart)
                        m_flags.SetHasPictureFields();
                }
            } catch (const std::bad_alloc &) {
                element = nullptr; // an element that cannot be made is left out
            }
            if (!element)
                continue;
            std::unique_ptr<CZTFreeObj> owned(element);
            if (masterPage) {
                GetFreeMPObjList().AddTail(owned.release());
            } else if (auto *label = dynamic_cast<CZTLineLabel *>(element)) {
                owned.release();
                m_lineLabels.AddLineLabel(label);
            } else if (!IsBranchMode() || (element->IsAnchorToPosition() && element->IsVisible())) {
                m_items.m_freeObjects.AddTail(owned.release());
            }
        }
    }
    // The measures of drawings that lost their labels go.
    m_lineLabels.LineLabelIndex().KeepMeasuresOf(m_lineLabels.GetLineLabelList());
}

} // namespace kvx
