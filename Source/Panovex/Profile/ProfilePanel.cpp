#include "Panovex/Profile/ProfilePanel.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Links/CommandLink.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Panels/IProfileEdit.h"
#include "Platform/Prompter/Prompter.h"
#include "Panovex/Panels/PanelObjects.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Profile/CompositeProfileCtl.h"
#include "Panovex/Profile/HtmlProfileCtl.h"
#include "Panovex/Profile/ProfileCtl.h"
#include "Panovex/Profile/ProfileSwitchGuard.h"
#include "Panovex/Profile/ProfileTexts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxNavigation.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "TessarinEdit/View/ZTView.h"

#include <algorithm>
#include <QtGui/QKeyEvent>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <utility>

namespace kvx {
namespace {

/// The kind of a profile made of other profiles, which the grid does not show.
constexpr int kCompositeKind = 3;
/// The letters of a profile's name the combo makes room for at the least.
constexpr int kComboMinimumLetters = 12;

/// Whether the profile is one the combo lists (its style does not leave it out).
bool panelIsListed(XChProfile &profile)
{
    CProfileStyle style(0);
    return !(profile.GetStyle(style) && (style.m_options & poExcludeFromSelector));
}

} // namespace

CProfilePanel::CProfilePanel(IPaletteManager *manager)
    : CZTPalette(manager)
{
    setObjectName(QStringLiteral("ProfilePanel"));
    // Every command of the toolbar and the menu reaches the panel through its own actions.
    CWindowCommands::Attach(this, [this](std::uint32_t command) {
        if (!IsPanelCommand(command))
            return false;
        RunCommand(command);
        return true;
    });
}

CProfilePanel::~CProfilePanel()
{
    Detach();
}

QString CProfilePanel::GetCaption() const
{
    return profileString(nmProfileText::kNewProfileName);
}

bool CProfilePanel::doCreate(XChartApp *app, QWidget *parent)
{
    if (parent)
        setParent(parent);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    m_combo = new CZTComboBox(this);
    m_combo->setObjectName(QStringLiteral("ProfileCombo"));
    // A long profile name does not widen the panel: the combo shows what fits, its tip the rest.
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(kComboMinimumLetters);
    layout->addWidget(m_combo);
    m_toolbar = new nmZTUI::ToolBar::CZTStaticToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("ProfileToolBar"));
    m_toolbar->SetOwner(this);
    const std::pair<std::uint32_t, std::uint32_t> buttons[] = {
        {kPreviousBox, nmProfileText::kButtonPrevious}, {kNextBox, nmProfileText::kButtonNext},
        {kEditCurrentCell, nmProfileText::kButtonEdit},
        {kEditLink, nmProfileText::kButtonEditLink}, {kCopyProfile, nmProfileText::kButtonCopy},
        {kPrintProfile, nmProfileText::kButtonPrint},
        {kPrintPreview, nmProfileText::kButtonPreview},
        {kSendToSpreadsheet, nmProfileText::kButtonSend},
        {kManageProfiles, nmProfileText::kButtonManage},
        {kEditCurrentProfile, nmProfileText::kButtonEditProfile},
    };
    for (const auto &[command, text] : buttons)
        m_toolbar->AddButton(command, QIcon(), profileString(text));
    // The row of buttons does not set the panel's width either: docked beside the chart the
    // panel keeps the width of its dock, and the buttons past its edge are out of sight (each
    // of their commands is on the panel's menu too; Left and Right step the boxes).
    m_toolbar->setSizePolicy(QSizePolicy::Ignored, m_toolbar->sizePolicy().verticalPolicy());
    layout->addWidget(m_toolbar);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("ProfileState"));
    m_state->setAlignment(Qt::AlignCenter);
    m_state->setWordWrap(true);
    layout->addWidget(m_state);
    m_link = new CCommandLink(this, [this] { CreateProfile(); });
    m_link->setObjectName(QStringLiteral("ProfileCreateLink"));
    m_link->Init();
    // A reading host makes no profile: its link only says that there is none.
    const bool reader = IsReaderHost(app);
    m_link->setText(profileString(reader ? nmProfileText::kNoProfiles
                                         : nmProfileText::kCreateProfile));
    m_link->setEnabled(!reader);
    layout->addWidget(m_link, 0, Qt::AlignHCenter);
    m_grid = new CProfileCtl(this);
    m_grid->SetChartApp(app);
    m_grid->SetMessageSink([this](const QString &text) { showMessage(text); });
    layout->addWidget(m_grid, 1);
    m_composite = new CCompositeProfileCtl(this);
    m_composite->SetChartApp(app);
    m_composite->SetMessageSink([this](const QString &text) { showMessage(text); });
    m_composite->SetMenuSink([this](const QPoint &at) { ShowMenu(at); });
    m_composite->hide();
    layout->addWidget(m_composite, 1);
    m_html = CreateHtmlProfileCtl(this);
    m_html->SetChartApp(app);
    m_html->SetMessageSink([this](const QString &text) { showMessage(text); });
    layout->addWidget(m_html, 1);
    // What a control that wants less height than the panel has leaves free.
    layout->addStretch(0);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("ProfileMessage"));
    m_message->setWordWrap(true);
    m_message->hide();
    layout->addWidget(m_message);
    QObject::connect(m_combo, qOverload<int>(&QComboBox::activated), this,
                     [this](int index) { OnComboChoice(index); });
    for (QWidget *child : {static_cast<QWidget *>(m_combo), static_cast<QWidget *>(m_grid),
                           static_cast<QWidget *>(m_link)})
        child->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    QObject::connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this] { UpdateToolBar(); });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_grid, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        ShowMenu(m_grid->viewport()->mapToGlobal(at));
    });
    if (app)
        Attach(app);
    followView(activeView());
    return true;
}

QString CProfilePanel::Message() const
{
    return m_message && !m_message->isHidden() ? m_message->text() : QString();
}

CZTView *CProfilePanel::activeView() const
{
    XChartApp *app = AttachedApp();
    return app ? static_cast<CZTView *>(app->getActiveZTView()) : nullptr;
}

std::vector<XPtr<XChProfile>> CProfilePanel::profiles() const
{
    std::vector<XPtr<XChProfile>> listed;
    XPtr<XIterator> all;
    if (auto *project = dynamic_cast<XChProject *>(m_project.Get()))
        project->GetProfiles(&all);
    if (!all)
        return listed;
    all->xiRestart();
    for (XPtr<XObj> each; all->Next(each);) {
        XPtr<XChProfile> profile(each.Get());
        if (profile && !PanelObjectIsGone(profile.Get()) && panelIsListed(*profile))
            listed.push_back(profile);
    }
    return listed;
}

XPtr<XChProfile> CProfilePanel::defaultProfile(CZTView *view) const
{
    const std::vector<XPtr<XChProfile>> listed = profiles();
    CChart *chart = view ? CChart::Of(view->GetXChart()) : nullptr;
    XPtr<XObj> own;
    if (chart && chart->GetProfile(&own) >= 0 && own) {
        for (const XPtr<XChProfile> &profile : listed)
            if (static_cast<XObj *>(profile.Get()) == own.Get())
                return profile;
    }
    return listed.empty() ? XPtr<XChProfile>() : listed.front();
}

bool CProfilePanel::OnComboChoice(int index)
{
    if (m_filling)
        return false;
    const std::vector<XPtr<XChProfile>> listed = profiles();
    XChartApp *app = AttachedApp();
    // An in-place editor that will not close keeps the profile shown.
    const bool editorStays = app && app->GetActiveZTEditor() && app->ActivateNewZTEditor(nullptr);
    if (editorStays || index < 0 || index >= static_cast<int>(listed.size())) {
        fillCombo(); // the combo names the profile shown again
        return false;
    }
    XChProfile *chosen = listed[static_cast<std::size_t>(index)].Get();
    if (IsReaderHost() && activeView()) {
        // A reading host keeps the choice with its chart: the chart's profile becomes the one
        // chosen (one undo step), and the project is shown again with it.
        if (!assignToChart(chosen)) {
            fillCombo(); // the chart refused: the combo names the profile shown again
            return false;
        }
        SetProject(m_project.Get());
    }
    SetProfile(chosen);
    return m_profile.Get() == listed[static_cast<std::size_t>(index)].Get();
}

bool CProfilePanel::isComposite() const
{
    return m_profile && m_profile->GetProfileKind() == kCompositeKind;
}

bool CProfilePanel::isHtml() const
{
    return CHtmlProfileCtl::IsHtmlProfile(m_profile.Get());
}

CProfileCtl *CProfilePanel::ActiveGrid() const
{
    if (!isComposite())
        return m_grid;
    CProfileCtl *cell = m_composite->ActiveCell();
    return cell ? cell : m_grid;
}

void CProfilePanel::SetProject(XProject *project)
{
    m_project = project;
    m_grid->SetProject(project);
    m_composite->SetProject(project);
    m_html->SetProject(project);
    m_profile = nullptr;
    if (project) {
        CZTView *view = activeView();
        m_profile = defaultProfile(view && view->getXProject() == project ? view : nullptr);
    }
    fillCombo();
    m_grid->SetProfile(isComposite() ? nullptr : m_profile.Get());
    m_composite->SetProfile(isComposite() ? m_profile.Get() : nullptr);
    m_html->SetProfile(isHtml() ? m_profile.Get() : nullptr);
    showState();
}

void CProfilePanel::SetProfile(XChProfile *profile)
{
    if (m_profile.Get() == profile)
        return;
    m_profile = profile;
    fillCombo();
    // The controls may paint nothing until the switch is over.
    const CProfileSwitchGuard guard({m_grid, m_composite, m_html});
    m_grid->SetProfile(isComposite() ? nullptr : profile);
    m_composite->SetProfile(isComposite() ? profile : nullptr);
    m_html->SetProfile(isHtml() ? profile : nullptr);
    if (m_positionIsAuto && !asksForTopPosition()) {
        m_positionIsAuto = false;
        SetPosition(nullptr);
    }
    // A profile that asks for the top position shows it while no box is selected.
    if (CZTView *view = activeView(); view && view->getXProject() == m_project.Get())
        followView(view);
    showState();
}

void CProfilePanel::SetPosition(XChPosition *position)
{
    m_position = position;
    m_grid->SetPosition(position);
    m_composite->SetPosition(position);
    m_html->SetPosition(position);
    showState();
}

void CProfilePanel::fillCombo()
{
    m_filling = true;
    m_combo->clear();
    int current = -1;
    const std::vector<XPtr<XChProfile>> listed = profiles();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        m_combo->addItem(PanelObjectName(listed[i].Get()));
        if (listed[i].Get() == m_profile.Get())
            current = static_cast<int>(i);
    }
    // The combo names the profile shown, and no other.
    m_combo->setCurrentIndex(current);
    m_filling = false;
}

void CProfilePanel::showState()
{
    const bool anyProfile = m_combo->count() > 0;
    // The link makes a profile where the program edits profiles; a reading host shows it
    // greyed, saying there is none.
    const bool canCreate = m_project && !anyProfile && AttachedApp() &&
                           (AttachedApp()->Services().Find<IProfileEdit>() || IsReaderHost());
    RequestLinkShown(canCreate);
    m_combo->setVisible(anyProfile);
    QString state;
    if (!m_project)
        state = profileString(nmProfileText::kNoChart);
    else if (anyProfile && !m_position)
        state = profileString(nmProfileText::kNoBox);
    m_state->setText(state);
    m_state->setVisible(!state.isEmpty());
    m_grid->setVisible(anyProfile && !isComposite() && !isHtml());
    m_composite->setVisible(anyProfile && isComposite());
    m_html->setVisible(anyProfile && isHtml());
    m_toolbar->setVisible(anyProfile);
    watchCompositeKeys();
    fitProfileArea();
    UpdateToolBar();
}

void CProfilePanel::watchCompositeKeys()
{
    // The composite makes and drops its cells as its profile and box change: each grid in it
    // (its cells and the pages of its tab row) steps the boxes with Left and Right as the
    // panel's own grid does. A filter installed again stays one filter.
    if (!m_composite->isVisible())
        return;
    for (QAbstractItemView *cell : m_composite->findChildren<QAbstractItemView *>()) {
        cell->installEventFilter(this);
        cell->viewport()->installEventFilter(this);
    }
}

void CProfilePanel::RequestLinkShown(bool shown)
{
    // A link that goes goes at once, so that it is never clicked over a profile just made; a
    // link that comes is shown once the requests of a burst of changes are in: the last
    // request wins and the link moves once.
    m_linkWanted = shown;
    if (!shown)
        m_link->setVisible(false);
    if (m_linkQueued)
        return;
    m_linkQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_linkQueued = false;
            const bool shown = m_linkWanted && m_project;
            if (shown == m_link->isHidden())
                ++m_linkMoves;
            m_link->setVisible(shown);
        },
        Qt::QueuedConnection);
}

bool CProfilePanel::assignToChart(XChProfile *profile)
{
    CZTView *view = activeView();
    XChart *chart = view ? view->GetXChart() : nullptr;
    auto *project = dynamic_cast<XChProject *>(m_project.Get());
    if (!chart || !project || !profile)
        return false;
    // The chart takes the profile as its new holder of that kind, one step of the project.
    CZTEditStep step(project, EZTEditAction::EditProfile, this);
    if (step.Execute(XCommand(ckMoveTo, static_cast<XObj *>(profile),
                              static_cast<XObj *>(chart))) != 0) {
        step.Cancel();
        return false;
    }
    return step.End() == 0;
}

void CProfilePanel::showMessage(const QString &text)
{
    m_message->setText(text);
    m_message->setVisible(!text.isEmpty());
}

bool CProfilePanel::asksForTopPosition() const
{
    CProfileStyle style(CProfileStyle::mShowForTopBox);
    return m_profile && m_profile->GetStyle(style) &&
           (style.m_members & CProfileStyle::mShowForTopBox) &&
           (style.m_options & poShowForTopBox);
}

XChPosition *CProfilePanel::TopPosition() const
{
    // Without an application there is no view to ask: no position (never an error out of a
    // notice).
    CZTView *view = activeView();
    CSubChart *subChart = view ? CSubChart::Of(view->GetXSubChart()) : nullptr;
    if (!subChart)
        return nullptr;
    struct SBest
    {
        CPosition *box = nullptr;
        int level = 0;
    } best;
    subChart->ForEachOwnPosition(
        [](CPosition &position, void *data) {
            auto &found = *static_cast<SBest *>(data);
            auto &box = static_cast<XChPosition &>(position);
            if (!box.IsKindFrom2To4())
                return;
            const int level = box.GetLevel();
            const bool better =
                !found.box || level < found.level ||
                (level == found.level && static_cast<XChPosition *>(found.box)->IsKind3() &&
                 !box.IsKind3());
            if (better)
                found = {&position, level};
        },
        &best, true, false);
    return best.box ? static_cast<XChPosition *>(best.box) : nullptr;
}

void CProfilePanel::followView(CZTView *view)
{
    XProject *project = view ? view->getXProject() : nullptr;
    if (project != m_project.Get())
        SetProject(project);
    CZTBox *box = view ? view->GetActiveBox() : nullptr;
    XChPosition *position = box ? box->GetXPosition() : nullptr;
    const bool automatic = !position && asksForTopPosition();
    if (automatic)
        position = TopPosition();
    m_positionIsAuto = automatic && position;
    if (position != m_position.Get()) {
        showMessage(QString());
        SetPosition(position);
    }
}

bool CProfilePanel::StepBox(bool forward)
{
    CZTView *view = activeView();
    CZTBox *box = view && !m_positionIsAuto ? view->GetActiveBox() : nullptr;
    if (!box)
        return false;
    CZTBoxNavigation travel(*box);
    CZTBox *next = forward ? travel.GetNextBox(true, true) : travel.GetPrevBox(true, true);
    if (!next || next == box)
        return false;
    view->SetActiveElement(next, true, true, false, false);
    // The view tells its observers; a view that is not the application's active one does not.
    followView(view);
    return true;
}

bool CProfilePanel::CreateProfile()
{
    XChartApp *app = AttachedApp();
    IProfileEdit *edit = app ? app->Services().Find<IProfileEdit>() : nullptr;
    if (edit && m_project && edit->OffersProfileDialogs()) {
        const int before = int(profiles().size());
        const bool made = edit->EditProfileDlg(
            m_project.Get(), nullptr, profileString(nmProfileText::kNewProfileStep));
        refreshAfterDialog();
        if (made && int(profiles().size()) > before)
            SetProfile(profiles().back().Get());
        return made;
    }
    XPtr<XChProfile> made;
    if (!edit || !m_project ||
        !edit->NewFieldsProfile(m_project.Get(), profileString(nmProfileText::kNewProfileStep),
                                profileString(nmProfileText::kNewProfileName), &made) ||
        !made) {
        showMessage(profileString(nmProfileText::kNotCreated));
        return false;
    }
    SetProject(m_project.Get());
    SetProfile(made.Get());
    m_grid->SetPosition(m_position.Get());
    return true;
}

void CProfilePanel::refreshAfterDialog()
{
    XPtr<XChProfile> shown = m_profile;
    const std::vector<XPtr<XChProfile>> left = profiles();
    SetProject(m_project.Get());
    if (shown && std::find(left.begin(), left.end(), shown) != left.end())
        SetProfile(shown.Get());
    if (m_grid)
        m_grid->SetPosition(m_position.Get());
}

bool CProfilePanel::ManageProfiles()
{
    XChartApp *app = AttachedApp();
    IProfileEdit *edit = app ? app->Services().Find<IProfileEdit>() : nullptr;
    if (!edit || !m_project || !edit->OffersProfileDialogs())
        return false;
    const bool shown = edit->ManageProfilesDlg(m_project.Get());
    refreshAfterDialog();
    return shown;
}

bool CProfilePanel::EditCurrentProfile()
{
    XChartApp *app = AttachedApp();
    IProfileEdit *edit = app ? app->Services().Find<IProfileEdit>() : nullptr;
    if (!edit || !m_project || !m_profile || !edit->OffersProfileDialogs())
        return false;
    const bool saved = edit->EditProfileDlg(m_project.Get(), m_profile.Get(), QString());
    refreshAfterDialog();
    return saved;
}

void CProfilePanel::OnAfterHideShow(bool shown)
{
    // Cells selected before the panel was hidden or shown are not kept: the focus cell stays.
    if (IProfileControl *control = ActiveControl())
        control->ClearSelection();
    if (shown)
        followView(activeView());
}

void CProfilePanel::OnItemsChanged(XUpdator *updator)
{
    (void)updator;
    if (!m_project)
        return;
    // A box or a profile the step took away (or an undo took back) is shown no more.
    if (m_position && PanelObjectIsGone(m_position.Get()))
        SetPosition(nullptr);
    if (m_profile && PanelObjectIsGone(m_profile.Get())) {
        SetProject(m_project.Get());
    } else {
        fillCombo();
        if (!m_profile)
            SetProject(m_project.Get());
    }
    m_grid->Refresh();
    if (isComposite())
        m_composite->Refresh();
    if (isHtml())
        m_html->Refresh();
    showState();
}

void CProfilePanel::OnSelectionChanged(ISelectionChange *change, CZTView *view)
{
    (void)change;
    if (HiddenState() == 1)
        return;
    followView(view);
}

void CProfilePanel::OnDocumentOpened(XProject *project)
{
    (void)project;
    if (HiddenState() != 1)
        followView(activeView());
}

void CProfilePanel::OnDocumentClosed(XProject *project)
{
    if (project != m_project.Get())
        return;
    SetPosition(nullptr);
    SetProject(nullptr);
}

bool CProfilePanel::offersDialogs() const
{
    XChartApp *app = AttachedApp();
    IProfileEdit *edit = app ? app->Services().Find<IProfileEdit>() : nullptr;
    return edit && edit->OffersProfileDialogs();
}

bool CProfilePanel::eventFilter(QObject *watched, QEvent *event)
{
    IZTEditor *editor = ActiveGrid()->GetEditor();
    if (event->type() == QEvent::KeyPress && !(editor && editor->IsActiveEditor())) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            StepBox(key == Qt::Key_Right);
            return true;
        }
    }
    return CPaletteBaseFrame::eventFilter(watched, event);
}

} // namespace kvx
