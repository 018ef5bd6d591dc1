#include "ZentrelClient/App/StagingAreaEdit.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Persons/Person.h"
#include "Panovex/Staging/HierarchyHolder.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XObject.h"
#include "Platform/Prompter/Prompter.h"
#include "Widgora/Directories/DirectoryDlg.h"
#include "Widgora/EditCopies/XDirectory.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/App/TreePanelEdit.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/PanelCallbackTexts.h"
#include "ZentrelClient/Texts/StagingAreaTexts.h"

#include <QtCore/QMimeData>
#include <QtWidgets/QDialog>

namespace kvx {
namespace {

XProject *projectOf(XObj *object)
{
    auto *element = object ? dynamic_cast<XObject *>(object) : nullptr;
    return element && !element->IsDeleted() ? element->GetProject() : nullptr;
}

} // namespace

CZTModel *CStagingAreaEdit::modelOf(SAWrap::HierarchyHolder &holder)
{
    CZTModel *model = m_models.ModelOfProject(projectOf(static_cast<XObj *>(holder.Hierarchy())));
    return model && CChartEditStep::Editable(*model) ? model : nullptr;
}

template <class Change> bool CStagingAreaEdit::inStep(CZTModel *model, Change change)
{
    if (!model)
        return false;
    CChartEditStep step(*model, nmStagingAreaText::stagingAreaStepId());
    if (!change()) {
        step.Cancel();
        return false;
    }
    return step.Conclude();
}

bool CStagingAreaEdit::IsChartSelection(const QMimeData *data)
{
    return data && !CZentrelDocBase::m_cfSel.isEmpty() && data->hasFormat(CZentrelDocBase::m_cfSel);
}

bool CStagingAreaEdit::BoxesIntoStaging(SAWrap::HierarchyHolder &holder, SAWrap::ItemBase *target,
                                        std::vector<XChPosition *> &boxes, bool insert)
{
    if (boxes.empty())
        return false;
    return inStep(modelOf(holder), [&] {
        return insert ? holder.InsertPositionsToItems(target, boxes)
                      : holder.MovePositionsToItems(target, boxes);
    });
}

bool CStagingAreaEdit::EntriesInsideStaging(SAWrap::HierarchyHolder &holder,
                                            SAWrap::ItemBase *target,
                                            std::vector<SAWrap::ItemBase *> &nodes, bool insert)
{
    if (nodes.empty())
        return false;
    return inStep(modelOf(holder), [&] {
        return insert ? holder.InsertItems(target, nodes) : holder.MoveItems(target, nodes);
    });
}

bool CStagingAreaEdit::PeopleIntoStaging(SAWrap::HierarchyHolder &holder, SAWrap::ItemBase *target,
                                         std::vector<XPtr<XChPerson>> &people, bool insert)
{
    if (people.empty())
        return false;
    return inStep(modelOf(holder), [&] {
        return insert ? holder.InsertPersonsToItems(target, people)
                      : holder.MovePersonsToItems(target, people);
    });
}

bool CStagingAreaEdit::AddEntry(SAWrap::HierarchyHolder &holder, SAWrap::ItemBase *parent)
{
    return inStep(modelOf(holder), [&] { return holder.AddNewItem(parent) != nullptr; });
}

bool CStagingAreaEdit::DeleteEntries(SAWrap::HierarchyHolder &holder,
                                     std::vector<SAWrap::ItemBase *> &nodes)
{
    if (nodes.empty())
        return false;
    return inStep(modelOf(holder), [&] { return holder.DeleteItems(nodes); });
}

bool CStagingAreaEdit::GiveEntryPerson(SAWrap::HierarchyHolder &holder, SAWrap::ItemBase *node)
{
    return inStep(modelOf(holder), [&] { return holder.AddNewPerson(node); });
}

bool CStagingAreaEdit::EntriesIntoChart(SAWrap::HierarchyHolder &holder, XChPosition *target,
                                        SAWrap::EStagingPosInsert placement,
                                        std::vector<SAWrap::ItemBase *> &nodes, bool copy)
{
    CZTModel *model = modelOf(holder);
    if (!target || nodes.empty() || !model || !CChartEditStep::Owns(*model, static_cast<XObj *>(target)))
        return false;
    return inStep(model, [&] {
        return copy ? holder.CopyItemsToHierarchy(target, placement, nodes)
                    : holder.MoveItemsToHierarchy(target, placement, nodes);
    });
}

bool CStagingAreaEdit::SetEntryValue(XChPerson *person, long fieldDefId, const QString &text)
{
    CDataUnknown *data = person ? static_cast<XObj *>(person)->AsDataUnknown() : nullptr;
    CPerson *own = data ? data->AsPerson() : nullptr;
    XPtr<XObj> value;
    CZTModel *model = m_models.ModelOfProject(projectOf(static_cast<XObj *>(person)));
    if (!own || !model || !CChartEditStep::Editable(*model) ||
        !own->GetFieldValue(int(fieldDefId), &value) || !value)
        return false;
    // The text is read as the tree panel's cells read it; one that does not read stores nothing.
    XVariant stored;
    if (!CTreePanelEdit::ReadCellText(dynamic_cast<XChFieldVal *>(value.Get()), text, stored))
        return false;
    CChartEditStep step(*model, nmStagingAreaText::stagingAreaStepId());
    if (!model->ChangePerson(person, int(fieldDefId), stored)) {
        step.Cancel();
        return false;
    }
    return step.Conclude();
}

bool CStagingAreaEdit::ModifySettings(XProject *project, XChIndex *index, QWidget *parent)
{
    CZTModel *model = m_models.ModelOfProject(project);
    if (!index || !model || !CChartEditStep::Editable(*model) ||
        projectOf(static_cast<XObj *>(index)) != project)
        return false;
    // The dialog works on a copy; the chart changes only when OK kept a change.
    XPtr<XDirectory> directory = XDirectory::Load(index);
    if (!directory)
        return false;
    {
        CDirectoryDlg dialog(project, directory.Get(), parent,
                             QString::fromLatin1(CDirectoryDlg::s_lpszProfSection));
        if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted ||
            !directory->IsModified())
            return false;
    }
    CChartEditStep step(*model, nmPanelCallbackText::kModifyStagingPanelStep);
    if (directory->Save(project) != XDirectory::ESaveResult::Written) {
        step.Cancel();
        return false;
    }
    return step.Conclude();
}

} // namespace kvx
