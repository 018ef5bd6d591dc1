#include "ZentrelClient/Controllers/SelectControllerBoxes.h"

#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxDropRules.h"
#include "Tessarin/Boxes/ZTBoxFieldHits.h"
#include "Tessarin/Boxes/ZTBoxNavigation.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Clipboard/ScratchDocuments.h"
#include "ZentrelClient/Clipboard/ZTSrvrItem.h"
#include "ZentrelClient/Controllers/ControllerChart.h"

#include <QtCore/QMimeData>

namespace kvx {
namespace {

CZTBox *selBox(CZTElement *element)
{
    return element && element->GetType() == zteBox ? dynamic_cast<CZTBox *>(element) : nullptr;
}

/// Whether a field of this value type is edited as text.
bool selTextType(int type)
{
    return type != CZTField::ftNone && type != CZTField::ftPicture;
}

/// The first element of `elements` (the cells of a sub-box in their place) that `wanted`
/// accepts.
template <class Wanted>
CZTBoxElement *selFirstOf(CZTBoxElementList &elements, const Wanted &wanted)
{
    for (CZTBoxElement *element : elements) {
        if (!element)
            continue;
        if (element->GetType() == zteSubBox) {
            CZTSubBoxLayoutInfo *inner = static_cast<CZTSubBox *>(element)->GetSubBoxLayoutInfo();
            if (CZTBoxElement *found = inner ? selFirstOf(inner->GetElementList(), wanted) : nullptr)
                return found;
            continue;
        }
        if (wanted(element))
            return element;
    }
    return nullptr;
}

template <class Wanted>
CZTBoxElement *selFirstInBox(CZTElement *element, const Wanted &wanted)
{
    CZTBox *box = selBox(element);
    CZTBoxLayoutInfo *layout = box ? box->GetBoxLayoutInfo() : nullptr;
    return layout ? selFirstOf(layout->GetElementList(), wanted) : nullptr;
}

bool selIsTextField(CZTBoxElement *element)
{
    return element->GetType() == zteField &&
           selTextType(static_cast<CZTField *>(element)->GetFieldType());
}

} // namespace

CZTGroupBox *CSelectControllerBoxes::DropBoxAt(CZentrelViewBase &view, QPoint point, CDPoint &at)
{
    at = CDPoint(point.x(), point.y());
    view.DPtoABS(at);
    CHitTestInfo hit;
    if (!view.GetTessarin() || !CControllerChart::HitTest(&view, at, hit))
        return nullptr;
    CZTElement *element = BoxOf(hit.GetHitElement());
    auto *node = element && element->GetType() == zteBox ? dynamic_cast<CZTGroupBox *>(element)
                                                          : nullptr;
    return node && node->GetRecord() && node->AsBox() ? node : nullptr;
}

CZTElement *CSelectControllerBoxes::BoxOf(CZTElement *element, CZTElement **row)
{
    if (row)
        *row = nullptr;
    CZTBox *box = selBox(element);
    if (!box)
        return nullptr;
    if (box->IsMRBInnerBox())
        if (CZTBox *head = static_cast<CZTMRBInnerBox *>(box)->GetMRBHeadBox()) {
            if (row)
                *row = box;
            return head;
        }
    return box;
}

CZTElement *CSelectControllerBoxes::RecordOfHit(CElHitTestInfo *record)
{
    auto *child = dynamic_cast<CMRBChildHitTestInfo *>(record);
    return child ? child->m_record : nullptr;
}

bool CSelectControllerBoxes::IsSelectable(CZTElement *box)
{
    CZTBox *own = selBox(box);
    return own && own->IsSelectable();
}

bool CSelectControllerBoxes::IsMultiRecord(CZTElement *box)
{
    CZTBox *own = selBox(box);
    return own && own->IsMultiRecord();
}

bool CSelectControllerBoxes::IsIntermediate(CZTElement *box)
{
    CZTBox *own = selBox(box);
    return own && own->IsIntermediate();
}

bool CSelectControllerBoxes::HasTextFieldOrLabel(CZTElement *box)
{
    return selFirstInBox(box, [](CZTBoxElement *element) {
               return element->GetType() == zteLabel || selIsTextField(element);
           }) != nullptr;
}

bool CSelectControllerBoxes::HasPictureField(CZTElement *box)
{
    return FirstPictureField(box) != nullptr;
}

CZTElement *CSelectControllerBoxes::FirstPictureField(CZTElement *box)
{
    return selFirstInBox(box, [](CZTBoxElement *element) {
        return element->GetType() == zteField &&
               static_cast<CZTField *>(element)->GetFieldType() == CZTField::ftPicture;
    });
}

CZTElement *CSelectControllerBoxes::FirstTextField(CZTElement *box)
{
    return selFirstInBox(box, selIsTextField);
}

CZTElement *CSelectControllerBoxes::FieldOrLabelAt(CZTElement *box, const CDPoint &at)
{
    CZTBox *own = selBox(box);
    return own ? own->FieldHits().GetFieldOrLabel(at, nullptr, false, nullptr) : nullptr;
}

bool CSelectControllerBoxes::GroupOf(CZTElement *box, CZTElementList &out)
{
    CZTBox *own = selBox(box);
    return own && CZTBoxNavigation(*own).GetGroupBoxList(out);
}

bool CSelectControllerBoxes::StepOfKey(int key, bool shift, EStep &step)
{
    switch (key) {
    case Qt::Key_Tab: step = shift ? EStep::Previous : EStep::Next; return true;
    case Qt::Key_Backtab: step = EStep::Previous; return true;
    case Qt::Key_Left: step = EStep::PreviousOnLevel; return true;
    case Qt::Key_Right: step = EStep::NextOnLevel; return true;
    case Qt::Key_Up: step = EStep::Parent; return true;
    case Qt::Key_Down: step = EStep::FirstChild; return true;
    default: return false;
    }
}

CZTElement *CSelectControllerBoxes::Travel(CZTElement *box, EStep step)
{
    CZTBox *own = selBox(box);
    if (!own)
        return nullptr;
    CZTBoxNavigation travel(*own);
    switch (step) {
    case EStep::Next:
        return travel.GetNextBox(true, false);
    case EStep::Previous:
        return travel.GetPrevBox(true, false);
    case EStep::PreviousOnLevel:
        return travel.GetPrevSameLevel(true);
    case EStep::NextOnLevel:
        return travel.GetNextSameLevel(true);
    case EStep::Parent: {
        CZTGroupBox *parent = own->GetParentBox(true);
        return parent ? parent->AsBox() : nullptr;
    }
    case EStep::FirstChild:
        return travel.GetFirstChild(true);
    }
    return nullptr;
}

CDRect CSelectControllerBoxes::RectOf(CZTElement *box)
{
    CZTBox *own = selBox(box);
    return own ? own->GetRect(false) : CDRect();
}

CZTElement *CSelectControllerBoxes::Find(IElementHost *chart, XObj *object)
{
    if (!chart || !object)
        return nullptr;
    return CChartFinder(*chart).Find(object, true);
}

std::unique_ptr<QMimeData> CSelectControllerBoxes::DragData(CZentrelViewBase &view,
                                                           CZTSelection *selection,
                                                           const CDPoint &anchor)
{
    CZTBoxList boxes;
    if (!selection || !selection->GetBoxList(boxes, false) || boxes.IsEmpty())
        return nullptr;
    std::unique_ptr<CScratchDocument> document =
        CScratchDocuments::FromSelection(view, selection, false, true, true, false);
    if (!document)
        return nullptr;
    CZTSrvrItem item(document.get(), true, false, true, QString(), &boxes, false);
    item.SpecInfo().SetAnchor(anchor);
    return item.FillData();
}

CZTElement *CSelectControllerBoxes::AuxLineEnd(CZTElement *line, bool first, int *edge)
{
    auto *aux = line && line->GetType() == zteAuxLine ? dynamic_cast<CZTAuxLine *>(line) : nullptr;
    CZTBox *box = aux ? aux->GetStartZTBox(first ? 1 : 0) : nullptr;
    if (box && edge)
        *edge = aux->GetStartBoxEdge(first ? 1 : 0);
    return box;
}

CSelectControllerBoxes::SDropPlace CSelectControllerBoxes::DropPlaceAt(CZTElement *box,
                                                                      const CDPoint &at)
{
    SDropPlace place;
    auto *shown = dynamic_cast<CZTBox *>(box);
    if (!shown)
        return place;
    place.action = CZTBoxDropRules(*shown).GetDropAction(at, false);
    place.hitPosition = shown->IsHitPosition();
    place.opens = shown->GetChildSubChart();
    place.clone = shown->IsClone();
    place.rect = shown->GetRect(false);
    return place;
}

XChSubChart *CSelectControllerBoxes::OpenedSubChart(CZTElement *box)
{
    auto *shown = dynamic_cast<CZTBox *>(box);
    return shown ? shown->GetChildSubChart() : nullptr;
}

CZTElement *CSelectControllerBoxes::ElementOf(CZTBox *box)
{
    return box;
}

} // namespace kvx
