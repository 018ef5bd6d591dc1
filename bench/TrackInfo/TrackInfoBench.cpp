// The descriptions of 10,000 tracked changes of a generated organisation of 100,000 boxes:
// each change is one typed-in surname of another person, tracked while tracking is on; each
// iteration builds the description of every change from its change map (what the change
// review panel does on its first look at each item) and reads the value before the change.
// Target: the 10,000 descriptions in under 1 s.

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/TrackInfo/TrackInfoKinds.h"
#include "Corvalin/Tracking/ChangeMap.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Smorvale/Model/XVariant.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

using namespace kvx;

void BM_TrackInfoOfItems(benchmark::State &state)
{
    const int changes = static_cast<int>(state.range(1));
    bench::GeneratedOrganisation organisation(static_cast<int>(state.range(0)));
    CTracking *tracking = organisation.Built() ? CTracking::Of(organisation.project.Get()) : nullptr;
    if (!tracking || !tracking->SetTrackedChart(organisation.generator->Charts().front()->GetId())) {
        state.SkipWithError("tracking could not be switched on");
        return;
    }
    const auto &boxes = organisation.generator->Boxes();
    CFieldDef *surname = organisation.generator->Fields().Fields()[test::COrgFields::surnameField];
    const std::size_t stride = boxes.size() / static_cast<std::size_t>(changes);
    XVariant text;
    for (int i = 0; i < changes; ++i) {
        CFieldVal *value = box_field_value::ValueOf(boxes[static_cast<std::size_t>(i) * stride], surname);
        if (!value)
            continue;
        CDoingScope step(organisation.project.Get());
        text.SetText(QStringLiteral("Changed %1").arg(i));
        value->SetValue(text);
    }
    if (tracking->Items().size() < static_cast<std::size_t>(changes)) {
        state.SkipWithError("fewer tracked changes than edits");
        return;
    }
    int answered = 0;
    for (auto _ : state) {
        answered = 0;
        for (const XPtr<CTrackItem> &item : tracking->Items()) {
            CChangeMap map;
            for (CTrackDoing *doing : item->Doings())
                map.Add(doing->Step());
            XPtr<nmTrack::ICaster> info;
            XVariant before;
            if (nmTrack::CreateTrackInfo(&info, tracking, item->GetFlags(), map) &&
                info->AsEditInfo()->GetOldValue(before))
                ++answered;
        }
        benchmark::DoNotOptimize(answered);
    }
    if (answered != static_cast<int>(tracking->Items().size()))
        state.SkipWithError("a description did not answer the value before");
    state.counters["items"] = static_cast<double>(tracking->Items().size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tracking->Items().size()));
}
BENCHMARK(BM_TrackInfoOfItems)->Args({100000, 10000})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
