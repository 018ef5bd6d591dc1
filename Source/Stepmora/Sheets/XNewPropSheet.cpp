#include "Stepmora/Sheets/XNewPropSheet.h"

#include "Corvalin/Model/PropEvent.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Stepmora/Pages/XAlgnPg.h"
#include "Stepmora/Pages/XBaseShdwPage.h"
#include "Stepmora/Pages/XBoxFmtPg.h"
#include "Stepmora/Pages/XBoxSizing.h"
#include "Stepmora/Pages/XLineFmtPg.h"
#include "Stepmora/Pages/XPicture7Pg.h"
#include "Stepmora/Pages/XTxtStgPg.h"
#include "Stepmora/Sheets/ImgPropHelper.h"
#include "Stepmora/Sheets/PropBottomPanel.h"
#include "Stepmora/Sheets/PropLeftPanel.h"
#include "Stepmora/Texts/SheetTexts.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtWidgets/QPushButton>

#include <algorithm>
#include <array>

namespace kvx {
namespace {

/// The page last left with OK (a property kind); -1: none.
int lastActivePage = -1;

/// The order of the pages by type.
constexpr std::array<unsigned, 12> kPageOrder{1, 2, 9, 3, 5, 6, 7, 10, 11, 8, 20, 27};

/// The help topic of the box and shadow pages.
constexpr int kHelpId = 79;

} // namespace

void CXNewPropSheet::SetLastActivePage(int kind)
{
    lastActivePage = kind;
}

CXNewPropSheet::CXNewPropSheet(const QString &caption, CStdPropList *list, QWidget *parent,
                               unsigned startPage)
    : CExtHelpPropertySheet(caption, parent, startPage, kHelpId, false)
    , m_list(list)
{
    setObjectName(QStringLiteral("formatSheet"));
}

CXNewPropSheet::~CXNewPropSheet()
{
    // The pages' windows go with the sheet's before the page objects.
    for (const std::unique_ptr<CXBasePropPage> &page : m_pages)
        RemovePage(page.get());
    m_pages.clear();
}

bool CXNewPropSheet::IsElementHidden(long id) const
{
    return m_behavior && m_behavior->IsElementInHiddensList(id);
}

IXImgPropHelper *CXNewPropSheet::ImageHelper() const
{
    return m_list ? dynamic_cast<IXImgPropHelper *>(m_list->GetEvent()) : nullptr;
}

void CXNewPropSheet::AddFormatPage(std::unique_ptr<CXBasePropPage> page)
{
    page->setSheet(this);
    m_pages.push_back(std::move(page));
}

void CXNewPropSheet::BuildPages(unsigned pageType)
{
    if (!m_list)
        return;
    std::vector<std::unique_ptr<CXBasePropPage>> made;
    CXBaseShdwPage *shadows = nullptr;
    CStdPropList walk(*m_list);
    XPtr<XObj> next;
    for (walk.xiRestart(); walk.Next(next);) {
        XProperty *property = next ? next->AsProperty() : nullptr;
        if (!property)
            continue;
        const EXProperty kind = property->GetPropId();
        switch (kind) {
        case xpBoxStyle:
            if (m_lineSheet)
                break;
            if (auto *box = dynamic_cast<CBoxStyle *>(property))
                m_sampleBox = *box;
            made.push_back(std::make_unique<CXBoxFmtPg>(property));
            break;
        case xpBoxShadow:
        case xpLineShadow:
        case xpTextShadow:
        case xpPictureShadow:
        case xpProjectShadow: {
            if (!shadows) {
                made.push_back(std::make_unique<CXBaseShdwPage>(false));
                shadows = static_cast<CXBaseShdwPage *>(made.back().get());
            }
            const bool taken = (kind == xpBoxShadow && !m_lineSheet) ||
                               (kind == xpLineShadow && !m_boxSheet) ||
                               (kind == xpTextShadow && !m_boxSheet && !m_lineSheet) ||
                               (kind == xpPictureShadow && !m_lineSheet) ||
                               kind == xpProjectShadow;
            if (taken)
                shadows->Attach(property);
            break;
        }
        case xpLineStyle:
            if (m_boxSheet)
                break;
            if (auto *line = dynamic_cast<CLineStyle *>(property))
                m_sampleLine = *line;
            made.push_back(std::make_unique<CXLineFmtPg>(property));
            break;
        case xpTextStyle:
        case xpTextStyle2: {
            if (m_boxSheet || m_lineSheet)
                break;
            auto text = std::make_unique<CXTxtStgPg>(property);
            CXTxtStgPg *textPage = text.get();
            made.push_back(std::move(text));
            // The alignment page edits the same working copy, unless the sheet hides it.
            if (!IsElementHidden(CXAlgnPg::kTemplateId)) {
                made.push_back(std::make_unique<CXAlgnPg>(textPage, m_lineLimit));
                textPage->linkAlignment(static_cast<CXAlgnPg *>(made.back().get()));
            }
            break;
        }
        case xpPosLayout:
            if (m_lineSheet)
                break;
            made.push_back(std::make_unique<CXBoxSizing>(property));
            break;
        case xpImageStyle:
            if (m_lineSheet)
                break;
            made.push_back(std::make_unique<CXPicture7Pg>(property));
            break;
        default:
            break; // no page of this library edits the kind
        }
    }
    for (unsigned type : kPageOrder)
        for (std::unique_ptr<CXBasePropPage> &page : made)
            if (page && page->getPgType() == type)
                AddFormatPage(std::move(page));
    if (shadows)
        shadows->Merge();
    for (const std::unique_ptr<CXBasePropPage> &page : m_pages)
        AddPage(page.get());
    ChooseStartPage(pageType, lastActivePage);
}

void CXNewPropSheet::ChooseStartPage(unsigned pageType, int lastKind)
{
    int start = -1;
    for (int i = 0; i < int(m_pages.size()) && start < 0; ++i) {
        const CXBasePropPage &page = *m_pages[std::size_t(i)];
        if (pageType != 0 ? page.getPgType() == pageType
                          : lastKind >= 0 && page.getXPropId() == lastKind)
            start = i;
    }
    if (start >= 0)
        SetActivePage(start);
}

void CXNewPropSheet::AddOwnPage(std::unique_ptr<CXBasePropPage> page, bool activate)
{
    CXBasePropPage *added = page.get();
    AddFormatPage(std::move(page));
    AddPage(added);
    if (activate)
        SetActivePage(added);
}

CXBasePropPage *CXNewPropSheet::ActiveFormatPage() const
{
    return dynamic_cast<CXBasePropPage *>(GetActivePage());
}

CXBasePropPage *CXNewPropSheet::FormatPage(int index) const
{
    return index >= 0 && index < int(m_pages.size()) ? m_pages[std::size_t(index)].get()
                                                     : nullptr;
}

bool CXNewPropSheet::Apply()
{
    if (!m_list)
        return false;
    CStdPropList changes(m_list->GetEvent());
    bool needed = false;
    for (const std::unique_ptr<CXBasePropPage> &page : m_pages) {
        // A wider scope takes every value, unless the scopes are the sub-charts themselves
        // (whose pages show their own values: only what was changed goes out).
        if (AppliedScope() != amSelection && !m_chartScopes)
            page->markChanged();
        page->OnApply();
        if (!page->wasApplied())
            continue;
        if (!page->collectProperties(changes)) {
            if (XProperty *property = page->getXProperty())
                changes.StoreDuplicateOf(property);
            else
                needed = true;
        }
        page->clearApplied();
    }
    if (changes.Size() == 0 && !needed)
        return false;
    // Ticked "Default for new objects (lines)": the changes go to the chosen scope and are
    // kept as the defaults in the same hand-over (one step for the user).
    const int kept = m_list->GetFlags() & ~0xff;
    const int defaults = m_defaultForNew ? (m_lineSheet ? dmLineDefaults : dmBoxDefaults) : 0;
    changes.SetFlags(kept | defaults | (AppliedScope() & 0x0f));
    IXPropEvent *sink = m_list->GetEvent();
    const bool applied = sink && sink->ApplyPropList(&changes);
    changes.Clear();
    return applied;
}

void CXNewPropSheet::ApplyNow()
{
    Apply();
    EnableApply(false);
}

void CXNewPropSheet::EnableApply(bool enable)
{
    if (QWidget *apply = Control(kApplyId))
        apply->setEnabled(enable);
}

void CXNewPropSheet::UpdateSample()
{
    if (m_panel)
        m_panel->UpdateSample();
}

void CXNewPropSheet::GetButtons(std::vector<ButtonInfo> &buttons)
{
    CExtHelpPropertySheet::GetButtons(buttons);
    buttons.push_back({nmSheetText::sheetString(nmSheetText::kApply), kApplyId, kRightGroup});
}

QWidget *CXNewPropSheet::CreateLeftPanel()
{
    m_panel = new CPropLeftPanel(*this, this);
    m_panel->resize(115, 135);
    return m_panel;
}

QWidget *CXNewPropSheet::CreateBottomPanel()
{
    if (!HasBottomPanel())
        return nullptr;
    auto *panel = new CPropBottomPanel(*this, this);
    m_bottomPanel = panel;
    SyncScopeRadios();
    return panel;
}

CPropBottomPanel *CXNewPropSheet::BottomPanel() const
{
    return static_cast<CPropBottomPanel *>(m_bottomPanel.data());
}

void CXNewPropSheet::MarkAllDirty()
{
    for (const std::unique_ptr<CXBasePropPage> &page : m_pages)
        if (!page->isDirty())
            page->setDirty(true);
}

void CXNewPropSheet::SetForcedScope(int scope)
{
    m_forcedScope = scope;
    SyncScopeRadios();
}

void CXNewPropSheet::SyncScopeRadios()
{
    CPropBottomPanel *panel = BottomPanel();
    if (!panel)
        return;
    const bool locked = m_forcedScope >= 0;
    const int shown = locked ? m_forcedScope : m_scope;
    const int checked = shown == amSelection ? CPropBottomPanel::ctlSelection
                        : shown == amActiveSubChart || shown == 6
                            ? CPropBottomPanel::ctlActiveSubChart
                            : CPropBottomPanel::ctlEntireChart;
    panel->CheckControl(checked, true);
    for (int index : {CPropBottomPanel::ctlEntireChart, CPropBottomPanel::ctlActiveSubChart,
                      CPropBottomPanel::ctlSelection})
        panel->EnableControl(index, !locked || index == checked);
    panel->CheckControl(m_subBoxScope == 4 ? CPropBottomPanel::ctlAllSubBoxes
                                           : CPropBottomPanel::ctlSubBoxSelection,
                        true);
}

void CXNewPropSheet::OnPanelCommand(unsigned id)
{
    int scope = m_scope;
    switch (id) {
    case CPropBottomPanel::kSelectionId: scope = amSelection; break;
    case CPropBottomPanel::kActiveSubChartId:
        scope = m_chartScopes ? amShownSubChart : amActiveSubChart;
        break;
    case CPropBottomPanel::kEntireChartId:
        scope = m_chartScopes ? amEverySubChart : IsLabelHelper() ? amEntireBox : amEntireChart;
        break;
    case CPropBottomPanel::kAllSubBoxesId:
    case CPropBottomPanel::kSubBoxSelectionId: {
        const int subBoxes = id == CPropBottomPanel::kAllSubBoxesId ? 4 : 0;
        if (subBoxes != m_subBoxScope) {
            m_subBoxScope = subBoxes;
            MarkAllDirty();
        }
        return;
    }
    default:
        return;
    }
    if (scope == m_scope)
        return;
    m_scope = scope;
    // A wider (or narrower) target: every value of every page goes out on OK or Apply.
    if (m_forcedScope < 0)
        MarkAllDirty();
    EnableApply(true);
}

void CXNewPropSheet::OnInitDialog()
{
    CExtHelpPropertySheet::OnInitDialog();
    if (auto *apply = qobject_cast<QPushButton *>(Control(kApplyId))) {
        apply->setEnabled(false);
        connect(apply, &QPushButton::clicked, this, [this] { ApplyNow(); });
    }
    // The chart sizes its boxes alike: its sizing pages are greyed.
    std::vector<bool> greyed(std::size_t(GetPageCount()), false);
    for (int i = 0; i < GetPageCount() && m_sizingBanned; ++i)
        if (auto *page = dynamic_cast<CXBasePropPage *>(GetPage(i));
            page && page->getPgType() == CXBasePropPage::pgBoxSizing) {
            DisablePage(i, true);
            greyed[std::size_t(i)] = true;
        }
    // Every page once, so that every page has its window before the user sees the sheet.
    const int active = GetActiveIndex();
    for (int i = 0; i < GetPageCount(); ++i)
        if (!greyed[std::size_t(i)])
            SetActivePage(i);
    if (active >= 0 && !greyed[std::size_t(active)])
        SetActivePage(active);
    for (const std::unique_ptr<CXBasePropPage> &page : m_pages)
        page->setDirty(false);
    if (CPropBottomPanel *panel = BottomPanel()) {
        // The sub-box choice belongs to pages that format sub-boxes; the sheet's pages do not.
        CXBasePropPage *active = ActiveFormatPage();
        const bool subBoxes = active && active->formatsSubBoxes();
        panel->ShowControl(CPropBottomPanel::ctlScopeGroup, !subBoxes);
        panel->ShowControl(CPropBottomPanel::ctlSubBoxGroup, subBoxes);
        panel->ShowControl(CPropBottomPanel::ctlShowSubBoxes, subBoxes);
        SyncScopeRadios();
    }
    UpdateSample();
}

void CXNewPropSheet::accept()
{
    // A page that refuses to be left (a value it cannot take) keeps the sheet open, unapplied.
    if (CXBasePropPage *page = ActiveFormatPage(); page && page->OnKillActive() != 0)
        return;
    if (CXBasePropPage *page = ActiveFormatPage())
        lastActivePage = page->getXPropId();
    Apply();
    CExtHelpPropertySheet::accept();
}

} // namespace kvx
