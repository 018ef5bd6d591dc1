// The chart view as the target of what the panels drag: persons of the directory, the search
// results and the move-person tool, staging-area entries and the Tree panel's rows.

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

CChartDropHandler::SPersonDrops &CChartDropHandler::PersonDrops()
{
    static SPersonDrops counts;
    return counts;
}

XChPerson *CChartDropHandler::DraggedPerson(const QMimeData *data) const
{
    TPersonCfInfo info;
    XChartApp *app = m_view.getXChartApp();
    auto *panel = app ? app->Services().Find<IPersonDragSource>() : nullptr;
    return panel && TPersonCfInfo::FromMimeData(data, info) ? panel->FindPersonByCfInfo(info)
                                                            : nullptr;
}

bool CChartDropHandler::TakesSearchDrag(const QMimeData *data) const
{
    return TakesBoxes() && CSearchResultDrop(m_view, m_pModel).DraggedPerson(data);
}

bool CChartDropHandler::TakesPersonDrag(const QMimeData *data) const
{
    return data && data->hasFormat(TPersonCfInfo::MimeType()) && TakesBoxes() &&
           DraggedPerson(data);
}

namespace {

/// Whether `person` lies in `chart`'s staging area.
bool inStagingArea(XChPerson *person, XChart *chart)
{
    CDataUnknown *data = person ? static_cast<XObj *>(person)->AsDataUnknown() : nullptr;
    CPerson *own = data ? data->AsPerson() : nullptr;
    return own && chart && own->IsInStagingArea(static_cast<XObj *>(chart));
}

/// A person of `chart`'s staging area leaves it for a box below `target`, with the entries
/// below it, one step "Staging Area"; false, nothing changed, without its entry.
bool placeStagingPerson(XChartApp *app, XChart *chart, XChPerson *person, XChPosition *target)
{
    auto *staging = app ? app->Services().Find<CStagingAreaView>() : nullptr;
    auto *edit = app ? app->Services().Find<IStagingAreaEdit>() : nullptr;
    if (!staging || !edit)
        return false;
    staging->doUpdateChart(chart, true);
    // The holder lives through the step, whatever the refresh after it does.
    const std::shared_ptr<SAWrap::HierarchyHolder> holder = staging->GetHierarchyHolderPtr();
    SAWrap::ItemBase *entry = holder ? holder->FindItemByPerson(person) : nullptr;
    if (!entry)
        return false;
    std::vector<SAWrap::ItemBase *> nodes{entry};
    const bool placed =
        edit->EntriesIntoChart(*holder, target, SAWrap::spSubordinate, nodes, false);
    staging->doUpdateTree();
    return placed;
}

} // namespace

CChartDropHandler::EDrop CChartDropHandler::DropPerson(const QMimeData *data, const QPoint &point)
{
    XChartApp *app = m_view.getXChartApp();
    auto *edit = app ? app->Services().Find<IDirectoryEdit>() : nullptr;
    CZTGroupBox *box = TakesBoxes() ? BoxAt(point) : nullptr;
    XChPerson *person = DraggedPerson(data);
    ++PersonDrops().drops;
    if (!edit || !box || !person)
        return EDrop::Refused;
    // A vacant box takes the person; a box that names someone gets a new subordinate box for
    // the person, one step "Paste person".
    // A person of the staging area leaves it for a new box below the box dropped on.
    XChPosition *target = box->GetRecord();
    const bool placed =
        inStagingArea(person, m_view.GetXChart())
            ? placeStagingPerson(app, m_view.GetXChart(), person, target)
        : CPersonBelowBox::Occupied(target)
            ? CPersonBelowBox(m_view, m_pModel)
                  .Place(person, target, pasteText(nmPasteText::kPastePerson))
            : edit->PlacePerson(person, target);
    if (!placed)
        return EDrop::Refused;
    ++PersonDrops().placed;
    return EDrop::Placed;
}

namespace {

/// The staging area's entries a drag names; none for an identifier it does not know.
std::vector<SAWrap::ItemBase *> draggedEntries(XChartApp *app, const QMimeData *data)
{
    std::vector<SAWrap::ItemBase *> nodes;
    auto *staging = app ? app->Services().Find<CStagingAreaView>() : nullptr;
    std::vector<std::int32_t> ids;
    if (!staging || !staging->GetHierarchyHolderPtr() || !data ||
        !CStagingAreaFormat::Read(data->data(CStagingAreaFormat::MimeType()), ids))
        return nodes;
    for (std::int32_t id : ids)
        if (SAWrap::ItemBase *node = staging->GetTreeItemByID(id))
            nodes.push_back(node);
    return nodes;
}

} // namespace

int CChartDropHandler::StagingPlacementAt(CZTGroupBox *box, const QPoint &point) const
{
    CDPoint at(point.x(), point.y());
    m_view.DPtoABS(at);
    const CSelectControllerBoxes::SDropPlace place = CSelectControllerBoxes::DropPlaceAt(box, at);
    const CDRect &r = place.rect;
    const double left = std::min(r.left, r.right), right = std::max(r.left, r.right);
    const double top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
    const double w = right - left, h = bottom - top;
    if (place.clone || w <= 0 || h <= 0 || at.y < top || at.y > top + h / 2)
        return SAWrap::spSubordinate;
    if (at.x >= left && at.x <= left + w / 4)
        return SAWrap::spCoWorker;
    if (at.x >= left + 3 * w / 4 && at.x <= right)
        return SAWrap::spCoWorkerOther;
    return SAWrap::spSubordinate;
}

bool CChartDropHandler::TakesStagingDrag(const QMimeData *data, const QPoint &point) const
{
    return TakesBoxes() && BoxAt(point) && !draggedEntries(m_view.getXChartApp(), data).empty();
}

CChartDropHandler::EDrop CChartDropHandler::DropEntries(const QMimeData *data, const QPoint &point,
                                                        Qt::KeyboardModifiers held)
{
    XChartApp *app = m_view.getXChartApp();
    auto *staging = app ? app->Services().Find<CStagingAreaView>() : nullptr;
    auto *edit = app ? app->Services().Find<IStagingAreaEdit>() : nullptr;
    CZTGroupBox *box = TakesBoxes() ? BoxAt(point) : nullptr;
    std::vector<SAWrap::ItemBase *> nodes = draggedEntries(app, data);
    if (!staging || !edit || !box || nodes.empty())
        return EDrop::Refused;
    // The holder lives through the step, whatever the refresh after it does.
    const std::shared_ptr<SAWrap::HierarchyHolder> holder = staging->GetHierarchyHolderPtr();
    const bool copy = held.testFlag(Qt::ControlModifier);
    const bool placed = edit->EntriesIntoChart(*holder, box->GetRecord(),
                                               SAWrap::EStagingPosInsert(StagingPlacementAt(box, point)),
                                               nodes, copy);
    // The entries placed are gone from the staging tree: its rows are read again at once.
    staging->doUpdateTree();
    if (!placed)
        return EDrop::Refused;
    return copy ? EDrop::Copied : EDrop::Moved;
}

CTreeView *CChartDropHandler::TreeSource(const QMimeData *data, QObject *source) const
{
    if (!data || !data->hasFormat(CTreeRowsFormat::MimeType()))
        return nullptr;
    for (QObject *at = source; at; at = at->parent())
        if (auto *tree = dynamic_cast<CTreeView *>(at))
            return tree->GetXChart() && tree->GetXChart() == m_view.GetXChart() ? tree : nullptr;
    return nullptr;
}

CChartDropHandler::EDrop CChartDropHandler::DropTreeRows(const QMimeData *data,
                                                         const QPoint &point,
                                                         Qt::KeyboardModifiers held,
                                                         QObject *source)
{
    CTreeView *tree = TreeSource(data, source);
    XChartApp *app = m_view.getXChartApp();
    auto *edit = app ? app->Services().Find<ITreePanelEdit>() : nullptr;
    CZTGroupBox *box = TakesBoxes() ? BoxAt(point) : nullptr;
    std::vector<std::int32_t> ids;
    if (!tree || !edit || !box ||
        !CTreeRowsFormat::Read(data->data(CTreeRowsFormat::MimeType()), ids))
        return EDrop::Refused;
    std::vector<XChPosition *> positions;
    for (std::int32_t id : ids)
        if (XChPosition *position = tree->GetPositionByID(id))
            positions.push_back(position);
    if (positions.empty())
        return EDrop::Refused;
    if (held.testFlag(Qt::ControlModifier))
        return edit->CopyPositions(box->GetRecord(), positions, &m_view) ? EDrop::Copied
                                                                          : EDrop::Refused;
    return edit->MovePositions(box->GetRecord(), positions) ? EDrop::Moved : EDrop::Refused;
}

bool CChartDropHandler::IsOwnPersonDrag(const QMimeData *data) const
{
    return data && !CZentrelDocBase::m_cfPersons.isEmpty() &&
           data->hasFormat(CZentrelDocBase::m_cfPersons);
}

} // namespace kvx
