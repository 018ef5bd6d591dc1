#include "Stepmora/Sheets/XChartPropSheet.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Stepmora/Pages/AdvancedChartProp.h"
#include "Stepmora/Pages/XBaseShdwPage.h"
#include "Stepmora/Pages/XBoxFmtPg.h"
#include "Stepmora/Pages/XOrientationPg.h"
#include "Stepmora/Pages/XSubchartArrowPg.h"
#include "Stepmora/Sheets/PropBottomPanel.h"
#include "Stepmora/Sheets/PropPreview.h"
#include "Stepmora/Texts/ChartSheetTexts.h"
#include "Widgora/PropList/StdPropList.h"

namespace kvx {
namespace {

/// The page last left with OK in a chart sheet (a property kind); -1: none.
int lastChartPage = -1;

} // namespace

int CXChartPropSheet::LastActivePage()
{
    return lastChartPage;
}

void CXChartPropSheet::SetLastActivePage(int kind)
{
    lastChartPage = kind;
}

CXChartPropSheet::CXChartPropSheet(const QString &caption, CStdPropList *list, QWidget *parent,
                                   unsigned startPage)
    : CXNewPropSheet(caption, list, parent, startPage)
{
    setObjectName(QStringLiteral("chartSheet"));
    // The scope panel's radios stand for the shown sub-chart and every sub-chart.
    SetBoxSheet(true);
    SetChartScopes(true);
    SetScope(amShownSubChart);
}

void CXChartPropSheet::BuildChartPages(unsigned pageType)
{
    CStdPropList *list = List();
    if (!list)
        return;
    CXBaseShdwPage *shadow = nullptr;
    CXSubchartArrowPg *arrows = nullptr;
    for (EXProperty kind : {xpBoxStyle, xpBoxShadow, xpChartStyle}) {
        XProperty *property = list->Find(kind);
        if (!property)
            continue;
        if (kind == xpBoxStyle) {
            if (auto *box = dynamic_cast<CBoxStyle *>(property))
                SampleBoxStyle() = *box;
            AddFormatPage(std::make_unique<CXBoxFmtPg>(property));
        } else if (kind == xpBoxShadow) {
            auto page = std::make_unique<CXBaseShdwPage>(false);
            shadow = page.get();
            shadow->Attach(property);
            AddFormatPage(std::move(page));
        } else {
            AddFormatPage(
                std::make_unique<CXOrientationPg>(property, nmChartSheetText::kOrientationPage));
            // The sub-chart arrows, when the style carries them.
            if (property->GetMembers() & CChartStyle::mArrowStyle) {
                auto page = std::make_unique<CXSubchartArrowPg>(property);
                arrows = page.get();
                AddFormatPage(std::move(page));
            }
            // The chart-wide switches, when the style carries them.
            if (property->GetMembers() & (CChartStyle::mCollapseBranches | CChartStyle::mUniformSize))
                AddFormatPage(std::make_unique<CAdvancedChartProp>(property));
        }
    }
    // The arrow label's font is the chart's text style.
    if (XProperty *text = list->Find(xpTextStyle); arrows && text)
        arrows->LinkLabelText(text);
    if (shadow)
        shadow->Merge();
    for (int i = 0; i < FormatPageCount(); ++i)
        AddPage(FormatPage(i));
    ChooseStartPage(pageType, lastChartPage);
}

void CXChartPropSheet::OnInitDialog()
{
    CXNewPropSheet::OnInitDialog();
    // A chart-wide page the sheet opens at forces the entire chart from the start (its own
    // activation came while the sheet was still being made).
    if (CXBasePropPage *page = ActiveFormatPage(); page && page->ForcedScope() >= 0)
        SetForcedScope(page->ForcedScope());
    if (!m_masterPage)
        return;
    // On the master page every sub-chart shares the look: the entire chart alone.
    SetScope(amEverySubChart);
    if (CPropBottomPanel *panel = BottomPanel()) {
        panel->CheckControl(CPropBottomPanel::ctlEntireChart, true);
        panel->EnableControl(CPropBottomPanel::ctlActiveSubChart, false);
    }
}

void CXChartPropSheet::accept()
{
    if (CXBasePropPage *page = ActiveFormatPage())
        lastChartPage = page->getXPropId();
    // The scope the active page forces is the one applied, also once the page is left.
    SetScope(AppliedScope());
    CXNewPropSheet::accept();
    if (m_preview)
        m_preview->EndPreview();
}

void CXChartPropSheet::reject()
{
    CXNewPropSheet::reject();
    if (m_preview)
        m_preview->EndPreview();
}

} // namespace kvx
