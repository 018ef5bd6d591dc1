// The grid window over the generated organisation of 100,000 persons, ten field values of
// each person's box a row.
// BM_FillGrid: the rows written through SetInnerText into a fresh grid (target under 1 s;
// `grid_ms`), beside a QStandardItemModel (no view) given the same texts
// (`peer_ms`, and `ratio`, ours over the peer's).
// BM_CopyWhole: the filled grid copied whole as tab-separated text (target under 1 s;
// `grid_ms`), beside the same walk over the QStandardItemModel (`peer_ms`, `ratio`).
// BM_SelectedRows: GetSelectedRows over 50,000 one-row areas (target under 50 ms).
// BM_PagePlan: the page plan of 100,000 rows of ten columns (target under 100 ms).
// BM_GridHtml: that grid's whole range made into an HTML table and plain text, its cells in
// four text styles (each described once) and every other row coloured (target under 1 s).
// BM_ListSelectedCount, BM_ListItemStates, BM_ListNextItemWalk: a list of 100,000 items with
// 1,000 selected areas of 50 rows each, just selected: the selected count, the selected state
// of every item, and the walk over the selected items by GetNextItem (each under 50 ms).

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/TextStyle.h"
#include "OrgGenerator.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Grid/GridPagePlan.h"
#include "Panovex/Grid/GridWnd.h"
#include "Panovex/PanelOutput/GridHtmlWriter.h"
#include "Panovex/Lists/ExtListCtrl.h"
#include "Panovex/PanelOutput/GridTextStyleHolder.h"

#include <QtGui/QClipboard>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;
constexpr int kFields = 10;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The texts of the organisation's rows: ten field values of every box, row by row.
struct CGridTexts
{
    int rows = 0;
    std::vector<QString> texts;

    CGridTexts()
    {
        XPtr<CProject> project = CProject::MakeProject();
        project->Attach();
        test::COrgGenerator generator(*project, 100000);
        generator.SetWithPersons(true);
        if (generator.Build() != test::COrgGenerator::EBuild::Built)
            return;
        const auto &fields = generator.Fields().Fields();
        XVariant scratch;
        for (CPosition *box : generator.Boxes()) {
            for (int f = 0; f < kFields; ++f) {
                QString text;
                if (f < static_cast<int>(fields.size())) {
                    if (CFieldVal *held = box_field_value::ValueOf(box, fields[static_cast<std::size_t>(f)]))
                        text = held->ValueAsShown(scratch).GetText();
                }
                texts.push_back(text);
            }
            ++rows;
        }
        project->Detach();
    }
    const QString &At(int row, int field) const
    {
        return texts[static_cast<std::size_t>(row) * kFields + static_cast<std::size_t>(field)];
    }
};

CGridTexts &gridTexts()
{
    static CGridTexts texts;
    return texts;
}

void fillGrid(CZTGridWnd &grid, const CGridTexts &texts)
{
    CZTGridWnd::CUpdateLocker lock(&grid);
    for (int r = 0; r < texts.rows; ++r)
        for (int f = 0; f < kFields; ++f)
            grid.SetInnerText(f, r, texts.At(r, f));
}

void fillPeer(QStandardItemModel &model, const CGridTexts &texts)
{
    // Sized first, as a caller who knows the rows would.
    model.setColumnCount(kFields);
    model.setRowCount(texts.rows);
    for (int r = 0; r < texts.rows; ++r)
        for (int f = 0; f < kFields; ++f)
            model.setItem(r, f, new QStandardItem(texts.At(r, f)));
}

void BM_FillGrid(benchmark::State &state)
{
    const CGridTexts &texts = gridTexts();
    if (texts.rows == 0) {
        state.SkipWithError("no organisation");
        return;
    }
    double grid = 0, peer = 0;
    for (auto _ : state) {
        {
            CZTGridWnd window;
            const auto start = Clock::now();
            fillGrid(window, texts);
            grid = msSince(start);
        }
        {
            // The peer without a view: under one, each item written costs the view a pass.
            QStandardItemModel model;
            const auto start = Clock::now();
            fillPeer(model, texts);
            peer = msSince(start);
        }
        state.SetIterationTime(grid / 1000.0);
    }
    state.counters["rows"] = texts.rows;
    state.counters["grid_ms"] = grid;
    state.counters["peer_ms"] = peer;
    state.counters["ratio"] = peer > 0 ? grid / peer : 0;
}
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_CopyWhole(benchmark::State &state)
{
    const CGridTexts &texts = gridTexts();
    if (texts.rows == 0) {
        state.SkipWithError("no organisation");
        return;
    }
    CZTGridWnd window;
    fillGrid(window, texts);
    QStandardItemModel model;
    fillPeer(model, texts);
    double grid = 0, peer = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        window.Copy(false, 0, 0, false);
        grid = msSince(start);
        start = Clock::now();
        QString text;
        for (int r = 0; r < model.rowCount(); ++r) {
            for (int c = 0; c < model.columnCount(); ++c) {
                if (c)
                    text += QLatin1Char('\t');
                if (const QStandardItem *item = model.item(r, c))
                    text += item->text();
            }
            text += QLatin1String("\r\n");
        }
        QGuiApplication::clipboard()->setText(text);
        peer = msSince(start);
        state.SetIterationTime(grid / 1000.0);
    }
    state.counters["grid_ms"] = grid;
    state.counters["peer_ms"] = peer;
    state.counters["ratio"] = peer > 0 ? grid / peer : 0;
}
BENCHMARK(BM_CopyWhole)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_SelectedRows(benchmark::State &state)
{
    CZTGridWnd window;
    window.SetInnerText(1, 99999, QStringLiteral("last"));
    QItemSelection areas;
    for (int r = 0; r < 100000; r += 2)
        areas.append(QItemSelectionRange(window.Model().index(r, 0), window.Model().index(r, 1)));
    window.selectionModel()->select(areas, QItemSelectionModel::ClearAndSelect);
    std::vector<std::uint32_t> rows;
    for (auto _ : state) {
        benchmark::DoNotOptimize(window.GetSelectedRows(rows));
    }
    if (rows.size() != 50000)
        state.SkipWithError("not 50,000 rows");
}
BENCHMARK(BM_SelectedRows)->Unit(benchmark::kMillisecond);

void BM_PagePlan(benchmark::State &state)
{
    const std::vector<int> widths(kFields, 100);
    const std::vector<int> heights(100000, 20);
    for (auto _ : state) {
        CGridPagePlan plan = CGridPagePlan::Make(widths, heights, 0, 20, 700, 1000);
        benchmark::DoNotOptimize(plan.rowPages.data());
        if (plan.result != CGridPagePlan::EResult::Planned)
            state.SkipWithError("not planned");
    }
}
BENCHMARK(BM_PagePlan)->Unit(benchmark::kMillisecond);

/// Four styles by column, a colour on every other row.
class CBenchStyles final : public IGridTextStyleHolder
{
public:
    CBenchStyles()
    {
        for (int i = 0; i < 4; ++i) {
            m_styles.emplace_back(CTextStyle::mWeight | CTextStyle::mHeight | CTextStyle::mColor);
            m_styles.back().m_font.lfWeight = 400 + 100 * i;
            m_styles.back().m_font.lfHeight = -8 - i;
            m_styles.back().m_color = 0x102030u * unsigned(i);
        }
    }
    CTextStyle *GetCellTextStyle(long, long column) override
    {
        return &m_styles[static_cast<std::size_t>(column % 4)];
    }
    bool IsTextCell(long, long column, bool) override { return column == 1; }
    bool GetCellBkColor(long row, long, unsigned long &colour) override
    {
        colour = 0xF0F0F0;
        return row % 2 == 0;
    }
    void ReleaseTextStyle(CTextStyle *) override { ++released; }
    long released = 0;

private:
    std::vector<CTextStyle> m_styles;
};

void BM_GridHtml(benchmark::State &state)
{
    const CGridTexts &texts = gridTexts();
    if (texts.rows == 0) {
        state.SkipWithError("no organisation");
        return;
    }
    CZTGridWnd window;
    fillGrid(window, texts);
    CBenchStyles styles;
    qsizetype bytes = 0;
    for (auto _ : state) {
        CGridHtmlWriter writer(&window, &styles);
        const QByteArray html = writer.MakeHtml(true, true);
        bytes = html.size();
        if (html.count(".zt0") != 4)
            state.SkipWithError("a style was described more than once");
        benchmark::DoNotOptimize(writer.GetPlainText().size());
    }
    state.counters["rows"] = texts.rows;
    state.counters["html_bytes"] = double(bytes);
}
BENCHMARK(BM_GridHtml)->Unit(benchmark::kMillisecond)->Iterations(3);
/// A list of 100,000 items; `reselect` makes its 1,000 areas of 50 rows anew, so that what
/// the list derives from its selection is made again by the call measured.
struct CSelectedList
{
    CZTExtListCtrl list;
    QItemSelection areas;

    CSelectedList()
    {
        list.InsertColumn(0, QStringLiteral("Name"));
        list.SetItemText(99999, 0, QStringLiteral("last"));
        for (int r = 0; r < 100000; r += 100)
            areas.append(QItemSelectionRange(list.Model().index(r, 0),
                                             list.Model().index(r + 49, 0)));
    }
    void reselect()
    {
        list.selectionModel()->clearSelection();
        list.selectionModel()->select(areas, QItemSelectionModel::Select);
    }
};

template <class Measure>
void measureList(benchmark::State &state, Measure measure, long expected)
{
    CSelectedList fixture;
    long answer = 0;
    for (auto _ : state) {
        fixture.reselect();
        const auto start = Clock::now();
        answer = measure(fixture.list);
        state.SetIterationTime(msSince(start) / 1000.0);
    }
    if (answer != expected)
        state.SkipWithError("a wrong answer");
}

void BM_ListSelectedCount(benchmark::State &state)
{
    measureList(state, [](CZTExtListCtrl &list) { return long(list.GetSelectedCount()); }, 50000);
}
BENCHMARK(BM_ListSelectedCount)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_ListItemStates(benchmark::State &state)
{
    measureList(
        state,
        [](CZTExtListCtrl &list) {
            long selected = 0;
            for (int item = 0; item < 100000; ++item)
                selected += list.GetItemState(item, nsListView::kStateSelected) ? 1 : 0;
            return selected;
        },
        50000);
}
BENCHMARK(BM_ListItemStates)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_ListNextItemWalk(benchmark::State &state)
{
    measureList(
        state,
        [](CZTExtListCtrl &list) {
            long seen = 0;
            for (int at = list.GetNextItem(-1, nsListView::kNextSelected); at >= 0;
                 at = list.GetNextItem(at, nsListView::kNextSelected))
                ++seen;
            return seen;
        },
        50000);
}
BENCHMARK(BM_ListNextItemWalk)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

// The grid is a window: a widget application, on the offscreen platform unless another is
// named.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
