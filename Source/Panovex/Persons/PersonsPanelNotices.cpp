// The Directory panel's notices: the steps of the document (a step of persons' values shown
// row by row), the selection, a document closing, the panel shown or hidden with what it
// kept, and the drag records it made.

#include "Panovex/Persons/PersonsPanel.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Panels/IDirectoryEdit.h"
#include "Panovex/Panels/IPersonEdit.h"
#include "Panovex/Panels/PanelObjects.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Persons/DirComboDlg.h"
#include "Panovex/Persons/IdxCtlNew.h"
#include "Panovex/Persons/PersonsTexts.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QDateTime>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

#include <functional>


namespace kvx {
namespace {

bool noticeIsGone(XObj *object)
{
    auto *element = dynamic_cast<XObject *>(object);
    return !element || element->IsDeleted();
}

std::int64_t noticeKeyOf(XObj *object)
{
    auto *element = dynamic_cast<XObject *>(object);
    return element ? element->GetKey64() : 0;
}

} // namespace

// ---- notifications ----

namespace {

/// Whether a column of `index` is captioned otherwise than the grid shows it (a label renamed
/// or its rename undone): the columns keep their fields, their captions are read again.
bool captionsDiffer(XChIndex *index, const CIdxCtlNew &grid)
{
    XPtr<XIterator> items;
    index->GetItems(&items);
    if (!items)
        return false;
    items->xiRestart();
    long column = 0;
    for (XPtr<XObj> each; items->Next(each); ++column) {
        const CIdxCtlNew::CColumnData *shown = grid.GetColumnData(column);
        if (!shown)
            return true;
        QString caption = PanelObjectName(each.Get());
        if (caption.isEmpty() && shown->m_definition)
            caption = PanelObjectName(shown->m_definition.Get());
        if (caption != shown->m_caption)
            return true;
    }
    return false;
}

} // namespace

void CPersonsPanel::OnItemsChanged(XUpdator *updator)
{
    (void)updator;
    if (HiddenState() == 1) {
        m_pending = pdIndexes | pdRefill; // the last change's bits, not added to
        return;
    }
    m_pending = 0;
    if (!m_project)
        return;
    if (m_grid->IsEditing())
        return; // the edit's own step; the commit reads the rows again
    if (updateChangedPersons(updator))
        return;
    // A directory made, renamed or taken away (an undo, a redo), or columns changed.
    XChIndex *current = CurrentDirectory();
    if (directoryIds() != m_shownIndexes || (current && noticeIsGone(current)))
        rebuildIndexes();
    else if (current && (columnIds(current) != m_grid->ColumnFieldIds() ||
                         captionsDiffer(current, *m_grid)))
        m_grid->setXChIndex(current);
    onDisplayModeChange();
}

bool CPersonsPanel::updateChangedPersons(XUpdator *updator)
{
    // A step that only changed values of persons (an edit, its undo) shows them again row by
    // row; any other step lists the people of the mode again. Beside the persons and their
    // values such a step marks the boxes that show them (content, looks, layout), their
    // sub-charts (fields written, laid out again) and classes it told of without a bit: none
    // of those changes who is listed. A step that marks nothing at all changed the structure
    // (the engine reports deleted boxes, and their undo, without a bit).
    if (!updator || updator->GetProject() != m_project.Get() ||
        updator->GetReportedClasses().empty())
        return false;
    constexpr int kPositionShown = 0x4 | 0x2000 | 0x4800 | 0x800000;
    constexpr int kSubChartShown = 0x40 | 0x2000;
    constexpr int kChartListing = 0x20 | 0x800; // its boxes or its sub-charts
    bool marked = false;
    for (const auto &[classId, bits] : updator->GetReportedClasses()) {
        if (bits == 0)
            continue;
        marked = true;
        if (bits & (ufCreated | ufDeleted | ufEverything))
            return false;
        const bool shownOnly = classId == ciPerson || classId == ciFieldVal ||
                               (classId == ciPosition && (bits & ~kPositionShown) == 0) ||
                               (classId == ciSubChart && (bits & ~kSubChartShown) == 0) ||
                               (classId == ciChart && (bits & kChartListing) == 0);
        if (!shownOnly)
            return false;
    }
    if (!marked)
        return false;
    std::vector<XChPerson *> persons;
    XPtr<XIterator> changed;
    if (updator->GetObjects(~0 & ~(ufCreated | ufDeleted | ufKind8), ciPerson, &changed) && changed) {
        changed->xiRestart();
        for (XPtr<XObj> each; changed->Next(each);)
            if (XPtr<XChPerson> person(each.Get()); person)
                persons.push_back(person.Get());
    }
    XPtr<XIterator> values;
    if (updator->GetObjects(~0 & ~(ufCreated | ufDeleted | ufKind8), ciFieldVal, &values) &&
        values) {
        values->xiRestart();
        for (XPtr<XObj> each; values->Next(each);) {
            auto *value = dynamic_cast<XChFieldVal *>(each.Get());
            XPtr<XChPerson> person;
            if (!value || value->GetPerson(&person) < 0 || !person)
                return false; // a box's own value: the rows may change
            persons.push_back(person.Get());
        }
    }
    for (XChPerson *person : persons)
        m_grid->updatePrsn(person);
    return true;
}

void CPersonsPanel::OnSelectionChanged(ISelectionChange *change, CZTView *view)
{
    (void)change;
    if (HiddenState() == 1) {
        m_pending = pdRefill;
        return;
    }
    m_pending = 0;
    XProject *project = view ? view->getXProject() : nullptr;
    if (project != m_project.Get()) {
        followView(view);
        return;
    }
    const int mode = m_grid->getChoice();
    if (mode == CIdxCtlNew::chDynamic || mode == CIdxCtlNew::chSelectionOnly ||
        m_grid->getActiveXChart() != activeChart())
        onDisplayModeChange();
}

void CPersonsPanel::OnDocumentClosed(XProject *project)
{
    if (project != m_project.Get())
        return;
    updateXProject(nullptr);
    m_pending = 0;
    updateLayout();
}

void CPersonsPanel::OnAfterHideShow(bool shown)
{
    if (!shown) {
        if (m_grid && m_grid->IsEditing())
            m_grid->OnDeActivateEditor(AttachedApp());
        return;
    }
    const int pending = m_pending;
    m_pending = 0;
    CZTView *view = activeView();
    if ((pending & pdProject) || (view ? view->getXProject() : nullptr) != m_project.Get())
        followView(view);
    else if (pending & pdIndexes) {
        rebuildIndexes();
        onDisplayModeChange();
    } else if (pending & pdRefill)
        onDisplayModeChange();
}

// ---- drag records ----

XChPerson *CPersonsPanel::FindPersonByCfInfo(const TPersonCfInfo &info)
{
    if (!m_project || info.getTimeStamp() != m_timeStamp)
        return nullptr;
    XPtr<XIterator> scenarios;
    if (auto *project = dynamic_cast<XChProject *>(m_project.Get()))
        project->GetScenarios(&scenarios);
    if (scenarios)
        scenarios->xiRestart();
    for (XPtr<XObj> each; scenarios && scenarios->Next(each);) {
        XPtr<XChScenario> scenario(each.Get());
        XPtr<XIterator> persons;
        if (scenario)
            scenario->GetPersons(&persons);
        if (persons)
            persons->xiRestart();
        for (XPtr<XObj> person; persons && persons->Next(person);)
            if (noticeKeyOf(person.Get()) == info.getPersonUNID() && !noticeIsGone(person.Get()))
                return XPtr<XChPerson>(person.Get()).Get(); // the scenario keeps it
    }
    return nullptr;
}

} // namespace kvx
