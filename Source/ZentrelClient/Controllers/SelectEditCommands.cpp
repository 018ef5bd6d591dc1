#include "ZentrelClient/Controllers/SelectEditCommands.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/ChartView/XObjList.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Clipboard/CopyUtils.h"
#include "Sharvel/View/BoxesOnDelete.h"
#include "Sharvel/View/PersonToDeleteList.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/SelChanger.h"
#include "ZentrelClient/Clipboard/CutMarker.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Clipboard/ScratchDocuments.h"
#include "ZentrelClient/Clipboard/ZTSrvrItem.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ZTEditChart.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/ClipboardTexts.h"

#include <QtGui/QGuiApplication>

#include <memory>
#include <unordered_set>

namespace kvx {

namespace {

using CObjects = nmZTUI::View::CXObjList;

/// The selection's kinds, every bit asked.
constexpr std::uint64_t kEveryKind = ~std::uint64_t(0);
constexpr std::uint64_t kTextKinds = CZTSelection::amComment | CZTSelection::amLineLabel;

/// Whether a box that is not deleted still shows `person`.
bool selectPersonStillShown(XObj *person)
{
    CDataUnknown *data = person ? person->AsDataUnknown() : nullptr;
    CPerson *own = data ? data->AsPerson() : nullptr;
    if (!own)
        return false;
    bool shown = false;
    own->ForEachBox(
        [](CPosition &box, void *context) {
            if (!box.IsDeleted())
                *static_cast<bool *>(context) = true;
        },
        &shown);
    return shown;
}

/// The persons of `persons` that are not deleted and that no remaining box shows, each once.
void selectPersonsToDelete(const CObjects &persons, CObjects &out)
{
    std::unordered_set<XObj *> seen;
    for (XObj *person : persons.Objects()) {
        CDataUnknown *data = person ? person->AsDataUnknown() : nullptr;
        if (!data || data->IsDeleted() || !seen.insert(person).second)
            continue;
        if (!selectPersonStillShown(person))
            out.AddTail(person);
    }
}

bool selectIsFreeObject(CZTElement *element)
{
    return element && (element->GetType() == zteFreeObject || element->GetType() == zteComment ||
                       element->GetType() == zteLineLabel);
}

} // namespace

CSelectEditCommands::CSelectEditCommands(CZentrelViewBase *view, CZTModel *model)
    : m_pView(view)
    , m_pModel(model)
{}

CSelectEditCommands::CSelectEditCommands(CZTController &controller)
    : CSelectEditCommands(controller.GetView(), controller.GetModel())
{}

CZTSelection *CSelectEditCommands::Selection() const
{
    return m_pView ? m_pView->GetSelection() : nullptr;
}

CTessarin *CSelectEditCommands::Chart() const
{
    return m_pView ? m_pView->GetTessarin() : nullptr;
}

bool CSelectEditCommands::IsChartEditable() const
{
    CTessarin *chart = Chart();
    return m_pModel && !m_pModel->IsReadOnly() && chart && chart->IsValid() &&
           chart->GetXChart();
}

bool CSelectEditCommands::CanCopy() const
{
    CZTSelection *selection = Selection();
    if (!selection || selection->IsEmpty() || !selection->IsShowSelection())
        return false;
    for (CZTElement *element : selection->GetSelectionList())
        if (element && element->GetType() != zteConnectorSegment &&
            element->GetType() != zteAuxLine)
            return true;
    return false;
}

bool CSelectEditCommands::IsBoxDeletable(CZTBox *box) const
{
    auto *group = dynamic_cast<CZTGroupBox *>(box);
    if (!group || !group->GetRecord())
        return false;
    CTessarin *chart = Chart();
    if (!chart || !chart->IsBranchMode())
        return true;
    XChPosition *position = group->GetRecord();
    if (auto *row = dynamic_cast<CZTMRBInnerBox *>(box))
        if (auto *head = dynamic_cast<CZTGroupBox *>(row->GetMRBHeadBox()))
            position = head->GetRecord();
    return position != chart->GetRootBranchPosition();
}

bool CSelectEditCommands::CanDelete() const
{
    CZTSelection *selection = Selection();
    if (!IsChartEditable() || !selection || selection->IsEmpty() ||
        !selection->IsShowSelection())
        return false;
    for (CZTElement *element : selection->GetSelectionList()) {
        if (!element || element->GetType() == zteConnectorSegment)
            continue;
        auto *box = element->GetType() == zteBox ? dynamic_cast<CZTBox *>(element) : nullptr;
        if (!box || IsBoxDeletable(box))
            return true;
    }
    return false;
}

bool CSelectEditCommands::CanCut() const
{
    if (!CanCopy() || !CanDelete())
        return false;
    return (Selection()->AnalizeSelectionObjects(kEveryKind) & ~kTextKinds) != 0;
}

bool CSelectEditCommands::HoldsOnlyTexts() const
{
    CZTSelection *selection = Selection();
    if (!selection)
        return false;
    const std::uint64_t kinds = selection->AnalizeSelectionObjects(kEveryKind);
    return (kinds & kTextKinds) != 0 && (kinds & ~kTextKinds) == 0;
}

bool CSelectEditCommands::CopySelectionText()
{
    if (m_cutInProgress || !HoldsOnlyTexts())
        return false;
    CZTElement *active = Selection()->GetActiveElement();
    if (!selectIsFreeObject(active))
        return false;
    CDrawing *drawing = CDrawing::Of(active->GetXObj());
    CTessarin *chart = Chart();
    XChSubChart *subChart = chart ? chart->GetXSubChart() : nullptr;
    XVariant value;
    if (drawing && subChart && drawing->GetRichText(value, static_cast<XObj *>(subChart)) &&
        value.GetKind() == xvText) {
        QString text = value.GetText();
        CopyUtils::ConvertFromRTF(text);
        if (!text.isEmpty())
            CopyUtils::CopyTextToClipboard(text, false);
    }
    return true;
}

CSelectEditCommands::ECopyResult CSelectEditCommands::Copy(bool forCut)
{
    CZTSelection *selection = Selection();
    if (!CanCopy() || !m_pView || !selection || selection->IsEmpty())
        return ECopyResult::Nothing;
    if (CopySelectionText())
        return ECopyResult::Text;
    const std::uint64_t kinds = selection->AnalizeSelectionObjects(kEveryKind);
    bool positions = (kinds & CZTSelection::amBox) != 0;
    bool drawings = (kinds & ~(CZTSelection::amBox | CZTSelection::amOther)) != 0;
    std::unique_ptr<CScratchDocument> document =
        CScratchDocuments::FromSelection(*m_pView, selection, drawings, true, true, false);
    CZTEditChart *copied = document ? document->EditChart() : nullptr;
    CTessarin *chart = Chart();
    if (!copied || !chart ||
        !CCutMarker::Write(document->GetXProject(), chart->GetXProject(),
                           forCut ? CCutMarker::kCut : CCutMarker::kCopied)) {
        zt::platform::prompter().Message(m_pView, clientString(nmClipboardText::kCopyFailed),
                                         QString(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONWARNING);
        return ECopyResult::Failed;
    }
    CZTBoxList boxes;
    copied->GetBoxList(&boxes, 0);
    if (boxes.IsEmpty())
        positions = false;
    if (copied->Items().GetFreeObjList().IsEmpty() && copied->GetFreeMPObjList().IsEmpty())
        drawings = false;
    if (!positions && !drawings)
        return ECopyResult::Nothing;
    CZTSrvrItem item(document.get(), false, drawings, positions);
    if (!item.CopyToClipboard()) {
        zt::platform::prompter().Message(m_pView, clientString(nmClipboardText::kCopyFailed),
                                         QString(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONWARNING);
        return ECopyResult::Failed;
    }
    return ECopyResult::Chart;
}

bool CSelectEditCommands::Cut()
{
    if (!CanCut())
        return false;
    m_cutInProgress = true;
    const ECopyResult copied = Copy(true);
    bool deleted = false;
    if (copied == ECopyResult::Chart)
        deleted = Delete(false, Qt::NoModifier);
    m_cutInProgress = false;
    return deleted;
}

bool CSelectEditCommands::Delete(bool fromKeyboard)
{
    return Delete(fromKeyboard, QGuiApplication::keyboardModifiers());
}

bool CSelectEditCommands::Delete(bool fromKeyboard, Qt::KeyboardModifiers held)
{
    CZTSelection *selection = Selection();
    CTessarin *chart = Chart();
    if (!CanDelete() || !m_pModel || !chart || !chart->GetXSubChart() ||
        !selection->GetActiveElement())
        return false;
    CObjects boxes, linkedSubCharts, others, persons;
    CPersonToDeleteList personList(persons);
    CVisitedPositions visited;
    const SBoxesOnDelete lists{boxes, linkedSubCharts, personList, others, visited};
    for (CZTElement *element : selection->GetSelectionList()) {
        if (!element || element->GetType() == zteConnectorSegment)
            continue;
        if (m_cutInProgress && element->GetType() == zteComment)
            continue; // a cut leaves the comments where they are
        if (element->GetType() == zteBox) {
            auto *box = dynamic_cast<CZTBox *>(element);
            if (box && IsBoxDeletable(box))
                AddBoxesOnDelete(selection, dynamic_cast<CZTGroupBox *>(box)->GetRecord(),
                                 lists, false, false);
            continue;
        }
        if (XObj *object = element->GetXObj())
            others.AddTail(object);
    }
    if (boxes.IsEmpty() && others.IsEmpty())
        return false;
    const bool withPersons = fromKeyboard && held.testFlag(Qt::ControlModifier);
    CZTSelChanger changes(m_pView, false);
    m_pView->ClearSelection(false, false, false);
    CZTTransaction step(m_pModel, chartStepName(nmChartStep::kDeleteObjects), m_pView);
    bool ok = true;
    if (!others.IsEmpty())
        ok = m_pModel->DeleteObjects(&others, chart, this);
    if (ok && !boxes.IsEmpty())
        ok = m_pModel->DeleteObjects(&boxes, chart, this);
    // With persons: the persons the deleted boxes showed leave the chart's data as well,
    // unless a box that stays shows them.
    CObjects unshown;
    if (ok && withPersons)
        selectPersonsToDelete(persons, unshown);
    if (ok && !unshown.IsEmpty())
        ok = m_pModel->DeleteObjects(&unshown, nullptr, this);
    // A chart left without a box gets one to work from, in the same step.
    if (ok && !boxes.IsEmpty())
        m_pView->ExtendTopPosition();
    if (!ok) {
        step.Cancel();
        return false;
    }
    return step.End() == 0;
}

} // namespace kvx
