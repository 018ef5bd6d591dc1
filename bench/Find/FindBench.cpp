// The find engine over the chart window of a designed organisation of 100,000 boxes, every
// box showing its fields, 10,000 of them holding "Qorvex" in their surname:
// BM_FindCollect: a Find Next after the text to find changed: every shown field of the
// entire chart searched, the 10,000 hits collected, the first selected; target under 400 ms
// (`median_ms`, `first_ms` the first round).
// BM_FindNextStep: one Find Next step after a collection, the next box selected and brought
// into sight; target under 5 ms (`median_ms`).
// BM_FindProbes: the enable probes of one idle pass (is there a next hit, a previous one) at
// 10,000 hits; target under 50 us (`median_us`).
// BM_AdvancedFind: an Advanced Find Next over the entire chart after its criteria changed (the
// first row: any field contains the text, as the text to find fills it): every box's criteria
// tested, the 10,000 boxes that hold collected, the first selected; target under 600 ms
// (`median_ms`, `first_ms`).
// BM_ReplaceAll: Replace All of the 10,000 hits in one undo step (the text replaced back and
// forth round by round); target under 2 s (`median_s`, `first_s`).
// BM_FindWindowFirstShown: the find window made and shown with its three pages as the Replace
// command opens it (each round a new window); target under 150 ms (`first_ms`, `warm_ms`).
// BM_FindWindowSwitchChart: with the window open on Advanced Find, the user goes to another
// chart whose project has 2,000 fields more: the pages rebind to its settings and the four
// rows' field lists are refilled; target under 20 ms (`first_ms`, `warm_ms`).

#include "Platform/Prompter/Prompter.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Panovex/Find/FindAdvancedExpressionDlg.h"
#include "Panovex/Find/FindAdvancedFindDlg.h"
#include "Panovex/Find/FindBaseDlg.h"
#include "Panovex/Find/FindHolder.h"
#include "Panovex/Find/FindInfo.h"
#include "Smorvale/Model/XVariant.h"
#include "../Support/ChartViewInput.h"
#include "../Support/GuiBenchmarkMain.h"
#include "../Support/Rounds.h"

#include <QtWidgets/QComboBox>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

/// The engine's questions answered as a user who goes no further does (No, OK), no window
/// shown.
class CQuietPrompter final : public zt::platform::IPrompter
{
public:
    CQuietPrompter() { m_former = zt::platform::setPrompter(this); }
    ~CQuietPrompter() override { zt::platform::setPrompter(m_former); }
    int Message(QWidget *, const QString &, const QString &, zt::platform::PromptButtons buttons,
                zt::platform::PromptIcon) override
    {
        return zt::platform::safeAnswer(buttons);
    }
    int RunModal(QDialog *) override { return 0; }

private:
    zt::platform::IPrompter *m_former = nullptr;
};

constexpr int kBoxes = 100000;
constexpr int kHits = 10000;

struct CFindInput
{
    test::CModelTestApp app;
    test::CDesignedOrg org;
    std::unique_ptr<CZentrelView> view;

    CFindInput()
        : org(app, kBoxes)
    {
        if (!org.built)
            return;
        // The text searched for, written before the chart is shown (no window to bring up to
        // date at each step).
        const std::vector<CPosition *> &boxes = org.generator->Boxes();
        const std::size_t every = boxes.size() / kHits;
        for (std::size_t at = 0; at < boxes.size() && named < kHits; at += every)
            named += org.SetSurname(boxes[at], QStringLiteral("Qorvex")) == 0 ? 1 : 0;
        org.project->ClearHistory(true, true);
        view = kvx::bench::openBenchView(org.Model(), org.FirstSubChart().Get());
        holder = dynamic_cast<nsFind::FindHolder *>(app.getFindHolder());
    }
    bool Ready() const { return view && view->GetTessarin(); }
    /// A search as the find window starts one.
    bool Search(const QString &text, int searchType, int step)
    {
        holder->GetCommonSettings().SearchType.Set(searchType);
        holder->FindWhatProp().Set(text);
        return holder->DoFind(step);
    }

    CQuietPrompter prompter;
    nsFind::FindHolder *holder = nullptr;
    int named = 0;
};

CFindInput &findInput()
{
    static auto *input = new CFindInput;
    return *input;
}

bool ready(benchmark::State &state, CFindInput &input)
{
    if (!input.Ready() || !input.holder || input.named != kHits) {
        state.SkipWithError("the organisation or its find engine was not made");
        return false;
    }
    input.holder->FindModeProp().Set(1);
    return true;
}

void BM_FindCollect(benchmark::State &state)
{
    CFindInput &input = findInput();
    if (!ready(state, input))
        return;
    std::vector<double> times;
    int round = 0;
    for (auto _ : state) {
        // Another text of the same letters: the hits are collected anew.
        const QString text = ++round % 2 ? QStringLiteral("Qorvex") : QStringLiteral("qorvex");
        const auto start = Clock::now();
        input.Search(text, 1, nsFind::IFindHolder::eFindNext);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = kvx::bench::medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    nsFind::FindInfo *info = input.holder->ActiveFindInfo();
    state.counters["hits"] = info ? double(info->HitCount()) : 0;
}
BENCHMARK(BM_FindCollect)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_FindNextStep(benchmark::State &state)
{
    CFindInput &input = findInput();
    if (!ready(state, input))
        return;
    input.Search(QStringLiteral("Qorvex"), 1, nsFind::IFindHolder::eFindNext);
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        input.Search(QStringLiteral("Qorvex"), 1, nsFind::IFindHolder::eFindNext);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = kvx::bench::medianOf(times);
}
BENCHMARK(BM_FindNextStep)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_FindProbes(benchmark::State &state)
{
    CFindInput &input = findInput();
    if (!ready(state, input))
        return;
    input.Search(QStringLiteral("Qorvex"), 1, nsFind::IFindHolder::eFindNext);
    std::vector<double> times;
    bool any = false;
    for (auto _ : state) {
        const auto start = Clock::now();
        any = input.holder->DoFind(nsFind::IFindHolder::eHasNext) &&
              input.holder->DoFind(nsFind::IFindHolder::eHasPrevious);
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    state.counters["median_us"] = kvx::bench::medianOf(times);
    state.counters["found"] = any ? 1 : 0;
}
BENCHMARK(BM_FindProbes)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_AdvancedFind(benchmark::State &state)
{
    CFindInput &input = findInput();
    if (!ready(state, input))
        return;
    input.holder->FindModeProp().Set(4);
    input.holder->GetAdvancedSettings().SearchArea.Set(0);
    std::vector<double> times;
    int round = 0;
    for (auto _ : state) {
        // Another text of the same letters: new criteria, the boxes tested anew.
        const QString text = ++round % 2 ? QStringLiteral("Qorvex") : QStringLiteral("qorvex");
        const auto start = Clock::now();
        input.Search(text, 1, nsFind::IFindHolder::eFindNext);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    nsFind::FindInfo *info = input.holder->ActiveFindInfo();
    state.counters["hits"] = info ? double(info->HitCount()) : 0;
    input.holder->FindModeProp().Set(1);
    state.counters["median_ms"] = kvx::bench::medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
}
BENCHMARK(BM_AdvancedFind)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReplaceAll(benchmark::State &state)
{
    CFindInput &input = findInput();
    if (!ready(state, input))
        return;
    nsFind::ReplaceSettings &replace = input.holder->GetReplaceSettings();
    input.holder->FindModeProp().Set(2);
    replace.SearchArea.Set(0);
    std::vector<double> times;
    int round = 0;
    for (auto _ : state) {
        const bool forth = ++round % 2;
        replace.ReplaceWith.Set(forth ? QStringLiteral("Zelmar") : QStringLiteral("Qorvex"));
        replace.ReplaceType.Set(1);
        const auto start = Clock::now();
        input.Search(forth ? QStringLiteral("Qorvex") : QStringLiteral("Zelmar"), 0,
                     nsFind::IFindHolder::eFindNext);
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        replace.ReplaceType.Set(0);
    }
    input.holder->FindModeProp().Set(1);
    state.counters["median_s"] = kvx::bench::medianOf(times);
    state.counters["first_s"] = times.empty() ? 0 : times.front();
    state.counters["steps"] = double(input.org.UndoCount());
}
BENCHMARK(BM_ReplaceAll)->Unit(benchmark::kMillisecond)->Iterations(4);

constexpr int kWindowFields = 2000;

/// A designed organisation of the find input's application with `kWindowFields` more fields
/// ("Field n", every tenth a number, the others texts) and its main view.
struct CFieldsChart
{
    test::CDesignedOrg org;
    std::unique_ptr<CZentrelView> view;

    explicit CFieldsChart(test::CModelTestApp &app)
        : org(app, 50)
    {
        if (!org.built)
            return;
        {
            CDoingScope step(org.project);
            for (int at = 0; at < kWindowFields; ++at) {
                XPtr<XChFieldDef> made;
                org.project->NewFieldDef(&made, -1);
                auto *own = dynamic_cast<CFieldDef *>(made.Get());
                if (!own)
                    continue;
                const std::int32_t schema = at % 10 == 0 ? 0x904 : 0x101;
                own->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
                XVariant name;
                name.SetText(QStringLiteral("Field %1").arg(at));
                own->SetValue(name);
            }
        }
        org.project->ClearHistory(true, true);
        view = kvx::bench::openBenchView(org.Model(), org.FirstSubChart().Get());
    }
    /// The user works in this chart: the hub tells the holder by its view's selection change.
    void WorkIn(nsFind::FindHolder &holder) { holder.OnSelectionChanged(view.get(), view.get()); }
};

/// The find window opened as the Replace command opens it: the three pages offered.
void openWindow(nsFind::FindHolder &holder, int mode)
{
    holder.UiFlagsProp().Set(7);
    holder.TitleProp().Set(QStringLiteral("Find and Replace"));
    holder.ShowUIProp().Set(true);
    holder.FindModeProp().Set(mode);
    QApplication::processEvents(); // shown and painted
}

void closeWindow(nsFind::FindHolder &holder)
{
    holder.ShowUIProp().Set(false);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_FindWindowFirstShown(benchmark::State &state)
{
    CFindInput &input = findInput();
    if (!ready(state, input))
        return;
    closeWindow(*input.holder);
    std::vector<double> times;
    int pages = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        openWindow(*input.holder, 2);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        nsFind::CFindBaseDlg *window = input.holder->Window();
        pages = window && window->isVisible()
                    ? int(window->Page(1) != nullptr) + int(window->Page(2) != nullptr) +
                          int(window->Page(4) != nullptr)
                    : 0;
        closeWindow(*input.holder); // each round a window made anew
    }
    kvx::bench::putRounds(state, times);
    state.counters["pages"] = pages;
    input.holder->FindModeProp().Set(1);
}
BENCHMARK(BM_FindWindowFirstShown)->Unit(benchmark::kMillisecond)->Iterations(11);

void BM_FindWindowSwitchChart(benchmark::State &state)
{
    CFindInput &input = findInput();
    if (!ready(state, input))
        return;
    // Made once, kept to the end of the run (their views outlive the benchmarks' statics).
    static auto *charts = new std::array<std::unique_ptr<CFieldsChart>, 2>{
        std::make_unique<CFieldsChart>(input.app), std::make_unique<CFieldsChart>(input.app)};
    if (!(*charts)[0]->view || !(*charts)[1]->view) {
        state.SkipWithError("the charts of many fields were not made");
        return;
    }
    (*charts)[0]->WorkIn(*input.holder);
    openWindow(*input.holder, 4);
    const auto page = [&input]() -> nsFind::CFindAdvancedFindDlg * {
        nsFind::CFindBaseDlg *window = input.holder->Window();
        return window ? dynamic_cast<nsFind::CFindAdvancedFindDlg *>(window->Page(4)) : nullptr;
    };
    if (!page() || !page()->Row(3)) {
        state.SkipWithError("the Advanced Find page was not shown");
        return;
    }
    std::vector<double> times;
    int round = 0;
    for (auto _ : state) {
        CFieldsChart &to = *(*charts)[++round % 2];
        const auto start = Clock::now();
        to.WorkIn(*input.holder);
        QApplication::processEvents(); // the page repainted
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    kvx::bench::putRounds(state, times);
    state.counters["items"] =
        page() && page()->Row(3) ? double(page()->Row(3)->FieldCombo()->count()) : -1;
    closeWindow(*input.holder);
}
BENCHMARK(BM_FindWindowSwitchChart)->Unit(benchmark::kMillisecond)->Iterations(21);

} // namespace

// The chart measures text and the view is a window: a widget application.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    return kvx::bench::RunGuiBenchmarks<QApplication>(argc, argv);
}
