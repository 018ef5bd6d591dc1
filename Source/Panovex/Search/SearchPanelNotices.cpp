// The Search panel and the running application: the active view and document, the changes of
// the model, the state each document keeps of its search, and the persons its drag records
// name.

#include "Panovex/Search/SearchPanel.h"

#include "Corvalin/Model/ClassIds.h"
#include "Panovex/App/DataSearchHolder.h"
#include "Panovex/App/SearchDataHolder.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Search/SearchDataHolders.h"
#include "Panovex/Search/SearchGrid.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtWidgets/QCheckBox>

namespace kvx {

// ---- the state of each document ----

void CSearchPanel::readEditorInto(bool saveFlags)
{
    CExpressionCtrl *editor = CurrentEditor();
    XPtr<CExpression> read;
    if (editor && editor->getExpression(read, false))
        m_expression = read;
    if (saveFlags && !m_standardMode && m_advanced) {
        m_savedMatchCase = m_advanced->matchCase()->isChecked();
        m_savedWholeWord = m_advanced->matchWholeWord()->isChecked();
    }
}

ISearchDataHolder *CSearchPanel::holderOf(XProject *project) const
{
    auto *holders = m_app && project ? m_app->Services().Find<ISearchDataHolders>() : nullptr;
    return holders ? holders->HolderOfProject(project) : nullptr;
}

void CSearchPanel::storeCurrentState()
{
    ISearchDataHolder *holder = holderOf(m_project.Get());
    if (!holder || !m_grid)
        return;
    CDataSearchHolder state;
    state.m_bAdvanced = !m_standardMode;
    state.m_bSecondMark = !m_results.empty(); // searched again when the document returns
    state.m_nSearchWhat = Scope();
    state.m_bDragCreatesCopy = m_dragCreatesCopy;
    state.m_bHighlight = m_highlight;
    state.m_bNoResultsMessage = m_noResultsMessage;
    state.m_bMatchCase = m_savedMatchCase;
    state.m_bMatchWholeWord = m_savedWholeWord;
    state.m_pExpression = m_expression;
    holder->storeSearchExpression(&state, false, false);
}

bool CSearchPanel::readStoredState(XProject *project, CDataSearchHolder &out) const
{
    ISearchDataHolder *holder = holderOf(project);
    return holder && holder->getSearchExpression(&out) && out.m_bHoldsSearch;
}

// ---- notifications ----

void CSearchPanel::OnSelectionChanged(ISelectionChange *change, CZTView *view)
{
    (void)change;
    if (view)
        m_documentActive = true;
    XProject *project = view ? view->getXProject() : nullptr;
    XProject *old = m_project.Get();
    XChart *chart = view ? view->GetXChart() : nullptr;
    if (old && project != old && isPanelCreated(old)) {
        readEditorInto(true);
        storeCurrentState();
    }
    // Another chart of the same document: the search runs again on it.
    const bool searchAgain = old && project == old && m_searched && chart != m_viewChart;
    m_view = view;
    m_viewChart = chart;
    if (project != old) {
        m_noResultsMessage = false;
        m_searched = false;
        CDataSearchHolder state;
        const bool held = readStoredState(project, state);
        bool modeChanged = false;
        if (held) {
            m_expression = state.m_pExpression;
            // Force mode applies the stored mode again even when it is the current one.
            modeChanged = m_standardMode == state.m_bAdvanced || state.m_bFirstFlag;
            m_standardMode = !state.m_bAdvanced;
            m_highlight = state.m_bHighlight;
            m_noResultsMessage = state.m_bNoResultsMessage;
            m_dragCreatesCopy = state.m_bDragCreatesCopy;
            m_savedMatchCase = state.m_bMatchCase;
            m_savedWholeWord = state.m_bMatchWholeWord;
        }
        ClearSearchResults(true);
        const bool hadEditors = m_standard && m_advanced;
        DoCheckPanelState(project);
        if (held) {
            setScope(state.m_nSearchWhat);
        } else if (isPanelCreated()) {
            m_justDefined = false;
            DoSetDefaultSettings();
        }
        showExpression(CurrentEditor(), m_expression.Get());
        if (m_advanced && held) {
            m_advanced->matchCase()->setChecked(m_savedMatchCase);
            m_advanced->matchWholeWord()->setChecked(m_savedWholeWord);
        }
        if (modeChanged || !hadEditors) {
            if (m_standard && m_advanced && !m_defineLink->isVisible()) {
                m_standard->setVisible(m_standardMode);
                m_advanced->setVisible(!m_standardMode);
            }
        }
        updateTooltips();
        Relayout();
        if (held && state.m_bSecondMark)
            DoSearchResults(false);
        return;
    }
    if (searchAgain)
        DoSearchResults(false);
}

void CSearchPanel::FollowActiveView()
{
    auto *view = m_app ? static_cast<CZTView *>(m_app->getActiveZTView()) : nullptr;
    const bool deferred = m_searchDeferred;
    m_searchDeferred = false;
    if ((view ? view->getXProject() : nullptr) != m_project.Get() || view != m_view)
        OnSelectionChanged(nullptr, view);
    else if (deferred && m_grid && m_searched)
        DoSearchResults(true);
}

void CSearchPanel::OnDocumentOpened(XProject *project)
{
    (void)project;
    m_documentActive = true;
}

void CSearchPanel::OnDocumentClosed(XProject *project)
{
    if (project && project == m_project.Get()) {
        // The document keeps its search (a chart merged or read again takes it up).
        readEditorInto(true);
        storeCurrentState();
        m_documentActive = false;
        m_view = nullptr;
        m_viewChart = nullptr;
        ClearSearchResults(true);
        tearDown();
        m_expression = nullptr;
        m_searched = false;
        m_noResultsMessage = false;
    }
    update();
}

void CSearchPanel::OnItemsChanged(XUpdator *updator)
{
    if (!updator || !m_project || updator->GetProject() != m_project.Get())
        return;
    const bool indexes = updator->GetClassFlags(ciIndex) != 0 ||
                         updator->GetClassFlags(ciIndexItem) != 0;
    const bool charts = (updator->GetClassFlags(ciChart) & (ufCreated | ufDeleted)) != 0;
    const bool fields = updator->GetClassFlags(ciFieldDef) != 0;
    if (indexes || charts) {
        if ((updator->GetClassFlags(ciChart) & ufDeleted) && m_app) {
            m_view = static_cast<CZTView *>(m_app->getActiveZTView());
            m_viewChart = m_view ? m_view->GetXChart() : nullptr;
        }
        if (isPanelCreated()) {
            const bool had = m_initialised;
            DoCheckPanelState(m_project.Get());
            if (had)
                doRecreateControls(m_project.Get());
            if (!had)
                DoSetDefaultSettings();
        } else {
            ClearSearchResults(true);
            DoCheckPanelState(m_project.Get());
        }
    }
    if (fields) {
        for (CExpressionCtrl *editor : {m_standard.data(), m_advanced.data()})
            if (editor)
                editor->ChangeData(m_project.Get());
        if (m_grid)
            doRecreateControls(m_project.Get());
    }
    const int persons = updator->GetClassFlags(ciPerson);
    const int positions = updator->GetClassFlags(ciPosition);
    const int values = updator->GetClassFlags(ciFieldVal);
    if ((persons & (ufCreated | ufDeleted)) || (positions & (0x1 | 0x2 | 0x4 | 0x8 | 0x2000)) ||
        values || persons || indexes || charts || fields) {
        if (m_grid && m_searched)
            postDelayedSearch();
    }
    postRedraw();
}

// ---- drag records ----

bool CSearchPanel::findPersonByCfInfo(const TPersonCfInfo &info, XChPerson **out)
{
    if (out)
        *out = nullptr;
    if (!m_project || info.getTimeStamp() != m_timeStamp)
        return false;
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
        for (XPtr<XObj> person; persons && persons->Next(person);) {
            auto *element = dynamic_cast<XObject *>(person.Get());
            if (element && !element->IsDeleted() && element->GetKey64() == info.getPersonUNID()) {
                if (out)
                    *out = XPtr<XChPerson>(person.Get()).Get(); // the scenario keeps it
                return true;
            }
        }
    }
    return false;
}

XChPerson *CSearchPanel::FindPersonBySearchInfo(const TSearchPersonCfInfo &info)
{
    XChPerson *person = nullptr;
    return findPersonByCfInfo(info, &person) ? person : nullptr;
}

} // namespace kvx
