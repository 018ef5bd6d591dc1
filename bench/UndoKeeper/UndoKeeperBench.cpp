// Storable undo data of tracked changes in a generated organisation of 100,000 boxes.
// BM_StoreDeletedBranch: the tracked step that deletes the branch closest to 5,841 boxes
// converted to its stored form (objects named by identities); target under 100 ms.
// BM_RebuildDeletedBranch: that stored form rebuilt into a live step, every identity found in
// the keeper's table (the deleted boxes cannot be navigated to); target under 100 ms.
// Beside them, for scale, a plain copy of the step's record bytes (the peer: the least any
// conversion must do), and the ratio.
// BM_ResolveBoxesAfterReopening: the organisation saved as a viewer file and read into a new
// project (outside the timing), then 10,000 box identities resolved in one pass that indexes
// the chart's objects once; target under 100 ms.
// BM_TrackedDeletionCapture: the branch closest to 5,000 boxes of a 20,000-box organisation
// deleted as one step with tracking on, the information about the deleted objects captured by
// the delete-item post-step (undone and redone untracked); each deletion is undone outside the
// timing. Beside it the same deletion with tracking off (the peer), and the ratio.

#include "../../Source/Corvalin/tests/BytesSource.h"
#include "../Support/BranchMove.h"
#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Boundary/XSaveBytes.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/ObjectStream/ViewerReader.h"
#include "Corvalin/ObjectStream/ViewerWriter.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Corvalin/Tracking/UndoKeeper.h"
#include "Corvalin/Tracking/Unid.h"
#include "Corvalin/Undo/Doing.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The tracked deletion of the branch closest to 5,841 boxes, with the doing that holds the
/// removal of the tracked chart.
struct DeletedBranch
{
    bench::BranchMove setting{100000, 5841};
    CSelfDestroyDoing step;
    CTrackDoing *doing = nullptr;

    DeletedBranch()
    {
        if (!setting.Ready())
            return;
        CProject &project = *setting.organisation.project;
        CTracking *tracking = CTracking::Of(&project);
        const int chart = setting.organisation.generator->Charts().front()->GetId();
        if (!tracking || !tracking->SetTrackedChart(chart))
            return;
        {
            CDoingScope scope(&project);
            CHierarchyEdit(*setting.organisation.generator->Hierarchy())
                .DeleteBoxInCharts(setting.branch);
        }
        if (tracking->Items().empty())
            return;
        std::size_t largest = 0;
        for (CTrackDoing *each : tracking->Items().front()->Doings()) {
            if (track_kind::ChangeOf(each->GetKind()) == track_kind::tkDelete && each->Step() &&
                each->Step()->ByteCount() > largest) {
                largest = each->Step()->ByteCount();
                doing = each;
            }
        }
        if (doing)
            step = doing->Keeper().LiveHold();
    }
    bool Ready() const { return static_cast<bool>(step); }
};

DeletedBranch &deletedBranch()
{
    static DeletedBranch made;
    return made;
}

void BM_StoreDeletedBranch(benchmark::State &state)
{
    DeletedBranch &branch = deletedBranch();
    if (!branch.Ready()) {
        state.SkipWithError("no tracked deletion of a branch");
        return;
    }
    CUndoKeeper keeper;
    double storeMs = 0;
    double copyMs = 0;
    int stored = 0;
    for (auto _ : state) {
        QByteArray form;
        QByteArray table;
        auto start = Clock::now();
        stored = keeper.Store(form, table, *branch.step.Get());
        storeMs += millisecondsSince(start);
        start = Clock::now();
        std::vector<unsigned char> copy = branch.step.Get()->CopyBytes();
        benchmark::DoNotOptimize(copy.data());
        copyMs += millisecondsSince(start);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["branch_boxes"] = branch.setting.size;
    state.counters["record_bytes"] = static_cast<double>(branch.step.Get()->ByteCount());
    state.counters["stored_bytes"] = stored;
    state.counters["store_ms"] = storeMs / runs;
    state.counters["copy_ms"] = copyMs / runs;
    state.counters["store_to_copy"] = copyMs > 0 ? storeMs / copyMs : 0;
}
BENCHMARK(BM_StoreDeletedBranch)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_RebuildDeletedBranch(benchmark::State &state)
{
    DeletedBranch &branch = deletedBranch();
    if (!branch.Ready()) {
        state.SkipWithError("no tracked deletion of a branch");
        return;
    }
    // The doing's own keeper holds the deleted boxes in its table.
    CUndoKeeper &keeper = const_cast<CUndoKeeper &>(branch.doing->Keeper());
    const QByteArray form = keeper.StoredForm();
    double rebuildMs = 0;
    for (auto _ : state) {
        keeper.Load(form.constData(), static_cast<int>(form.size()));
        const auto start = Clock::now();
        CSelfDestroyDoing rebuilt = keeper.GetStep();
        rebuildMs += millisecondsSince(start);
        if (!rebuilt || rebuilt.Get()->ByteCount() != branch.step.Get()->ByteCount()) {
            state.SkipWithError("the step was not rebuilt whole");
            return;
        }
    }
    state.counters["branch_boxes"] = branch.setting.size;
    state.counters["rebuild_ms"] = rebuildMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RebuildDeletedBranch)->Iterations(5)->Unit(benchmark::kMillisecond);

/// Deletes the branch in every chart as one step; answers the milliseconds it took and undoes
/// it again (outside the time). Zero when the branch did not go or did not come back.
double timedBranchDeletion(bench::BranchMove &setting)
{
    CProject &project = *setting.organisation.project;
    const auto start = Clock::now();
    {
        CDoingScope scope(&project);
        CHierarchyEdit(*setting.organisation.generator->Hierarchy())
            .DeleteBoxInCharts(setting.branch);
    }
    const double ms = millisecondsSince(start);
    if (!setting.branch->IsDeleted())
        return 0;
    project.UndoRedo(-1);
    return setting.branch->IsDeleted() || setting.branch->ParentBox() != setting.oldParent ? 0 : ms;
}

void BM_TrackedDeletionCapture(benchmark::State &state)
{
    bench::BranchMove setting(20000, 5000);
    CTracking *tracking =
        setting.Ready() ? CTracking::Of(setting.organisation.project.Get()) : nullptr;
    if (!tracking) {
        state.SkipWithError("no organisation");
        return;
    }
    const int chart = setting.organisation.generator->Charts().front()->GetId();
    double trackedMs = 0;
    double untrackedMs = 0;
    double informationBytes = 0;
    double doings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tracking->SetTrackedChart(-1);
        const double plain = timedBranchDeletion(setting);
        tracking->SetTrackedChart(chart);
        state.ResumeTiming();
        const double tracked = timedBranchDeletion(setting);
        state.PauseTiming();
        if (plain == 0 || tracked == 0) {
            state.SkipWithError("the branch was not deleted and brought back");
            return;
        }
        untrackedMs += plain;
        trackedMs += tracked;
        // Redone once more to see what the capture wrote, then undone.
        {
            CDoingScope scope(setting.organisation.project.Get());
            CHierarchyEdit(*setting.organisation.generator->Hierarchy())
                .DeleteBoxInCharts(setting.branch);
        }
        informationBytes = 0;
        doings = 0;
        if (!tracking->Items().empty()) {
            for (CTrackDoing *doing : tracking->Items().front()->Doings()) {
                informationBytes += static_cast<double>(doing->Information().size());
                ++doings;
            }
        }
        setting.organisation.project->UndoRedo(-1);
        state.ResumeTiming();
    }
    if (informationBytes == 0)
        state.SkipWithError("the deletion captured no information");
    const auto runs = static_cast<double>(state.iterations());
    state.counters["branch_boxes"] = setting.size;
    state.counters["doings"] = doings;
    state.counters["information_bytes"] = informationBytes;
    state.counters["tracked_ms"] = trackedMs / runs;
    state.counters["untracked_ms"] = untrackedMs / runs;
    state.counters["tracked_to_untracked"] = untrackedMs > 0 ? trackedMs / untrackedMs : 0;
    tracking->SetTrackedChart(-1);
    setting.organisation.project->ClearHistory(true, true);
}
BENCHMARK(BM_TrackedDeletionCapture)->Iterations(3)->Unit(benchmark::kMillisecond);

class KeptBytes final : public XSaveBytes
{
public:
    bool Write(long count, const void *data) override
    {
        bytes.append(static_cast<const char *>(data), count);
        return true;
    }
    bool Close(int) override { return true; }
    QByteArray bytes;
};

void BM_ResolveBoxesAfterReopening(benchmark::State &state)
{
    bench::GeneratedOrganisation organisation(100000);
    if (!organisation.Built()) {
        state.SkipWithError("no organisation");
        return;
    }
    std::vector<Unid> identities;
    for (CPosition *box : organisation.generator->Boxes()) {
        if (identities.size() == 10000)
            break;
        Unid unid;
        MakeUnid(box, unid);
        identities.push_back(unid);
    }
    KeptBytes file;
    XPtr<QY5::CWriter> writer;
    writer.Assign(new QY5::CWriter(&file, 0));
    if (writer->WriteProject(organisation.project.Get()) != 0) {
        state.SkipWithError("the organisation was not written");
        return;
    }
    XPtr<CProject> reopened = CProject::MakeProject();
    reopened->Attach();
    test::BytesSource source(file.bytes);
    XPtr<CReadFilter> filter;
    filter.Assign(new CReadFilter(&source, 1024));
    XPtr<QY5::CReader> reader;
    reader.Assign(new QY5::CReader(filter.Get()));
    if (reader->Read(reopened.Get()) != 0) {
        state.SkipWithError("the file was not read");
        return;
    }
    int found = 0;
    for (auto _ : state) {
        found = 0;
        CUnidIndexHold index;
        for (const Unid &unid : identities)
            found += ResolveUnid(unid, reopened.Get(), index.Get()) ? 1 : 0;
    }
    if (found != static_cast<int>(identities.size()))
        state.SkipWithError("not every box was found");
    state.counters["identities"] = static_cast<double>(identities.size());
    state.counters["found"] = found;
    reopened->ClearHistory(true, true);
    reopened->Detach();
}
BENCHMARK(BM_ResolveBoxesAfterReopening)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
