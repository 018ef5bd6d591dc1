// The holders and the profile copy, over a designed organisation of 1,000 boxes:
// - a holder of the project's 1,000 groups (each with a condition and display options), one
//   of them renamed, saved back as the manage dialog's OK does: every copy looked at, the one
//   renamed written, the order command over all of them: target under 50 ms (`median_ms`,
//   `first_ms` the first round);
// - a standard profile of 200 entries (the organisation's fields and text fields made beside
//   them) loaded into a copy, its entries reversed and each marked changed, then saved in one
//   step: the name, the style, every entry written and moved into the new order, the stale
//   items removed: target under 30 ms (`median_ms`, `first_ms`).

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/EditCopies/ICallCondFormat.h"
#include "Widgora/EditCopies/XProfile.h"
#include "Widgora/Holders/XGroupHolder.h"

#include "../Support/GeneratedOrganisation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace kvx::holders_bench {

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
    XProject *AsProject() const { return static_cast<XProject *>(org.project.Get()); }
};

void BM_ThousandGroupsSavedAfterARename(benchmark::State &state)
{
    Organisation chart;
    XChProject *project = chart.Project();
    if (!chart.org.Built() || !project) {
        state.SkipWithError("no organisation");
        return;
    }
    const int count = int(state.range(0));
    {
        CDoingScope step(project);
        for (int at = 0; at < count; ++at) {
            XPtr<XGroup> group(new XGroup);
            group->SetName(QStringLiteral("Group%1").arg(at + 1));
            group->m_expression = CExpression::New(at % 2 == 0);
            group->m_groupValue = at % 3 == 0 ? egHideOutside : egHideContent;
            group->m_groupFlag = 1;
            if (group->Save(chart.AsProject()) != XGroup::ESaveResult::Written) {
                state.SkipWithError("a group was not made");
                return;
            }
        }
    }
    std::vector<double> times;
    for (auto _ : state) {
        XGroupHolder holder;
        holder.LoadGroups(chart.AsProject(), -1);
        if (holder.GetSize() < count) {
            state.SkipWithError("the holder does not list every group");
            return;
        }
        const int renamed = count / 2;
        const QString name = QStringLiteral("Renamed %1").arg(times.size());
        holder.SetNameAt(renamed, name);
        const auto start = Clock::now();
        bool saved = false;
        {
            CDoingScope step(project);
            saved = holder.SaveGroups(chart.AsProject(), nullptr);
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!saved || nameOf(static_cast<XObj *>(holder.CopyAt(renamed)->getOriginal())) != name) {
            state.SkipWithError("the rename was not written");
            return;
        }
    }
    state.counters["median_ms"] = medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
}
BENCHMARK(BM_ThousandGroupsSavedAfterARename)->Arg(1000)->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_StandardProfileSaved(benchmark::State &state)
{
    Organisation chart;
    XChProject *project = chart.Project();
    if (!chart.org.Built() || !project) {
        state.SkipWithError("no organisation");
        return;
    }
    const int entries = int(state.range(0));
    {
        CDoingScope step(project);
        XPtr<XIterator> fields;
        project->GetFieldDefs(&fields);
        int have = fields ? int(fields->Count()) : 0;
        while (have < entries) {
            XPtr<XChFieldDef> made;
            if (project->NewFieldDef(&made, -1) == -1 || !made)
                break;
            auto *field = dynamic_cast<CFieldDef *>(made.Get());
            const std::int32_t schema = 0x101;
            field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
            XVariant name;
            name.SetText(QStringLiteral("Column %1").arg(have));
            field->SetValue(name);
            ++have;
        }
    }
    XPtr<XProfile> made(new XProfile(QStringLiteral("Staff"), chart.AsProject(), nullptr, true));
    made->Items().resize(std::min<std::size_t>(made->Items().size(), std::size_t(entries)));
    {
        CDoingScope step(project);
        if (!made->Save(chart.AsProject()) || !made->GetOriginalProfile()) {
            state.SkipWithError("the profile was not made");
            return;
        }
    }
    XChProfile *engine = made->GetOriginalProfile();
    std::vector<double> times;
    for (auto _ : state) {
        XProfile *loaded = nullptr;
        static struct CNoCondFormat final : ICallCondFormat
        {
            bool PrepareProfile(XProfile &, const std::vector<std::int32_t> &) override { return false; }
            int ShowDialog(QWidget *) override { return 0; }
            void CommitChanges() override {}
        } none;
        XProfile::NewProfile(&loaded, engine, chart.AsProject(), &none);
        XPtr<XProfile> profile;
        profile.Attach(loaded);
        if (!profile || int(profile->Items().size()) != entries) {
            state.SkipWithError("the copy does not hold every entry");
            return;
        }
        std::reverse(profile->Items().begin(), profile->Items().end());
        for (const auto &entry : profile->Items())
            entry->SetModified();
        profile->Items().front()->SetLabel(QStringLiteral("First %1").arg(times.size()));
        profile->SetModified();
        const auto start = Clock::now();
        bool saved = false;
        {
            CDoingScope step(project);
            saved = profile->Save(chart.AsProject());
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        XPtr<XIterator> items;
        engine->GetItems(&items);
        XPtr<XObj> first;
        if (!saved || !items || int(items->Count()) != entries || !items->Reset() ||
            !items->Next(first) ||
            XPtr<XChProfileItem>(first.Get())->GetId() != profile->Items().front()->FieldId()) {
            state.SkipWithError("the entries are not in the copy's order");
            return;
        }
    }
    state.counters["median_ms"] = medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
}
BENCHMARK(BM_StandardProfileSaved)->Arg(200)->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace kvx::holders_bench
