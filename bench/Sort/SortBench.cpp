// An import's order of a generated organisation of 100,000 boxes in the designed form (every
// box shows its fields as text): every manager's subordinates sorted by two fields (the
// department descending, then the name) as one step of the project, each round undone
// untimed (target under 2 s); and the 100,000 persons of the boxes sorted with std::sort by
// the same order's person comparison (target under 1 s). Each prints the process's first
// round (`first_ms`) beside the median of the warm rounds.

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/Sorting/AdvSortInfo.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XVariant.h"

#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;

/// The organisation the benchmarks share, made again for another size; taken apart before
/// the application ends.
std::unique_ptr<bench::GeneratedOrganisation> &sharedOrg()
{
    static std::unique_ptr<bench::GeneratedOrganisation> made;
    return made;
}

bench::GeneratedOrganisation &designedOrg(int boxes)
{
    std::unique_ptr<bench::GeneratedOrganisation> &made = sharedOrg();
    if (!made || int(made->generator->Boxes().size()) != boxes)
        made = std::make_unique<bench::GeneratedOrganisation>(
            boxes, true, test::COrgGenerator::EShape::Organisation, nullptr,
            test::COrgGenerator::EDesign::Default);
    return *made;
}

/// The id of the project's field definition named `name`; -1 without one.
long fieldId(CProject &project, const QString &name)
{
    XPtr<XIterator> list;
    project.GetFieldDefs(&list);
    XPtr<XObj> object;
    for (bool more = list && list->Reset(); more && list->Next(object);) {
        XChFieldDef *field = object->AsFieldDef();
        CDataUnknown *data = field ? static_cast<XObj *>(field)->AsDataUnknown() : nullptr;
        if (!data || !data->HasName())
            continue;
        XVariant text;
        data->GetDisplayName(text);
        if (text.GetText() == name)
            return field->GetId();
    }
    return -1;
}

/// The order of both benchmarks: the department descending, then the name.
CAdvSortInfo twoKeys(CProject &project)
{
    CAdvSortInfo order(&project, spImport);
    order.SetSortInfo(0, fieldId(project, QStringLiteral("Department")), false);
    order.SetSortInfo(1, fieldId(project, QStringLiteral("Name")), true);
    return order;
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_SortProjectTwoKeys(benchmark::State &state)
{
    bench::GeneratedOrganisation &org = designedOrg(int(state.range(0)));
    if (!org.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    const CAdvSortInfo order = twoKeys(*org.project);
    if (order.GetSortFieldsNum() != 2) {
        state.SkipWithError("the organisation has no department or name field");
        return;
    }
    double first = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int result = order.SortProject();
        const double spent = msSince(start);
        state.SetIterationTime(spent / 1000.0);
        if (first < 0)
            first = spent;
        if (result >= 10 || org.project->UndoRedo(-1) != 0) {
            state.SkipWithError("the sort or its undo failed");
            return;
        }
    }
    state.counters["first_ms"] = first;
    state.counters["boxes"] = double(org.generator->Boxes().size());
}
BENCHMARK(BM_SortProjectTwoKeys)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void BM_ComparePersonsTwoKeys(benchmark::State &state)
{
    bench::GeneratedOrganisation &org = designedOrg(int(state.range(0)));
    if (!org.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    const CAdvSortInfo order = twoKeys(*org.project);
    std::vector<XPtr<XChPerson>> held;
    for (CPosition *box : org.generator->Boxes()) {
        XPtr<XChRecord> record;
        XPtr<XChPerson> person;
        if (box->GetRecord(&record) && record && record->GetPerson(&person) && person)
            held.push_back(person);
    }
    std::vector<XChPerson *> persons;
    for (const XPtr<XChPerson> &person : held)
        persons.push_back(person.Get());
    double first = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<XChPerson *> sorted = persons;
        std::sort(sorted.begin(), sorted.end(), [&order](XChPerson *a, XChPerson *b) {
            return order.ComparePersons(a, b) < 0;
        });
        benchmark::DoNotOptimize(sorted.data());
        const double spent = msSince(start);
        state.SetIterationTime(spent / 1000.0);
        if (first < 0)
            first = spent;
    }
    state.counters["first_ms"] = first;
    state.counters["persons"] = double(persons.size());
}
BENCHMARK(BM_ComparePersonsTwoKeys)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace

// On the offscreen platform unless another is named.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    sharedOrg().reset();
    benchmark::Shutdown();
    return 0;
}
