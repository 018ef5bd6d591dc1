// The edit copies the manage dialogs work on, over a designed organisation of 1,000 boxes:
// - a directory of 100 columns (the organisation's fields and text fields made beside them)
//   loaded into a copy, its entries reversed and each marked changed, then saved in one step:
//   the look, the name, every entry written and moved into the new order, the stale columns
//   removed: target under 20 ms (`median_ms`, `first_ms` the first round);
// - 1,000 groups of the project, each with a condition and display options, loaded into group
//   copies as a group list fills: target under 20 ms (`median_ms`, `first_ms`).

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/EditCopies/XDirectory.h"
#include "Widgora/EditCopies/XGroup.h"

#include "../Support/GeneratedOrganisation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace kvx::edit_copies_bench {

using Clock = std::chrono::steady_clock;

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QString nameOf(XObj *object)
{
    auto *data = object ? dynamic_cast<XDataUnknown *>(object) : nullptr;
    XVariant name;
    return data && data->GetValue(name) ? name.GetText() : QString();
}

struct Organisation
{
    bench::GeneratedOrganisation org{1000, true, test::COrgGenerator::EShape::Organisation, nullptr,
                                     test::COrgGenerator::EDesign::Default};
    XChProject *Project() const { return org.project.Get(); }
};

void BM_DirectoryOfHundredSaved(benchmark::State &state)
{
    Organisation chart;
    XChProject *project = chart.Project();
    if (!chart.org.Built() || !project) {
        state.SkipWithError("no organisation");
        return;
    }
    const int columns = int(state.range(0));
    std::vector<long> ids;
    for (CFieldDef *field : chart.org.generator->Fields().Fields())
        ids.push_back(field->GetId());
    {
        CDoingScope step(project);
        while (int(ids.size()) < columns) {
            XPtr<XChFieldDef> made;
            if (project->NewFieldDef(&made, -1) == -1 || !made)
                break;
            auto *field = dynamic_cast<CFieldDef *>(made.Get());
            const std::int32_t schema = 0x101;
            field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
            XVariant name;
            name.SetText(QStringLiteral("Column %1").arg(ids.size()));
            field->SetValue(name);
            ids.push_back(field->GetId());
        }
    }
    XPtr<XChIndex> index;
    if (project->NewIndex(&index) == -1 || !index) {
        state.SkipWithError("no directory");
        return;
    }
    {
        CDoingScope step(project);
        for (const long id : ids) {
            XPtr<XChIndexItem> item;
            index->AddField(&item, int(id), nullptr);
        }
    }
    std::vector<double> times;
    for (auto _ : state) {
        XPtr<XDirectory> directory = XDirectory::Load(index.Get());
        if (!directory || int(directory->Items().size()) != columns) {
            state.SkipWithError("the copy does not hold every column");
            return;
        }
        std::reverse(directory->Items().begin(), directory->Items().end());
        for (const auto &entry : directory->Items())
            entry->SetModified();
        directory->SetModified();
        directory->Items().front()->SetLabel(QStringLiteral("First %1").arg(times.size()));
        const auto start = Clock::now();
        {
            CDoingScope step(project);
            if (directory->Save(static_cast<XProject *>(project)) != XDirectory::ESaveResult::Written) {
                state.SkipWithError("the directory was not written");
                return;
            }
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        XPtr<XIterator> items;
        index->GetItems(&items);
        XPtr<XObj> first;
        if (!items || items->Count() != columns || !items->Reset() || !items->Next(first) ||
            XPtr<XChIndexItem>(first.Get())->GetId() != directory->Items().front()->FieldId() ||
            nameOf(first.Get()) != directory->Items().front()->Label()) {
            state.SkipWithError("the columns are not in the copy's order");
            return;
        }
    }
    state.counters["median_ms"] = medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
}
BENCHMARK(BM_DirectoryOfHundredSaved)->Arg(100)->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_ThousandGroupsLoaded(benchmark::State &state)
{
    Organisation chart;
    XChProject *project = chart.Project();
    if (!chart.org.Built() || !project) {
        state.SkipWithError("no organisation");
        return;
    }
    const int count = int(state.range(0));
    XPtr<XIterator> before;
    project->GetExpGroups(&before);
    const int existing = before ? int(before->Count()) : 0;
    {
        CDoingScope step(project);
        for (int at = 0; at < count; ++at) {
            XPtr<XGroup> group(new XGroup);
            group->SetName(QStringLiteral("Group%1").arg(at + 1));
            group->m_expression = CExpression::New(at % 2 == 0);
            group->m_groupValue = at % 3 == 0 ? egHideOutside : egHideContent;
            group->m_groupFlag = 1;
            if (group->Save(static_cast<XProject *>(project)) != XGroup::ESaveResult::Written) {
                state.SkipWithError("a group was not made");
                return;
            }
        }
    }
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::vector<XPtr<XGroup>> copies;
        XPtr<XIterator> groups;
        project->GetExpGroups(&groups);
        groups->Reset();
        XPtr<XObj> next;
        while (groups->Next(next))
            if (XPtr<XChExpGroup> group{next.Get()})
                copies.push_back(XGroup::Load(group.Get()));
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (int(copies.size()) != existing + count || copies.back()->Name().isEmpty()) {
            state.SkipWithError("a group was not loaded");
            return;
        }
    }
    state.counters["median_ms"] = medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
}
BENCHMARK(BM_ThousandGroupsLoaded)->Arg(1000)->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace kvx::edit_copies_bench
