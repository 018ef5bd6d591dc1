#include "Panovex/Search/SearchPanel.h"

#include "Panovex/App/ChartFileCheck.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Links/CommandLink.h"
#include "Panovex/Panels/ISearchPanelEdit.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Search/DragInfoDlg.h"
#include "Panovex/Search/SearchDefinition.h"
#include "Panovex/Search/SearchGrid.h"
#include "Panovex/Search/SearchTexts.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtGui/QCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace kvx {
namespace {

namespace st = nmSearchText;

} // namespace

CSearchPanel::CSearchPanel(XChartApp *app, QWidget *parent)
    : QWidget(parent)
    , m_app(app)
    , m_timeStamp(TPersonCfInfo::NewPanelStamp())
{
    setObjectName(QStringLiteral("SearchPanel"));
    // The toolbar's and the menu's commands reach the panel through its own actions.
    CWindowCommands::Attach(this, [this](std::uint32_t command) {
        RunCommand(command);
        return true;
    });
    s_fnGetSearchClipboardFmt(); // the format is registered with the panel
    buildControls();
    if (app) {
        Attach(app, false);
        app->Services().Register<ISearchDragSource>(this);
        m_dragCreatesCopy = !isReadOnlyApp();
        OnSelectionChanged(nullptr, static_cast<CZTView *>(app->getActiveZTView()));
    }
    MakeCreateSearchPanelView(!isPanelCreated());
    // Another document or chart taken up (a click into its view) is followed once the
    // application has made its view the active one.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        for (QWidget *at = now; at; at = at->parentWidget())
            if (dynamic_cast<CZTView *>(at)) {
                QMetaObject::invokeMethod(this, [this] { FollowActiveView(); },
                                          Qt::QueuedConnection);
                return;
            }
    });
}

CSearchPanel::~CSearchPanel()
{
    if (XChartApp *app = AttachedApp())
        app->Services().Unregister<ISearchDragSource>(this);
    Detach();
    ClearSearchResults(false);
}

void CSearchPanel::buildControls()
{
    m_searchButton = new QPushButton(searchString(st::kSearchButton), this);
    m_searchButton->setObjectName(QStringLiteral("SearchButton"));
    QObject::connect(m_searchButton, &QPushButton::clicked, this,
                     [this] { OnBnClickedBtnSearch(); });
    m_searchWhatLabel = new QLabel(searchString(st::kSearchWhat), this);
    m_searchWhat = new QComboBox(this);
    m_searchWhat->setObjectName(QStringLiteral("SearchWhat"));
    m_searchWhatLabel->setBuddy(m_searchWhat);
    const auto makeLink = [this](const char *name, std::function<void()> run) {
        auto *link = new CCommandLink(this, std::move(run));
        link->setObjectName(QString::fromLatin1(name));
        link->Init();
        link->hide();
        return link;
    };
    // The define and drag-and-drop links act once the click is over, as a posted message.
    m_defineLink = makeLink("SearchDefineLink", [this] {
        QMetaObject::invokeMethod(this, [this] { OnDefineSearchPanel(false); },
                                  Qt::QueuedConnection);
    });
    m_modeLink = makeLink("SearchModeLink", [this] { OnChangeSearchType(); });
    m_dragLink = makeLink("SearchDragDropLink", [this] {
        QMetaObject::invokeMethod(this, [this] { ShowDragInfo(); }, Qt::QueuedConnection);
    });
    m_subchartsLink = makeLink("SearchSubchartsLink", [this] { doShowSubchartPanel(); });
    m_dragLink->setText(searchString(st::kDragDropLink));
    m_subchartsLink->setText(searchString(st::kSubchartsLink));
    m_searchButton->installEventFilter(this);
    m_searchWhat->installEventFilter(this);
    fillScopes();
    updateTooltips();
    for (QWidget *control : {static_cast<QWidget *>(m_searchButton),
                             static_cast<QWidget *>(m_searchWhatLabel),
                             static_cast<QWidget *>(m_searchWhat)})
        control->hide();
}

void CSearchPanel::fillScopes()
{
    const std::pair<std::uint32_t, int> scopes[] = {
        {st::kEntireChart, scEntireChart},
        {st::kActiveSubchart, scActiveSubchart},
        {st::kOrphansWithManager, scOrphansWithManager},
        {st::kOrphansWithoutManager, scOrphansWithoutManager},
        {st::kAllOrphans, scAllOrphans},
        {st::kAllRecords, scAllRecords},
    };
    m_searchWhat->clear();
    for (const auto &[text, code] : scopes)
        m_searchWhat->addItem(searchString(text), code);
    m_searchWhat->view()->setMinimumWidth(
        m_searchWhat->fontMetrics().horizontalAdvance(searchString(st::kOrphansWithoutManager)) +
        24);
}

void CSearchPanel::setScope(int code)
{
    const int at = m_searchWhat->findData(code);
    m_searchWhat->setCurrentIndex(at >= 0 ? at : 0);
}

int CSearchPanel::Scope() const
{
    return m_searchWhat->currentIndex() >= 0 ? m_searchWhat->currentData().toInt()
                                             : int(scEntireChart);
}

bool CSearchPanel::isReadOnlyApp() const
{
    // Kinds 2 and 3 read charts only; the main program answers its kind through its backing,
    // which names 2 until it says otherwise, so a host that offers the editing of search
    // definitions counts as the full application.
    const int kind = m_app ? GetHostKind(m_app) : 2;
    return (kind == 2 || kind == 3) && !searchEdit();
}

bool CSearchPanel::isPanelCreated(XProject *project) const
{
    return nmSearchDefinition::HasDefinition(project ? project : m_project.Get());
}

CZTView *CSearchPanel::getZTView() const
{
    // The view reported last, while it is still the application's active one.
    auto *active = m_app ? static_cast<CZTView *>(m_app->getActiveZTView()) : nullptr;
    return active && active == m_view ? m_view : active;
}

bool CSearchPanel::needHiglight()
{
    if (CZTView *view = getZTView(); view && view->GetMasterPageMode())
        m_highlight = false;
    return m_highlight;
}

ISearchPanelEdit *CSearchPanel::searchEdit() const
{
    return m_app ? m_app->Services().Find<ISearchPanelEdit>() : nullptr;
}

// ---- state, editors, grid ----

void CSearchPanel::DoCheckPanelState(XProject *project)
{
    const bool otherProject = project != m_project.Get();
    if (isPanelCreated(project)) {
        m_project = project;
        if (!m_grid) {
            m_grid = new CSearchGrid(*this, this);
            m_grid->InitializeDropTarget();
            m_grid->show();
        }
        if (!m_standard || !m_advanced)
            makeEditors();
        else if (otherProject)
            showExpression(CurrentEditor(), m_expression.Get());
        if (otherProject || !m_initialised)
            doRecreateControls(project);
        if (!m_initialised) {
            m_initialised = true;
            DoChangeMode();
        }
    } else {
        destroyEditors();
        delete m_grid;
        m_grid = nullptr;
        m_initialised = false;
        ClearSearchResults(false);
        m_project = project;
    }
    MakeCreateSearchPanelView(!isPanelCreated());
}

void CSearchPanel::makeEditors()
{
    destroyEditors();
    CZTView *view = getZTView();
    IConstantEdit *constants = view ? view->getCnstHelper() : nullptr;
    // Both offer the chart's smart fields.
    const std::uint8_t flags = CExpressionCtrl::flagSmartFields;
    m_advanced = new CExpressionCtrl(m_project.Get(), emList, nullptr, flags, constants, this);
    m_advanced->setObjectName(QStringLiteral("SearchAdvancedCriteria"));
    m_standard = new CExpressionCtrl(m_project.Get(), emSingle, nullptr, flags, constants, this);
    m_standard->setObjectName(QStringLiteral("SearchStandardCriteria"));
    for (CExpressionCtrl *editor : {m_advanced.data(), m_standard.data()}) {
        editor->setSearchPanel(this);
        editor->setCallContextMenu(true);
        editor->setNoNeedScroll();
        editor->setDynamicallyCreate(true);
        editor->hide();
    }
    CurrentEditor()->setExpression(m_expression.Get(), true);
    CurrentEditor()->show();
}

void CSearchPanel::syncEditor(CExpressionCtrl *editor)
{
    // An editor takes up another project when it is next used: its fields and suggestions
    // are read once, not for both editors at every change of the active document.
    if (editor && editor->getXProject() != m_project.Get())
        editor->ChangeData(m_project.Get());
}

void CSearchPanel::showExpression(CExpressionCtrl *editor, CExpression *criterion)
{
    if (!editor)
        return;
    syncEditor(editor);
    XPtr<CExpression> shown;
    if (criterion && editor->getExpression(shown, false) && shown.Get() == criterion)
        return; // shown already
    editor->setExpression(criterion, true);
}

CExpressionCtrl *CSearchPanel::StandardEditor() const
{
    return m_standard.data();
}

CExpressionCtrl *CSearchPanel::AdvancedEditor() const
{
    return m_advanced.data();
}

CExpressionCtrl *CSearchPanel::CurrentEditor() const
{
    return m_standardMode ? m_standard.data() : m_advanced.data();
}

void CSearchPanel::destroyEditors()
{
    delete m_standard.data();
    delete m_advanced.data();
    m_standard.clear();
    m_advanced.clear();
}

void CSearchPanel::MakeCreateSearchPanelView(bool noDefinition)
{
    const bool readOnly = isReadOnlyApp();
    const bool hasProject = m_project.Get() != nullptr;
    for (QWidget *control :
         {static_cast<QWidget *>(m_searchButton), static_cast<QWidget *>(m_searchWhatLabel),
          static_cast<QWidget *>(m_searchWhat), static_cast<QWidget *>(m_modeLink)})
        control->setVisible(!noDefinition && hasProject);
    m_dragLink->setVisible(!noDefinition && hasProject && !readOnly);
    m_subchartsLink->setVisible(!noDefinition && hasProject && !readOnly);
    m_defineLink->setText(searchString(readOnly ? st::kNoSearchDefined : st::kDefineLink));
    m_defineLink->setEnabled(!readOnly);
    m_defineLink->setVisible(noDefinition && hasProject);
    if (m_grid)
        m_grid->setVisible(!noDefinition);
    Relayout();
}

void CSearchPanel::DoSetDefaultSettings()
{
    m_dragCreatesCopy = !isReadOnlyApp();
    m_highlight = !m_justDefined;
    fillScopes();
    m_searchWhat->setCurrentIndex(m_justDefined ? 3 : 5);
    m_expression = nullptr;
    for (CExpressionCtrl *editor : {m_standard.data(), m_advanced.data()})
        if (editor) {
            editor->setExpression(nullptr, true);
            editor->DisableAllControls(true);
            editor->EnableFirstRow();
        }
}

void CSearchPanel::tearDown()
{
    if (m_documentActive)
        return;
    m_project = nullptr;
    for (QWidget *control :
         {static_cast<QWidget *>(m_searchButton), static_cast<QWidget *>(m_searchWhatLabel),
          static_cast<QWidget *>(m_searchWhat), static_cast<QWidget *>(m_modeLink),
          static_cast<QWidget *>(m_dragLink), static_cast<QWidget *>(m_subchartsLink),
          static_cast<QWidget *>(m_defineLink)})
        control->hide();
    destroyEditors();
    delete m_grid;
    m_grid = nullptr;
    m_initialised = false;
}

// ---- modes ----

void CSearchPanel::OnChangeSearchType()
{
    m_standardMode = !m_standardMode;
    updateTooltips();
    DoChangeMode();
    Relayout();
    if (m_modeLink->isVisible())
        QCursor::setPos(m_modeLink->mapToGlobal(m_modeLink->rect().center()));
}

void CSearchPanel::DoChangeMode()
{
    if (!isPanelCreated())
        return;
    if (m_standard && m_advanced) {
        XPtr<CExpression> criterion;
        if (m_standardMode) {
            syncEditor(m_advanced);
            m_advanced->getExpression(criterion, false);
            m_savedMatchCase = m_advanced->matchCase()->isChecked();
            m_savedWholeWord = m_advanced->matchWholeWord()->isChecked();
            m_advanced->matchCase()->setChecked(false);
            m_advanced->matchWholeWord()->setChecked(false);
            // The standard editor matches without the two options.
            XPtr<CExpression> plain;
            if (criterion) {
                expression::CountOptions options = criterion->GetCountOptions();
                options.caseSensitive = false;
                options.wholeWord = false;
                plain = new CExpression(criterion->Root(), &options);
            }
            syncEditor(m_standard);
            m_standard->setExpression(plain.Get(), true);
        } else {
            syncEditor(m_standard);
            m_standard->getExpression(criterion, false);
            XPtr<CExpression> flagged;
            if (criterion) {
                expression::CountOptions options = criterion->GetCountOptions();
                options.caseSensitive = m_savedMatchCase;
                options.wholeWord = m_savedWholeWord;
                flagged = new CExpression(criterion->Root(), &options);
            }
            syncEditor(m_advanced);
            m_advanced->setExpression(flagged.Get(), true);
            m_advanced->matchCase()->setChecked(m_savedMatchCase);
            m_advanced->matchWholeWord()->setChecked(m_savedWholeWord);
        }
        if (!m_defineLink->isVisible()) {
            m_standard->setVisible(m_standardMode);
            m_advanced->setVisible(!m_standardMode);
        }
    }
    m_modeLink->setText(searchString(m_standardMode ? st::kAdvanced : st::kBasic));
    Relayout();
    update();
}

void CSearchPanel::updateTooltips()
{
    m_modeLink->setText(searchString(m_standardMode ? st::kAdvanced : st::kBasic));
    m_modeLink->setToolTip(searchString(m_standardMode ? st::kAdvancedTip : st::kStandardTip));
    m_subchartsLink->setToolTip(
        searchString(m_subchartsShown ? st::kHideSubchartsTip : st::kShowSubchartsTip));
    m_dragLink->setToolTip(searchString(st::kDragDropTip));
}

void CSearchPanel::doShowSubchartPanel()
{
    // The main window docks the Sub-charts palette below this one (or hides it again).
    if (m_showSubcharts)
        m_showSubcharts(!m_subchartsShown);
    m_subchartsShown = !m_subchartsShown;
    updateTooltips();
}

void CSearchPanel::ShowDragInfo()
{
    const QRect at(m_dragLink->mapToGlobal(QPoint(0, 0)), m_dragLink->size());
    auto *dialog = new CDragInfoDlg(at, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

// ---- defining ----

bool CSearchPanel::OnDefineSearchPanel(bool postDefine)
{
    ISearchPanelEdit *edit = searchEdit();
    if (!edit || !m_project || isReadOnlyApp())
        return false;
    const bool existed = isPanelCreated();
    XPtr<XChIndex> index;
    nmSearchDefinition::GetSearchIndex(m_project.Get(), &index, true);
    // Without a definition the main program makes the default one; with one, the user's.
    if (!index || !edit->EditSearchIndex(m_project.Get(), index.Get(), postDefine || !existed)) {
        setFocus();
        if (m_defineLink->isVisible())
            QCursor::setPos(m_defineLink->mapToGlobal(QPoint(m_defineLink->width() / 2, 0)));
        return false;
    }
    m_justDefined = postDefine;
    DoCheckPanelState(m_project.Get());
    if (postDefine || !existed)
        DoSetDefaultSettings();
    DoChangeMode();
    if (postDefine)
        DoSearchResults(true);
    return true;
}

bool CSearchPanel::OnModifySearchPanel()
{
    ISearchPanelEdit *edit = searchEdit();
    XPtr<XChIndex> index;
    if (!edit || !m_project || isReadOnlyApp() ||
        !nmSearchDefinition::GetSearchIndex(m_project.Get(), &index, true) ||
        !edit->EditSearchIndex(m_project.Get(), index.Get(), false)) {
        setFocus();
        return false;
    }
    const bool hadRows = !m_results.empty();
    DoCheckPanelState(m_project.Get());
    doRecreateControls(m_project.Get());
    if (hadRows)
        DoSearchResults(false);
    Relayout();
    return true;
}

// ---- commands ----

bool CSearchPanel::CanRunCommand(std::uint32_t command) const
{
    const bool rows = m_grid && !m_results.empty();
    switch (command) {
    case CSearchGrid::kPrint:
    case CSearchGrid::kPrintPreview:
        return rows && !m_noPrint;
    case CSearchGrid::kSendToSpreadsheet:
        return rows && !m_noSpreadsheet;
    case CSearchGrid::kCopy:
        return rows && isPanelCreated();
    case CSearchGrid::kModify:
        return m_grid && !isReadOnlyApp();
    default:
        return false;
    }
}

bool CSearchPanel::RunCommand(std::uint32_t command)
{
    if (!CanRunCommand(command))
        return false;
    switch (command) {
    case CSearchGrid::kPrint:
        return m_grid->PrintGrid(this, false);
    case CSearchGrid::kPrintPreview:
        return m_grid->PrintGrid(this, true);
    case CSearchGrid::kCopy:
        return copyForXL();
    case CSearchGrid::kSendToSpreadsheet:
        return SendToSpreadsheet();
    case CSearchGrid::kModify:
        return OnModifySearchPanel();
    default:
        return false;
    }
}

bool CSearchPanel::copyForXL()
{
    return m_grid && m_grid->Copy(true, 0, 0, false);
}

QMenu *CSearchPanel::OnRButtonDown(const QPoint &globalPos)
{
    return m_grid ? m_grid->TrackContextMenu(globalPos) : nullptr;
}

bool CSearchPanel::ShowResultMenu(const QPoint &globalPos)
{
    return OnRButtonDown(globalPos) != nullptr;
}

QWidget *CSearchPanel::SearchButton() const
{
    return m_searchButton;
}

QWidget *CSearchPanel::SearchWhatBox() const
{
    return m_searchWhat;
}

} // namespace kvx
