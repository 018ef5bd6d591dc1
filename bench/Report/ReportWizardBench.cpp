// The report settings sheet over a report of 40 columns and 5 groups, in a designed
// organisation (every box showing its fields) whose project has 500 fields, every fifth of
// those made for it a money or amount field:
// BM_SelectFieldsShow: the sheet made and shown on its first page, Select Fields (its two
// grids filled); target under 300 ms.
// BM_ReportSummaryShow: the Report Summary page shown in a shown sheet (its level tree and the
// list of the numeric fields); target under 100 ms.
// BM_FormatTreeShow: the Format page shown in a shown sheet, every level's four summaries
// filled: its tree of every part drawn in its own font; target under 100 ms.
// Each round is a new sheet; each prints its first round (`first_ms`) beside the median of the
// others (`warm_ms`).

#include "../Support/GeneratedOrganisation.h"
#include "../Support/Rounds.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Services/ReportWrap.h"
#include "Widgora/ReportWizard/GroupFntTree.h"
#include "Widgora/ReportWizard/RepFontTreePg.h"
#include "Widgora/ReportWizard/RepSelFieldsPg.h"
#include "Widgora/ReportWizard/RepSelectList.h"
#include "Widgora/ReportWizard/RepSummaryPg.h"
#include "Widgora/ReportWizard/ReportFields.h"
#include "Widgora/ReportWizard/ReportWizard.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTreeWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace report_wizard_bench {

using namespace kvx;
using WizardClock = std::chrono::steady_clock;

constexpr int kWizardBoxes = 1000;
constexpr int kFields = 500;
constexpr int kColumns = 40;
constexpr int kGroups = 5;

class CWizardBenchApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    void implementShowDockableFindByFace(bool) override {}
};

struct CWizardInput
{
    CWizardBenchApp app;
    bench::GeneratedOrganisation org{kWizardBoxes, true, test::COrgGenerator::EShape::Organisation,
                                     &app, test::COrgGenerator::EDesign::Default};
    XPtr<CReportWrap> report;
    std::vector<XPtr<XChFieldDef>> text;
    std::vector<XPtr<XChFieldDef>> numbers;
    bool made = false;

    XChFieldDef *makeField(int n, std::int32_t type)
    {
        CDoingScope step(org.project.Get());
        XPtr<XChFieldDef> field;
        org.project->NewFieldDef(&field, -1);
        auto *own = dynamic_cast<CFieldDef *>(field.Get());
        if (!own)
            return nullptr;
        own->SetFieldValue(CFieldDef::tagSchema, &type, 0);
        XVariant name;
        name.SetText(QStringLiteral("Field %1").arg(n));
        own->SetValue(name);
        return field.Get();
    }

    CWizardInput()
    {
        if (!org.Built())
            return;
        const int existing = int(org.generator->Fields().Fields().size());
        for (int n = existing; n < kFields; ++n) {
            // Every fifth field a money (3) or amount (4) field, the others text (1).
            const std::int32_t type = n % 5 == 0 ? (n % 10 == 0 ? 3 : 4) : 1;
            XChFieldDef *field = makeField(n, type);
            if (!field)
                return;
            (type == 1 ? text : numbers).push_back(XPtr<XChFieldDef>(field));
        }
        if (int(text.size()) < kColumns + kGroups || numbers.size() < 8)
            return;
        report = XPtr<CReportWrap>(new CReportWrap(org.project.Get(), QStringLiteral("Wide")));
        for (int at = 0; at < kColumns; ++at) {
            CRepSelWrap column;
            column.m_field = text[std::size_t(at)];
            column.m_caption = QStringLiteral("Column %1").arg(at);
            report->m_selected.push_back(column);
        }
        const auto fillSummaries = [this](CRepGroupWrap &group) {
            for (CRepSumWrap &summary : group.m_summaries)
                for (std::size_t at = 0; at < 8; ++at)
                    summary.Add(numbers[at].Get());
        };
        for (int at = 0; at < kGroups; ++at) {
            XPtr<CRepGroupWrap> group(new CRepGroupWrap(org.project.Get(), rftField));
            group->m_field = text[std::size_t(kColumns + at)];
            group->m_groupType = 2;
            fillSummaries(*group);
            report->m_groups.push_back(group);
        }
        if (!report->m_totals)
            return;
        report->m_totals->m_groupType = 2;
        fillSummaries(*report->m_totals);
        made = chart() != nullptr;
    }
    XChart *chart() const
    {
        return dynamic_cast<XChart *>(static_cast<XObj *>(org.generator->Charts().front()));
    }
};

CWizardInput &wizardInput()
{
    static CWizardInput input;
    return input;
}

/// A sheet over the report, shown on its first page.
std::unique_ptr<CReportWizard> shownSheet(CWizardInput &input)
{
    auto sheet = std::make_unique<CReportWizard>(*input.report, input.chart(), nullptr, nullptr);
    sheet->resize(640, 480);
    sheet->show();
    QCoreApplication::processEvents();
    return sheet;
}

/// Rounds of a new shown sheet each, timing `show` (which answers whether it showed all).
void runPageRounds(benchmark::State &state,
                   const std::function<bool(CReportWizard &, CWizardInput &)> &show)
{
    CWizardInput &input = wizardInput();
    if (!input.made) {
        state.SkipWithError("the organisation or its report were not made");
        return;
    }
    std::vector<double> rounds;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CReportWizard> sheet = shownSheet(input);
        state.ResumeTiming();
        const auto start = WizardClock::now();
        const bool shown = show(*sheet, input);
        QCoreApplication::processEvents();
        rounds.push_back(
            std::chrono::duration<double, std::milli>(WizardClock::now() - start).count());
        if (!shown) {
            state.SkipWithError("the page did not show the whole report");
            return;
        }
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
    bench::putRounds(state, rounds);
}

void BM_SelectFieldsShow(benchmark::State &state)
{
    CWizardInput &input = wizardInput();
    if (!input.made) {
        state.SkipWithError("the organisation or its report were not made");
        return;
    }
    std::vector<double> rounds;
    for (auto _ : state) {
        const auto start = WizardClock::now();
        std::unique_ptr<CReportWizard> sheet = shownSheet(input);
        rounds.push_back(
            std::chrono::duration<double, std::milli>(WizardClock::now() - start).count());
        CRepSelFieldsPg *page = sheet->SelectFieldsPage();
        if (!page || !page->isVisible() || page->SelectedGrid()->GetRowCount() != kColumns) {
            state.SkipWithError("Select Fields was not shown");
            return;
        }
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
    bench::putRounds(state, rounds);
}
BENCHMARK(BM_SelectFieldsShow)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_ReportSummaryShow(benchmark::State &state)
{
    runPageRounds(state, [](CReportWizard &sheet, CWizardInput &input) {
        CRepSummaryPg *page = sheet.SummaryPage();
        if (!sheet.SetActivePage(page))
            return false;
        int levels = 0;
        for (QTreeWidgetItemIterator it(page->Tree()); *it; ++it)
            ++levels;
        int numeric = 0;
        for (const XPtr<XChFieldDef> &field :
             nmReportFields::ProjectFields(input.org.project.Get()))
            numeric += nmReportFields::IsNumeric(field.Get()) ? 1 : 0;
        return levels == 1 + kGroups && page->List()->count() == numeric &&
               numeric >= int(input.numbers.size());
    });
}
BENCHMARK(BM_ReportSummaryShow)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FormatTreeShow(benchmark::State &state)
{
    runPageRounds(state, [](CReportWizard &sheet, CWizardInput &) {
        CRepFontTreePg *page = sheet.FormatPage();
        if (!sheet.SetActivePage(page))
            return false;
        // Header, the section, every level with four summaries, the count column and the
        // total count row, the report's own four summaries, Columns and each column.
        const int parts = 1 + 1 + 4 + kGroups * 5 + 2 + 1 + kColumns;
        int items = 0;
        for (QTreeWidgetItemIterator it(page->Tree()); *it; ++it)
            ++items;
        return items == parts;
    });
}
BENCHMARK(BM_FormatTreeShow)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace report_wizard_bench
