#include "ZentrelClient/App/TreePanelEdit.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/ChartView/XObjList.h"
#include "Panovex/Staging/IStagingAreaEdit.h"
#include "Panovex/Staging/StagingAreaFormat.h"
#include "Panovex/Staging/StagingAreaView.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/Directories/DirectoryDlg.h"
#include "Widgora/EditCopies/XDirectory.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XObject.h"
#include "Tessarin/Boxes/ZTBoxDropRules.h"
#include "Tessarin/Services/HostNumbers.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Clipboard/ChartPaste.h"
#include "ZentrelClient/Clipboard/CutMarker.h"
#include "ZentrelClient/Clipboard/ZTSrvrItem.h"
#include "ZentrelClient/Clipboard/ScratchDocuments.h"
#include "ZentrelClient/View/SearchResultDrop.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/DeletionOrder.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTEditChart.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTValueConversion.h"
#include "ZentrelClient/Texts/PanelCallbackTexts.h"

#include <QtCore/QMimeData>
#include <algorithm>
#include <cmath>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QDialog>

#include <set>

namespace kvx {
namespace {

std::vector<XObj *> asObjects(const std::vector<XChPosition *> &positions)
{
    std::vector<XObj *> objects;
    objects.reserve(positions.size());
    for (XChPosition *position : positions)
        objects.push_back(static_cast<XObj *>(position));
    return objects;
}

XPtr<XChPosition> managerOf(XChPosition *position)
{
    XPtr<XChPosition> manager;
    if (!position || !position->GetParentPastGroup(&manager))
        manager.Release();
    return manager;
}

/// Whether `position` is `ancestor` or lies below it.
bool isWithin(XChPosition *position, XChPosition *ancestor)
{
    XPtr<XChPosition> at(position);
    while (at) {
        if (at.Get() == ancestor)
            return true;
        XPtr<XChPosition> parent;
        if (!at->GetParent(&parent))
            break;
        at = parent;
    }
    return false;
}

/// The chart whose sub-chart holds the position `object`; null for none.
XPtr<XChart> chartOfPosition(XObj *object)
{
    auto *position = dynamic_cast<XChPosition *>(object);
    XPtr<XObj> holder;
    if (!position || !position->GetSubChart(&holder) || !holder)
        return {};
    auto *subChart = dynamic_cast<CSubChart *>(holder.Get());
    CChart *chart = subChart ? subChart->OwnerChart() : nullptr;
    return XPtr<XChart>(chart ? static_cast<XChart *>(chart) : nullptr);
}

/// Whether `first` and `second` share their parent.
bool areSiblings(XChPosition *first, XChPosition *second)
{
    XPtr<XChPosition> one, other;
    return first && second && first->GetParent(&one) && second->GetParent(&other) && one &&
           one.Get() == other.Get();
}

} // namespace

CZTModel *CTreePanelEdit::ModelOf(const std::vector<XObj *> &objects)
{
    XProject *project = nullptr;
    for (XObj *object : objects) {
        auto *element = dynamic_cast<XObject *>(object);
        if (!element || element->IsDeleted() || !element->GetProject())
            return nullptr;
        if (project && element->GetProject() != project)
            return nullptr;
        project = element->GetProject();
    }
    CZTModel *model = m_models.ModelOfProject(project);
    return model && CChartEditStep::Editable(*model) ? model : nullptr;
}

bool CTreePanelEdit::IsBranchModeRoot(CZTModel &model, XChPosition *position)
{
    XPtr<XObj> holder;
    if (!position || !position->GetSubChart(&holder) || !holder)
        return false;
    CZTEditChart *chart = model.FindEditChart(dynamic_cast<XChSubChart *>(holder.Get()));
    return chart && chart->IsBranchMode() && chart->GetRootBranchPosition() == position;
}

bool CTreePanelEdit::DeletePositions(const std::vector<XChPosition *> &positions)
{
    std::vector<XObj *> objects = asObjects(positions);
    CZTModel *model = objects.empty() ? nullptr : ModelOf(objects);
    if (!model)
        return false;
    // The root of a chart shown in branch mode is what the chart stands on: it stays.
    std::vector<XObj *> kept;
    for (XChPosition *position : positions)
        if (!IsBranchModeRoot(*model, position))
            kept.push_back(static_cast<XObj *>(position));
    if (kept.empty())
        return false;
    CDeletionOrder::Sort(kept);
    nmZTUI::View::CXObjList list;
    for (XObj *object : kept)
        list.AddTail(object);
    std::vector<XPtr<XChart>> charts;
    for (XObj *object : kept)
        if (XPtr<XChart> chart = chartOfPosition(object);
            chart && std::find(charts.begin(), charts.end(), chart) == charts.end())
            charts.push_back(chart);
    CChartEditStep step(*model, nmPanelCallbackText::kEditTreeStep);
    CZTCommand remove(static_cast<XIterator *>(&list), nullptr, 1);
    remove.m_kind = ckDelete;
    step.Run(remove);
    // A chart left without a box gets one to work from, in the same step.
    if (step.Ok())
        for (const XPtr<XChart> &chart : charts)
            model->ExtendTopPosition(chart.Get());
    return step.Conclude(1);
}

bool CTreePanelEdit::ReadCellText(XChFieldVal *value, const QString &text, XVariant &stored)
{
    stored = XVariant();
    const int type = value ? value->GetType() : 0;
    const bool numeric =
        type == CZTValueConversion::ftMoney || type == CZTValueConversion::ftAmount;
    if (!numeric) {
        stored.SetText(text);
        return true;
    }
    if (text.trimmed().isEmpty())
        return true; // an empty cell clears the value
    // a sign or separators alone are no number (the loose reading takes them for 0)
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    XPtr<XChFieldDef> definition;
    CFieldDef *own = value->GetFieldDef(&definition) ? CFieldDef::Of(definition.Get()) : nullptr;
    if (type == CZTValueConversion::ftMoney) {
        // Read in the definition's money format; a percentage field's sign is "%". A sum
        // beyond the currency range is refused, never stored as the overflow marker.
        // (A definition keeps its decimals, grouping, negative form and sign; the separators
        // are the user's.)
        CMoneyStyle style(CMoneyStyle::mDecimals | CMoneyStyle::mGrouping |
                          CMoneyStyle::mNegativeFormat | CMoneyStyle::mCurrencySymbol);
        const bool styled = own && own->GetMoneyStyle(style);
        if (styled && value->GetSchema() == CFieldValueText::percentSchema) {
            style.m_currencySymbol = {u'%'};
            style.m_members |= CMoneyStyle::mCurrencySymbol;
        }
        std::int64_t money = 0;
        if (!CHostNumbers::ParseMoney(text, money, styled ? &style : nullptr) ||
            money == CHostNumbers::OverflowMarker)
            return false;
        stored.SetMoney(money);
        return true;
    }
    // Read in the definition's amount format, its digits taken ungrouped.
    CAmountStyle style(CAmountStyle::mDecimals | CAmountStyle::mGrouping |
                       CAmountStyle::mNegativeFormat);
    const bool styled = own && own->GetAmountStyle(style);
    style.m_grouping = 0;
    double amount = 0.0;
    if (!CHostNumbers::ParseAmount(text, amount, styled ? &style : nullptr) ||
        !std::isfinite(amount))
        return false;
    stored.SetDouble(amount, xvAmount);
    return true;
}

bool CTreePanelEdit::SetTreeCellValue(XObj *fieldValue, const QString &text)
{
    auto *value = dynamic_cast<XChFieldVal *>(fieldValue);
    CZTModel *model = value ? ModelOf({fieldValue}) : nullptr;
    if (!model || !CChartEditStep::Owns(*model, fieldValue))
        return false;
    XVariant stored;
    if (!ReadCellText(value, text, stored))
        return false;
    CChartEditStep step(*model, nmPanelCallbackText::kEditTreeStep);
    step.Run(CZTCommand(&stored, fieldValue, nullptr, 0));
    return step.Conclude();
}

bool CTreePanelEdit::CanPromotePositions(const std::vector<XChPosition *> &positions)
{
    if (positions.empty())
        return false;
    XChPosition *common = nullptr;
    for (XChPosition *position : positions) {
        XPtr<XChPosition> upper = managerOf(managerOf(position).Get());
        if (!upper)
            return false;
        if (common && upper.Get() != common)
            return false;
        common = upper.Get();
    }
    return true;
}

bool CTreePanelEdit::CanDemotePositions(const std::vector<XChPosition *> &positions)
{
    if (positions.empty())
        return false;
    const XPtr<XChPosition> firstManager = managerOf(positions.front());
    std::size_t counted = 0;
    for (XChPosition *position : positions) {
        const XPtr<XChPosition> manager =
            position && position->GetKind() != 5 ? managerOf(position) : XPtr<XChPosition>();
        if (manager)
            for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(manager.Get()))
                counted += child && child->GetKind() != 0 ? 1 : 0;
        if (manager && counted == 1)
            return false;
        if (positions.size() > 1 && manager.Get() != firstManager.Get())
            return false;
        if (counted == positions.size())
            return false;
    }
    return true;
}

bool CTreePanelEdit::MovePositions(XChPosition *target, const std::vector<XChPosition *> &positions)
{
    if (!target || positions.empty())
        return false;
    std::vector<XObj *> objects = asObjects(positions);
    objects.push_back(static_cast<XObj *>(target));
    CZTModel *model = ModelOf(objects);
    if (!model)
        return false;
    nmZTUI::View::CXObjList list;
    for (XChPosition *position : positions) {
        // A branch cannot go below itself.
        if (!position || isWithin(target, position))
            return false;
        list.AddTail(static_cast<XObj *>(position));
    }
    CChartEditStep step(*model, nmPanelCallbackText::kEditTreeStep);
    if (!model->MovePositions(&list, target, CZTBoxDropRules::daChild, false, false)) {
        step.Cancel();
        return false;
    }
    return step.Conclude();
}

bool CTreePanelEdit::CopyPositions(XChPosition *target,
                                   const std::vector<XChPosition *> &positions, CZTView *view)
{
    auto *shown = view ? dynamic_cast<CZentrelViewBase *>(view) : nullptr;
    if (!target || positions.empty() || !shown)
        return false;
    std::vector<XObj *> objects = asObjects(positions);
    objects.push_back(static_cast<XObj *>(target));
    CZTModel *model = ModelOf(objects);
    if (!model || model->GetProject() != shown->getXProject())
        return false;
    CXPositionList list;
    for (XChPosition *position : positions) {
        if (!position)
            return false;
        list.AddItemRef(position);
    }
    // The copies are made as a paste of the positions' own chart: a scratch copy of them,
    // pasted below the target in one step.
    std::unique_ptr<CScratchDocument> copy = CScratchDocuments::FromPositions(*shown, &list);
    XChSubChart *source = copy ? CScratchDocument::TopSubChart(copy->GetXProject()) : nullptr;
    nmZTUI::View::CXObjList made;
    return source && model->PasteBoxes(source, target, false, &made, shown);
}

bool CTreePanelEdit::MoveBeside(const std::vector<XChPosition *> &positionAndSibling, bool before)
{
    if (positionAndSibling.size() != 2)
        return false;
    XChPosition *position = positionAndSibling[0];
    XChPosition *sibling = positionAndSibling[1];
    if (position == sibling || !areSiblings(position, sibling))
        return false;
    CZTModel *model = ModelOf(asObjects(positionAndSibling));
    if (!model)
        return false;
    CChartEditStep step(*model, nmPanelCallbackText::kEditTreeStep);
    if (!model->ChangeOrder(static_cast<XObj *>(position), before,
                            static_cast<XObj *>(sibling))) {
        step.Cancel();
        return false;
    }
    return step.Conclude();
}

bool CTreePanelEdit::MovePositionUp(const std::vector<XChPosition *> &positionAndSibling)
{
    return MoveBeside(positionAndSibling, true);
}

bool CTreePanelEdit::MovePositionDown(const std::vector<XChPosition *> &positionAndSibling)
{
    return MoveBeside(positionAndSibling, false);
}

XChPosition *CTreePanelEdit::AddPosition(XChPosition *manager)
{
    CZTModel *model = manager ? ModelOf({static_cast<XObj *>(manager)}) : nullptr;
    if (!model || !manager->IsKindFrom2To4())
        return nullptr;
    XPtr<XChPosition> made;
    CChartEditStep step(*model, nmPanelCallbackText::kEditTreeStep);
    if (!model->InsertPosition(CZTModel::ikSubordinate, manager, &made, 0, false) || !made) {
        step.Cancel();
        return nullptr;
    }
    // The model keeps the new position alive; the panel gets it without a reference.
    return step.Conclude() ? made.Get() : nullptr;
}

bool CTreePanelEdit::CanAcceptChartSelection(const QMimeData *data)
{
    return CChartPaste::Offers(data);
}

bool CTreePanelEdit::OffersEntries(const QMimeData *data)
{
    return CSearchResultDrop::Offers(data) ||
           (data && data->hasFormat(CStagingAreaFormat::MimeType()));
}

bool CTreePanelEdit::DropEntries(const QMimeData *data, XChPosition *target, CZTView *view,
                                 bool copy)
{
    auto *shown = view ? dynamic_cast<CZentrelViewBase *>(view) : nullptr;
    CZTModel *model = target ? ModelOf({static_cast<XObj *>(target)}) : nullptr;
    if (!shown || !model || model->GetProject() != shown->getXProject() ||
        !CChartEditStep::Editable(*model))
        return false;
    if (CSearchResultDrop::Offers(data))
        return CSearchResultDrop(*shown, model)
                   .Drop(data, target, copy ? Qt::ControlModifier : Qt::NoModifier) !=
               CSearchResultDrop::EDrop::Refused;
    // The staging area's entries the drag names, as the staging area knows them.
    XChartApp *app = shown->getXChartApp();
    auto *staging = app ? app->Services().Find<CStagingAreaView>() : nullptr;
    auto *edit = app ? app->Services().Find<IStagingAreaEdit>() : nullptr;
    std::vector<std::int32_t> ids;
    if (!staging || !edit || !staging->GetHierarchyHolderPtr() || !data ||
        !CStagingAreaFormat::Read(data->data(CStagingAreaFormat::MimeType()), ids))
        return false;
    std::vector<SAWrap::ItemBase *> nodes;
    for (std::int32_t id : ids)
        if (SAWrap::ItemBase *node = staging->GetTreeItemByID(id))
            nodes.push_back(node);
    if (nodes.empty())
        return false;
    // The holder lives through the step, whatever the refresh after it does.
    const std::shared_ptr<SAWrap::HierarchyHolder> holder = staging->GetHierarchyHolderPtr();
    const bool placed =
        edit->EntriesIntoChart(*holder, target, SAWrap::spSubordinate, nodes, copy);
    // The entries placed are gone from the staging tree: its rows are read again at once.
    staging->doUpdateTree();
    return placed;
}

bool CTreePanelEdit::ToClipboard(const std::vector<XChPosition *> &positions, CZTView *view,
                                 bool cut)
{
    auto *shown = view ? dynamic_cast<CZentrelViewBase *>(view) : nullptr;
    CZTModel *model = positions.empty() || !shown ? nullptr : ModelOf(asObjects(positions));
    if (!model || model->GetProject() != shown->getXProject())
        return false;
    // Each position with the branch below it: what a deletion of the positions takes away, so
    // that a cut and a paste carry the whole branch.
    CXPositionList list;
    std::set<XChPosition *> listed;
    std::vector<XChPosition *> walk(positions.rbegin(), positions.rend());
    while (!walk.empty()) {
        XChPosition *position = walk.back();
        walk.pop_back();
        if (!position || !listed.insert(position).second)
            continue;
        list.AddItemRef(position);
        const std::vector<XPtr<XChPosition>> below = XChPosition::ChildrenOf(position);
        for (auto child = below.rbegin(); child != below.rend(); ++child)
            walk.push_back(child->Get());
    }
    // The positions' own chart made of them, as the chart view's copy puts it on the clipboard.
    std::unique_ptr<CScratchDocument> copy = CScratchDocuments::FromPositions(*shown, &list);
    if (!copy || !CCutMarker::Write(copy->GetXProject(), shown->getXProject(),
                                    cut ? CCutMarker::kCut : CCutMarker::kCopied))
        return false;
    CZTSrvrItem item(copy.get(), false, false, true);
    return item.CopyToClipboard();
}

bool CTreePanelEdit::CopyPositionsToClipboard(const std::vector<XChPosition *> &positions,
                                              CZTView *view)
{
    return ToClipboard(positions, view, false);
}

bool CTreePanelEdit::CutPositions(const std::vector<XChPosition *> &positions, CZTView *view)
{
    return ToClipboard(positions, view, true) && DeletePositions(positions);
}

bool CTreePanelEdit::PasteIntoChart(XChPosition *target, CZTView *view)
{
    auto *shown = view ? dynamic_cast<CZentrelViewBase *>(view) : nullptr;
    CZTModel *model = target && shown ? ModelOf({static_cast<XObj *>(target)}) : nullptr;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!model || model->GetProject() != shown->getXProject() || !clipboard)
        return false;
    const CChartPaste::EResult pasted =
        CChartPaste(shown, model).PasteChartData(clipboard->mimeData(), target, true);
    return pasted == CChartPaste::EResult::Copied || pasted == CChartPaste::EResult::Moved;
}

bool CTreePanelEdit::ModifyTreeSettings(XProject *project, QWidget *parent)
{
    auto *chartProject = dynamic_cast<XChProject *>(project);
    CZTModel *model = chartProject ? m_models.ModelOfProject(project) : nullptr;
    XPtr<XChIndex> index;
    if (!model || !CChartEditStep::Editable(*model) ||
        !chartProject->GetIndex(CIndex::treeIndexId, &index) || !index)
        return false;
    // The dialog works on a copy; the chart changes only when OK kept a change.
    XPtr<XDirectory> directory = XDirectory::Load(index.Get());
    if (!directory)
        return false;
    {
        CDirectoryDlg dialog(project, directory.Get(), CDirectoryDlg::mdTreePanel, parent,
                             QString::fromLatin1(CDirectoryDlg::s_lpszProfSection));
        if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted ||
            !directory->IsModified())
            return false;
    }
    CChartEditStep step(*model, nmPanelCallbackText::kModifyTreePanelStep);
    if (directory->Save(project) != XDirectory::ESaveResult::Written) {
        step.Cancel();
        return false;
    }
    return step.Conclude();
}

} // namespace kvx
