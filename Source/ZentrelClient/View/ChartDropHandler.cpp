#include "ZentrelClient/View/ChartDropHandler.h"

#include "Panovex/ChartView/XObjList.h"
#include "Smorvale/Model/XChPosition.h"
#include "Panovex/Transfer/DropTarget.h"
#include "Panovex/Panels/IDirectoryEdit.h"
#include "Panovex/Persons/PersonCfInfo.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "ZentrelClient/Controllers/PersonsController.h"
#include "Panovex/Staging/IStagingAreaEdit.h"
#include "Panovex/Staging/StagingAreaFormat.h"
#include "Panovex/Staging/StagingAreaView.h"
#include "Panovex/Staging/HierarchyHolder.h"
#include "Panovex/Panels/ITreePanelEdit.h"
#include "Panovex/Tree/TreeRowsFormat.h"
#include "Panovex/Tree/TreeView.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Boxes/ZTBoxDropRules.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"
#include "ZentrelClient/Clipboard/ChartPaste.h"
#include "ZentrelClient/Clipboard/BoxDragSource.h"
#include "ZentrelClient/Clipboard/DragOutline.h"
#include "ZentrelClient/Clipboard/FieldValueData.h"
#include "ZentrelClient/Clipboard/FieldValuePaste.h"
#include "ZentrelClient/Clipboard/ObjectPaste.h"
#include "ZentrelClient/Clipboard/PersonPaste.h"
#include "ZentrelClient/View/PersonBelowBox.h"
#include "Corvalin/Persons/Person.h"
#include "Smorvale/Model/XChChart.h"
#include "ZentrelClient/Clipboard/SrvItemSpecInfo.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/FieldSelection.h"
#include "ZentrelClient/Controllers/RowsDrag.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/PasteTexts.h"
#include "ZentrelClient/View/BoxDropFeedback.h"
#include "ZentrelClient/View/SearchResultDrop.h"
#include "ZentrelClient/View/TemplateDrop.h"
#include "ZentrelClient/View/ViewsDrop.h"

#include <QtCore/QMimeData>

#include <algorithm>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QDropEvent>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QWidget>

namespace kvx {

/// The drag events of the registered widget, handed to the handler.
class CChartDropHandler::CEvents final : public IDropHandler
{
public:
    explicit CEvents(CChartDropHandler &owner)
        : m_owner(owner)
    {}
    void DragEnter(QWidget &, QDragEnterEvent &event) override
    {
        m_owner.m_outline->Load(event.mimeData());
        // A person of the directory, and the rows of a multi-record box, enter wherever they
        // come in: the moves then say over which boxes they may be dropped.
        if (m_owner.TakesPersonDrag(event.mimeData()) ||
            CTemplateDrop(m_owner.m_view).Effect(event.mimeData()) != Qt::IgnoreAction ||
            (CSearchResultDrop::Offers(event.mimeData()) && m_owner.TakesSearchDrag(event.mimeData())) ||
            (event.mimeData() && event.mimeData()->hasFormat(CStagingAreaFormat::MimeType()) &&
             m_owner.TakesBoxes()) ||
            (CRowsDrag::Carries(event.mimeData()) && !CRowsDrag::Refuses(m_owner.m_view))) {
            event.setDropAction(Qt::MoveAction);
            event.accept();
            return;
        }
        Offer(event);
        // A widget that refuses the entry hears no more of the drag until it leaves and comes
        // in again: data the view takes somewhere is let in even where it cannot be dropped,
        // and the moves then say where it can.
        if (!event.isAccepted() && (m_owner.TakesSomewhere(event.mimeData()) ||
                                    m_owner.TreeSource(event.mimeData(), event.source()))) {
            event.setDropAction(Qt::IgnoreAction);
            event.accept();
        }
    }
    void DragMove(QWidget &, QDragMoveEvent &event) override { Offer(event); }
    void DragLeave(QWidget &, QDragLeaveEvent &) override
    {
        CRowsDrag::Left(m_owner.m_view);
        m_owner.m_outline->Remove();
        if (CBoxDragSource::Current())
            CBoxDropFeedback::Clear(m_owner.m_view);
    }
    void Drop(QWidget &, QDropEvent &event) override
    {
        m_owner.m_outline->Remove();
        if (m_owner.CarriesBoxes(event.mimeData()))
            CBoxDropFeedback::Clear(m_owner.m_view);
        const EDrop done = m_owner.Drop(event.mimeData(), event.position().toPoint(),
                                        event.modifiers(), event.source());
        if (done == EDrop::Refused) {
            event.ignore();
            return;
        }
        event.setDropAction(done == EDrop::Moved ? Qt::MoveAction : Qt::CopyAction);
        event.accept();
        // The window dropped into becomes the active one, its view holding the keys.
        for (QWidget *up = m_owner.m_view.parentWidget(); up; up = up->parentWidget())
            if (auto *window = qobject_cast<QMdiSubWindow *>(up)) {
                if (QMdiArea *area = window->mdiArea())
                    area->setActiveSubWindow(window);
                break;
            }
        if (!m_owner.m_view.hasFocus())
            m_owner.m_view.setFocus(Qt::OtherFocusReason);
    }

private:
    void Offer(QDragMoveEvent &event)
    {
        const Qt::DropAction effect = m_owner.Effect(
            event.mimeData(), event.position().toPoint(), event.modifiers(), event.source());
        m_owner.m_outline->Follow(event.position().toPoint(), effect != Qt::IgnoreAction);
        if (m_owner.CarriesBoxes(event.mimeData()))
            CBoxDropFeedback::Show(m_owner.m_view, event.position().toPoint(), effect,
                                   event.source());
        if (effect == Qt::IgnoreAction) {
            event.ignore();
            return;
        }
        event.setDropAction(effect);
        event.accept();
    }

    CChartDropHandler &m_owner;
};

CChartDropHandler::CChartDropHandler(CZentrelViewBase &view, CZTModel *model)
    : m_view(view)
    , m_pModel(model)
    , m_events(std::make_unique<CEvents>(*this))
    , m_outline(std::make_unique<CDragOutline>(view))
{}

CChartDropHandler::~CChartDropHandler()
{
    g_fnReleaseOleDropTarget(m_pTarget);
}

bool CChartDropHandler::Register(QWidget *widget)
{
    if (!m_pTarget)
        m_pTarget = g_fnCreateOleDropTarget();
    if (!m_pTarget)
        return false;
    m_pTarget->SetHandler(m_events.get());
    return g_fnRegisterOleDropTarget(m_pTarget, widget);
}

CZTGroupBox *CChartDropHandler::BoxAt(const QPoint &point) const
{
    if (!m_view.GetTessarin())
        return nullptr;
    CDPoint at(point.x(), point.y());
    m_view.DPtoABS(at);
    CHitTestInfo hit;
    if (!CControllerChart::HitTest(&m_view, at, hit))
        return nullptr;
    CZTElement *element = hit.GetHitElement();
    auto *box = element && element->GetType() == zteBox ? dynamic_cast<CZTGroupBox *>(element)
                                                          : nullptr;
    return box && box->GetRecord() ? box : nullptr;
}

CZentrelViewBase *CChartDropHandler::SameChartSource(QObject *source) const
{
    for (QObject *at = source; at; at = at->parent()) {
        if (auto *view = dynamic_cast<CZentrelViewBase *>(at)) {
            XProject *shown = view->getXProject();
            return shown && m_pModel && shown == m_pModel->GetProject() ? view : nullptr;
        }
    }
    return nullptr;
}

bool CChartDropHandler::Moves(Qt::KeyboardModifiers held, QObject *source) const
{
    return !held.testFlag(Qt::ControlModifier) && SameChartSource(source);
}

CZTField *CChartDropHandler::TextFieldAt(const QPoint &point) const
{
    if (!m_view.GetTessarin())
        return nullptr;
    CDPoint at(point.x(), point.y());
    m_view.DPtoABS(at);
    CHitTestInfo hit;
    if (!CControllerChart::HitTest(&m_view, at, hit) || !hit.GetHitElement() ||
        hit.GetHitElement()->GetType() != zteBox)
        return nullptr;
    auto *record = dynamic_cast<CBoxHitTestInfo *>(hit.GetElHitTestInfo());
    CZTLabel *label = record ? record->m_element : nullptr;
    auto *field = label && label->GetType() == zteField ? static_cast<CZTField *>(label) : nullptr;
    return field && CObjectPaste(&m_view, m_pModel).TakesFieldText(field) ? field : nullptr;
}

namespace {

/// The date field of a box under the client point of `view` that a dropped date may be
/// written into; none.
CZTField *dropDateFieldAt(CZentrelViewBase &view, CZTModel *model, const QPoint &point)
{
    if (!view.GetTessarin())
        return nullptr;
    CDPoint at(point.x(), point.y());
    view.DPtoABS(at);
    CHitTestInfo hit;
    if (!CControllerChart::HitTest(&view, at, hit) || !hit.GetHitElement() ||
        hit.GetHitElement()->GetType() != zteBox)
        return nullptr;
    auto *record = dynamic_cast<CBoxHitTestInfo *>(hit.GetElHitTestInfo());
    CZTLabel *label = record ? record->m_element : nullptr;
    auto *field = label && label->GetType() == zteField ? static_cast<CZTField *>(label) : nullptr;
    return field && CFieldValuePaste(&view, model).TakesDate(field) ? field : nullptr;
}

/// Whether `data` carries a date of a field.
bool dropOffersDate(const QMimeData *data)
{
    return data && data->hasFormat(CFieldValueData::DateTimeFormat());
}

} // namespace

CZTField *CChartDropHandler::PictureFieldAt(const QPoint &point) const
{
    CZTGroupBox *box = m_view.GetTessarin() ? BoxAt(point) : nullptr;
    if (!box)
        return nullptr;
    CDPoint at(point.x(), point.y());
    m_view.DPtoABS(at);
    CZTElementList fields;
    CFieldSelection::CollectBoxFields(dynamic_cast<CZTContentBox *>(box), fields, false);
    const CFieldValuePaste paste(&m_view, m_pModel);
    for (CZTElement *element : fields) {
        auto *field = static_cast<CZTField *>(element);
        if (!paste.TakesPicture(field))
            continue;
        const CDRect rect = field->GetRealPictureRect();
        if (std::min(rect.left, rect.right) <= at.x && at.x <= std::max(rect.left, rect.right) &&
            std::min(rect.top, rect.bottom) <= at.y && at.y <= std::max(rect.top, rect.bottom))
            return field;
    }
    return nullptr;
}

bool CChartDropHandler::TakesObjects(const QMimeData *data, const QPoint &point) const
{
    // Text is a free text wherever no text field takes it, over a box too; a picture over a
    // box would belong to its picture field: not taken here.
    const bool text = CObjectPaste::OffersText(data);
    return (text || CObjectPaste::OffersPicture(data)) && m_pModel && m_pModel->GetProject() &&
           !m_pModel->IsReadOnly() && m_view.GetTessarin() && (text || !BoxAt(point));
}

bool CChartDropHandler::OffersDrawingsOnly(const QMimeData *data)
{
    CSrvItemSpecInfo header;
    return CChartPaste::Offers(data) && header.ReadFromDataObject(data) && header.IsDrag() &&
           header.HasFreeObjects() && !header.HasBoxes();
}

bool CChartDropHandler::TakesDrawings() const
{
    return m_pModel && m_pModel->GetProject() && !m_pModel->IsReadOnly() && m_view.GetTessarin();
}

bool CChartDropHandler::TakesSomewhere(const QMimeData *data) const
{
    return data &&
           (CChartPaste::Offers(data) || CObjectPaste::OffersText(data) ||
            CObjectPaste::OffersPicture(data) || IsOwnPersonDrag(data)) &&
           m_pModel && m_pModel->GetProject() && !m_pModel->IsReadOnly() && m_view.GetTessarin();
}

bool CChartDropHandler::TakesBoxes() const
{
    return m_pModel && m_pModel->GetProject() && !m_pModel->IsReadOnly() &&
           m_view.GetTessarin() && !m_view.GetMasterPageMode();
}

bool CChartDropHandler::CarriesBoxes(const QMimeData *data) const
{
    // The select tool's drag of boxes; the rows tool's drag shows its own places.
    return CBoxDragSource::Current() && CChartPaste::Offers(data) && !CRowsDrag::Carries(data) &&
           !OffersDrawingsOnly(data);
}

Qt::DropAction CChartDropHandler::Effect(const QMimeData *data, const QPoint &point,
                                         Qt::KeyboardModifiers held, QObject *source) const
{
    // While the rows tool is at work only its own rows are dropped here; rows go where their
    // drag says.
    if (CRowsDrag::Refuses(m_view))
        return Qt::IgnoreAction;
    if (CRowsDrag::Carries(data))
        return CRowsDrag::Effect(m_view, m_pModel, data, point, held);
    // A template of the Templates panel applies at the cursor.
    if (CTemplateDrop templates(m_view); templates.Carries(data))
        return templates.Effect(data);
    // A view of the Views panel is applied to the whole chart.
    if (CViewsDrop(m_view).Offers(data))
        return CViewsDrop(m_view).Effect(data);
    // A person dragged by the move-person tool moves within the view it came from; dragged
    // in from another view it is pasted onto the box under the pointer.
    if (IsOwnPersonDrag(data)) {
        CPersonsController *tool = CPersonsController::DragInProgress();
        if (tool && tool->GetView() == &m_view)
            return TakesBoxes() ? Qt::MoveAction : Qt::IgnoreAction;
        return TakesBoxes() && BoxAt(point) ? Qt::CopyAction : Qt::IgnoreAction;
    }
    // Rows of the tree panel showing this chart go below the box (copies with Ctrl).
    if (data && data->hasFormat(CTreeRowsFormat::MimeType())) {
        if (!TreeSource(data, source) || !TakesBoxes() || !BoxAt(point))
            return Qt::IgnoreAction;
        return held.testFlag(Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
    }
    if (data && data->hasFormat(CStagingAreaFormat::MimeType())) {
        if (!TakesStagingDrag(data, point))
            return Qt::IgnoreAction;
        // The upper corners of a box place the entries beside it.
        if (StagingPlacementAt(BoxAt(point), point) != SAWrap::spSubordinate)
            return Qt::LinkAction;
        return held.testFlag(Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
    }
    // An unassigned person of the directory goes into a vacant box, or below an occupied one.
    if (data && data->hasFormat(TPersonCfInfo::MimeType())) {
        ++PersonDrops().offers;
        if (!TakesBoxes() || !BoxAt(point) || !DraggedPerson(data))
            return Qt::IgnoreAction;
        ++PersonDrops().taken;
        return Qt::MoveAction;
    }
    // A person of the search results: moved or added below the box.
    if (CSearchResultDrop::Offers(data)) {
        CZTGroupBox *box = TakesBoxes() ? BoxAt(point) : nullptr;
        return box ? CSearchResultDrop(m_view, m_pModel).Effect(data, box->GetRecord(), held)
                   : Qt::IgnoreAction;
    }
    // A field's date dropped onto a date field becomes its value.
    if (dropOffersDate(data) && dropDateFieldAt(m_view, m_pModel, point))
        return held.testFlag(Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
    // Text or a picture of another program becomes an object where it is dropped; text
    // dropped onto a box's text field becomes its value.
    if (!CChartPaste::Offers(data) &&
        (TakesObjects(data, point) ||
         (CObjectPaste::OffersPicture(data) && PictureFieldAt(point)) ||
         (CObjectPaste::OffersText(data) && TextFieldAt(point))))
        return held.testFlag(Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
    // Floating objects alone dragged in from another view are copied to the drop point.
    if (OffersDrawingsOnly(data))
        return TakesDrawings() ? Qt::CopyAction : Qt::IgnoreAction;
    if (!CChartPaste::Offers(data) || !TakesBoxes() || !BoxAt(point))
        return Qt::IgnoreAction;
    return Moves(held, source) ? Qt::MoveAction : Qt::CopyAction;
}

CChartDropHandler::EDrop CChartDropHandler::Drop(const QMimeData *data, const QPoint &point,
                                                 Qt::KeyboardModifiers held, QObject *source)
{
    if (CRowsDrag::Refuses(m_view))
        return EDrop::Refused;
    if (CTemplateDrop templates(m_view); templates.Carries(data))
        return templates.Drop(data, point) ? EDrop::Copied : EDrop::Refused;
    if (CRowsDrag::Carries(data)) {
        const Qt::DropAction done = CRowsDrag::Drop(m_view, m_pModel, data, point, held);
        return done == Qt::MoveAction   ? EDrop::Moved
               : done == Qt::CopyAction ? EDrop::Copied
                                        : EDrop::Refused;
    }
    if (CViewsDrop(m_view).Offers(data))
        return CViewsDrop(m_view).Drop(data) ? EDrop::Copied : EDrop::Refused;
    if (IsOwnPersonDrag(data)) {
        CPersonsController *tool = CPersonsController::DragInProgress();
        if (tool && tool->GetView() == &m_view)
            return TakesBoxes() && tool->DropPerson(point) ? EDrop::Moved : EDrop::Refused;
        // From another view: the source keeps its person whatever the paste did.
        CZTGroupBox *box = TakesBoxes() ? BoxAt(point) : nullptr;
        const CPersonPaste::EResult pasted =
            box ? CPersonPaste(&m_view, m_pModel).PasteData(data, box->GetRecord())
                : CPersonPaste::EResult::NotOffered;
        return CPersonPaste::Pasted(pasted) ? EDrop::Copied : EDrop::Refused;
    }
    if (data && data->hasFormat(TPersonCfInfo::MimeType()))
        return DropPerson(data, point);
    if (data && data->hasFormat(CTreeRowsFormat::MimeType()))
        return DropTreeRows(data, point, held, source);
    if (data && data->hasFormat(CStagingAreaFormat::MimeType()))
        return DropEntries(data, point, held);
    if (CSearchResultDrop::Offers(data)) {
        CZTGroupBox *box = TakesBoxes() ? BoxAt(point) : nullptr;
        const CSearchResultDrop::EDrop done =
            box ? CSearchResultDrop(m_view, m_pModel).Drop(data, box->GetRecord(), held)
                : CSearchResultDrop::EDrop::Refused;
        if (done == CSearchResultDrop::EDrop::Moved)
            return EDrop::Moved;
        return done == CSearchResultDrop::EDrop::Refused ? EDrop::Refused : EDrop::Copied;
    }
    // A date dropped onto a date field is its value (before the date's text).
    if (dropOffersDate(data)) {
        if (CZTField *date = dropDateFieldAt(m_view, m_pModel, point)) {
            if (!CFieldValuePaste(&m_view, m_pModel).PasteDate(data, {date}))
                return EDrop::Refused;
            return held.testFlag(Qt::ControlModifier) ? EDrop::Copied : EDrop::Moved;
        }
    }
    // A picture dropped onto a box's picture is its picture field's (before any text).
    if (!CChartPaste::Offers(data) && CObjectPaste::OffersPicture(data)) {
        if (CZTField *picture = PictureFieldAt(point)) {
            if (!CFieldValuePaste(&m_view, m_pModel).PastePicture(data, {picture}))
                return EDrop::Refused;
            return held.testFlag(Qt::ControlModifier) ? EDrop::Copied : EDrop::Moved;
        }
    }
    if (!CChartPaste::Offers(data) && CObjectPaste::OffersText(data) && BoxAt(point)) {
        // Onto a text field of the box: its value. Beside them (or where the field under the
        // point refuses it) the text becomes a free text at the pointer, below.
        CZTField *field = TextFieldAt(point);
        if (field && CObjectPaste(&m_view, m_pModel).DropTextOnField(data, field) ==
                         CObjectPaste::EResult::FieldText)
            return held.testFlag(Qt::ControlModifier) ? EDrop::Copied : EDrop::Moved;
    }
    if (!CChartPaste::Offers(data) && TakesObjects(data, point)) {
        const CObjectPaste::EResult made = CObjectPaste(&m_view, m_pModel).PasteData(data, point);
        if (made != CObjectPaste::EResult::Text && made != CObjectPaste::EResult::Picture)
            return EDrop::Refused;
        return held.testFlag(Qt::ControlModifier) ? EDrop::Copied : EDrop::Moved;
    }
    if (Effect(data, point, held, source) == Qt::IgnoreAction)
        return EDrop::Refused;
    if (OffersDrawingsOnly(data)) {
        CDPoint at(point.x(), point.y());
        m_view.DPtoABS(at);
        return CChartPaste(&m_view, m_pModel).PasteChartData(data, nullptr, false, &at) ==
                       CChartPaste::EResult::Drawings
                   ? EDrop::Copied
                   : EDrop::Refused;
    }
    CZTGroupBox *box = BoxAt(point);
    XChPosition *target = box ? box->GetRecord() : nullptr;
    if (!target)
        return EDrop::Refused;
    if (!Moves(held, source)) {
        const CChartPaste::EResult pasted =
            CChartPaste(&m_view, m_pModel).PasteChartData(data, target, false);
        return pasted == CChartPaste::EResult::Copied || pasted == CChartPaste::EResult::Moved
                   ? EDrop::Copied
                   : EDrop::Refused;
    }
    // A move: the boxes the source view has selected, none of them the box dropped on, go
    // where the point over the box says (beside it or below it).
    CZentrelViewBase *from = SameChartSource(source);
    CZTSelection *selection = from ? from->GetSelection() : nullptr;
    if (!selection)
        return EDrop::Refused;
    CDPoint at(point.x(), point.y());
    m_view.DPtoABS(at);
    const CSelectControllerBoxes::SDropPlace place = CSelectControllerBoxes::DropPlaceAt(box, at);
    const int action = place.action;
    if (action == CZTBoxDropRules::daNone)
        return EDrop::Refused;
    const auto tell = [this](std::uint32_t text) {
        zt::platform::prompter().Message(&m_view, pasteText(text), QString(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONERROR);
    };
    if (!place.hitPosition || (action == CZTBoxDropRules::daChild && place.opens)) {
        tell(nmPasteText::kCannotInsertPositions);
        return EDrop::Refused;
    }
    nmZTUI::View::CXObjList boxes;
    bool told = false;
    for (CZTElement *element : selection->GetSelectionList()) {
        auto *selected = element && element->GetType() == zteBox
                             ? dynamic_cast<CZTGroupBox *>(element)
                             : nullptr;
        if (!selected || !selected->GetRecord())
            continue;
        if (selected->GetRecord() == target) {
            // The box dropped onto itself stays; the others go.
            tell(nmPasteText::kMoveOntoItself);
            told = true;
            continue;
        }
        if (XChSubChart *own = CSelectControllerBoxes::OpenedSubChart(selected);
            own && own == m_view.GetXSubChart()) {
            tell(nmPasteText::kMoveIntoOwnSubChart);
            told = true;
            continue;
        }
        boxes.AddTail(static_cast<XObj *>(selected->GetRecord()));
    }
    if (boxes.IsEmpty()) {
        if (!told)
            tell(nmPasteText::kCannotMovePositions);
        return EDrop::Refused;
    }
    CZTTransaction step(m_pModel, pasteText(nmPasteText::kMoveBoxes), &m_view);
    if (!m_pModel->MovePositions(&boxes, target, action, false, false)) {
        step.Cancel();
        return EDrop::Refused;
    }
    return step.End() == 0 ? EDrop::Moved : EDrop::Refused;
}

} // namespace kvx
