#include "Panovex/PageSetup/PageSetupDlg.h"

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/PageSetup/MarginsPage.h"
#include "Panovex/PageSetup/PagePropertiesDialog.h"
#include "Panovex/PageSetup/PageSetupPage.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/PrinterDevice.h"
#include "Tessarin/Views/ZTEditStep.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <algorithm>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration
    pageSetupDlgTexts("Panovex", {{CPageSetupDlg::kTemplateId, "Page Setup"},
                                  {CPageSetupDlg::kPrintButton, "&Print..."},
                                  {CPageSetupDlg::kPreviewButton, "Print Previe&w..."},
                                  {CPageSetupDlg::kOptionsButton, "&Options..."},
                                  {CPageSetupDlg::kEntireProject, "&Entire Project"},
                                  {CPageSetupDlg::kCurrentChart, "&Current Chart"},
                                  {13151, "Apply to"},
                                  {1, "OK"},
                                  {2, "Cancel"}});

/// The tab selected when a page setup dialog last closed.
int g_pageSetupRememberedTab = 0;

// The dialog's places, pixels: the tabs' area, the apply-to group below it, the buttons' row.
constexpr int kPageSetupWidth = 440;
constexpr int kPageSetupHeight = 444;
constexpr QRect kPageSetupPlaceholder(8, 8, 424, 360);
constexpr int kPageSetupButtonsTop = 412;
constexpr int kPageSetupButtonWidth = 80;
constexpr int kPageSetupButtonHeight = 24;

template <class Widget> Widget *pageSetupDlgNamed(Widget *widget, unsigned int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

} // namespace

CPageSetupDlg::CInnerTab::CInnerTab(CPageSetupDlg *dialog)
    : CZTPropertySheetTabControl(dialog)
    , m_dialog(dialog)
{
    setDrawBase(false);
    connect(this, &QTabBar::currentChanged, this,
            [this](int index) { m_dialog->OnTabChanged(index); });
}

CPageSetupDlg::CInnerTab::~CInnerTab() = default;

CPageSetupDlg::CPageSetupDlg(const CPageSettings *settings, int helpId, QWidget *parent)
    : CEditCopyDialog(EZTEditAction::PageSetup, kTemplateId, parent)
    , m_tab(pageSetupDlgNamed(new CInnerTab(this), kTabStrip))
    , m_placeholder(pageSetupDlgNamed(new QWidget(this), kPlaceholder))
    , m_ok(pageSetupDlgNamed(new QPushButton(panovexString(1), this), 1))
    , m_cancel(pageSetupDlgNamed(new QPushButton(panovexString(2), this), 2))
    , m_print(pageSetupDlgNamed(new QPushButton(panovexString(kPrintButton), this), kPrintButton))
    , m_preview(
          pageSetupDlgNamed(new QPushButton(panovexString(kPreviewButton), this), kPreviewButton))
    , m_options(
          pageSetupDlgNamed(new QPushButton(panovexString(kOptionsButton), this), kOptionsButton))
    , m_entireProject(
          pageSetupDlgNamed(new QRadioButton(panovexString(kEntireProject), this), kEntireProject))
    , m_currentChart(
          pageSetupDlgNamed(new QRadioButton(panovexString(kCurrentChart), this), kCurrentChart))
    , m_helpId(helpId)
    , m_pageTab(new CPageSetupPage)
    , m_marginsTab(new CMarginsPage)
    , m_device(CPrintHelper::GetAppPrintCopy())
{
    if (settings)
        m_settings = *settings;
    setWindowTitle(panovexString(kTemplateId));
    setFixedSize(kPageSetupWidth, kPageSetupHeight);
    m_placeholder->setGeometry(kPageSetupPlaceholder);
    auto *group = pageSetupDlgNamed(new QGroupBox(this), kApplyGroup);
    group->setGeometry(8, 372, 424, 34);
    auto *label = pageSetupDlgNamed(new QLabel(panovexString(13151), this), 13151);
    label->setGeometry(16, 380, 64, 20);
    auto *separator = pageSetupDlgNamed(new QFrame(this), 13152);
    separator->setFrameShape(QFrame::VLine);
    separator->setGeometry(84, 378, 2, 22);
    m_entireProject->setGeometry(96, 380, 150, 20);
    m_currentChart->setGeometry(256, 380, 150, 20);
    m_applyToControls = {group, m_entireProject, m_currentChart, label, separator};
    group->lower();
    int x = 8;
    for (QPushButton *button : {m_print, m_preview, m_options}) {
        button->setGeometry(x, kPageSetupButtonsTop, kPageSetupButtonWidth, kPageSetupButtonHeight);
        x += kPageSetupButtonWidth + 4;
    }
    m_ok->setGeometry(268, kPageSetupButtonsTop, kPageSetupButtonWidth, kPageSetupButtonHeight);
    m_cancel->setGeometry(352, kPageSetupButtonsTop, kPageSetupButtonWidth, kPageSetupButtonHeight);
    m_ok->setDefault(true);
    m_pages = {m_pageTab, m_marginsTab};
    for (CBasePageSetupPage *page : m_pages) {
        page->SetPagesOwner(this);
        page->hide();
    }
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_print, &QPushButton::clicked, this, [this] { OnCheckedExit(kPrintResult); });
    connect(m_preview, &QPushButton::clicked, this, [this] { OnCheckedExit(kPreviewResult); });
    connect(m_options, &QPushButton::clicked, this, [this] { OnPrintOptionsClicked(); });
    InstallPagePropertiesDialog();
}

CPageSetupDlg::~CPageSetupDlg()
{
    if (IsInitialised())
        g_pageSetupRememberedTab = m_tab->currentIndex() < 0 ? 0 : m_tab->currentIndex();
    // The pages are children of the dialog once created; the others go here.
    for (CBasePageSetupPage *page : m_pages)
        if (page->parent() != this)
            delete page;
}

int CPageSetupDlg::RememberedTab()
{
    return g_pageSetupRememberedTab;
}

QPushButton *CPageSetupDlg::Button(unsigned int id) const
{
    switch (id) {
    case 1:
        return m_ok;
    case 2:
        return m_cancel;
    case kPrintButton:
        return m_print;
    case kPreviewButton:
        return m_preview;
    case kOptionsButton:
        return m_options;
    default:
        return nullptr;
    }
}

int CPageSetupDlg::DoModal()
{
    const int result = zt::platform::prompter().RunModal(this);
    return result == QDialog::Rejected ? kCancelResult : result;
}

void CPageSetupDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    const QRect area = m_placeholder->geometry();
    m_placeholder->hide();
    m_tab->setGeometry(area.left(), area.top(), area.width(), m_tab->TabHeight());
    {
        const QSignalBlocker quiet(m_tab);
        while (m_tab->count())
            m_tab->removeTab(0);
        for (CBasePageSetupPage *page : m_pages)
            m_tab->addTab(page->GetTitle());
    }
    const int top = area.top() + m_tab->TabHeight();
    for (CBasePageSetupPage *page : m_pages) {
        if (!page->CreatePage(this))
            return;
        page->setGeometry(area.left(), top, area.width(), area.bottom() + 1 - top);
        page->hide();
        // The page fills its controls when it is first made visible (its own initialisation).
        page->setVisible(true);
        page->setVisible(false);
    }
    if (m_device) {
        LayOutButtons();
    } else {
        for (QPushButton *button : {m_print, m_preview, m_options})
            button->setEnabled(false);
    }
    if (m_hideApplyTo)
        HideApplyTo();
    else
        (m_applyToProject ? m_entireProject : m_currentChart)->setChecked(true);
    m_currentPage = std::clamp(g_pageSetupRememberedTab, 0, int(m_pages.size()) - 1);
    {
        const QSignalBlocker quiet(m_tab);
        m_tab->setCurrentIndex(m_currentPage);
    }
    m_pages[std::size_t(m_currentPage)]->show();
}

void CPageSetupDlg::LayOutButtons()
{
    if (!(m_buttonMask & kShowPrint)) {
        const QPoint printPlace = m_print->pos();
        m_print->hide();
        m_options->move(m_preview->pos());
        m_preview->move(printPlace);
    }
    if (!(m_buttonMask & kShowPreview)) {
        m_preview->hide();
        m_options->move(m_preview->pos());
    }
    if (!(m_buttonMask & kShowOptions))
        m_options->hide();
}

void CPageSetupDlg::HideApplyTo()
{
    for (QWidget *control : m_applyToControls)
        control->hide();
    const int shorter = m_ok->y() - (m_placeholder->geometry().bottom() + 1) - 10;
    setFixedSize(width(), height() - shorter);
    m_ok->move(m_ok->x(), m_ok->y() - shorter);
    m_cancel->move(m_cancel->x(), m_cancel->y() - shorter);
}

void CPageSetupDlg::Update()
{
    for (CBasePageSetupPage *page : m_pages)
        page->UpdateControls(false);
}

void CPageSetupDlg::OnTabChanged(int index)
{
    if (m_reverting || index < 0 || index >= int(m_pages.size()) || index == m_currentPage)
        return;
    // A page with a value out of range cannot be left; the page focuses the value itself.
    if (!m_pages[std::size_t(m_currentPage)]->ValidatePage()) {
        m_reverting = true;
        m_tab->setCurrentIndex(m_currentPage);
        m_reverting = false;
        return;
    }
    m_pages[std::size_t(m_currentPage)]->hide();
    m_currentPage = index;
    CBasePageSetupPage *page = m_pages[std::size_t(index)];
    page->show();
    for (QWidget *child : page->findChildren<QWidget *>())
        if (child->isVisible() && (child->focusPolicy() & Qt::TabFocus) && child->isEnabled()) {
            child->setFocus(Qt::TabFocusReason);
            break;
        }
}

void CPageSetupDlg::OnOK()
{
    m_applyToProject = m_entireProject->isChecked();
    ApplyAndClose(1);
}

void CPageSetupDlg::OnCheckedExit(int result)
{
    ApplyAndClose(result);
}

void CPageSetupDlg::SetEditTarget(XProject *project, XChSubChart *subChart)
{
    SetEditedProject(subChart ? project : nullptr);
    m_target = subChart;
}

bool CPageSetupDlg::CheckCopy()
{
    return m_pages[std::size_t(m_currentPage)]->ValidatePage();
}

bool CPageSetupDlg::WriteCopy(CZTEditStep &step)
{
    CSubChart *own = CSubChart::Of(m_target.Get());
    if (!own)
        return false;
    XPropAuto<CSubChartStyleProp> style(CPageSettings::StyleMembers);
    own->GetSubChartStyle(style);
    m_settings.UpdateMargins();
    m_settings.WriteToSubChartStyle(style);
    const int code = step.Execute(XCommand::ForValue(m_target.Get(), &style));
    return code >= 0 && code <= 9;
}

void CPageSetupDlg::OnPrintOptionsClicked()
{
    CPrintHelper helper(m_device.get());
    if (!helper.ShowPrintProperties(this))
        return;
    helper.UpdatePageSettings(m_settings, nullptr);
    Update();
}

void CPageSetupDlg::reject()
{
    done(kCancelResult);
}

} // namespace kvx
