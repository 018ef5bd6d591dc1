// The criteria text parser, the expressions warning and the constants dialog over a designed
// organisation of 200 boxes (every box showing its fields) in a main chart window:
// BM_ParseCriteria: 10,000 characters of criteria (comparisons of text, number and date
// fields, currency amounts, dates, constants, brackets) read into one tree; target under 5 ms
// (`median_ms`, `first_ms` the first round).
// BM_CheckExpressions: the warning's check of a planned field type (Title as a date) over 1,000 groups and 1,000
// reports whose criteria use the field (no dialog: the lines only); target under 100 ms
// (`median_ms`, `first_ms`).
// BM_ConstantsShown: the Define Constants dialog shown, its table filled with 1,000 constants;
// target under 300 ms (`median_ms`, `first_ms`).
// Over a designed organisation of 100,000 boxes (no chart window), the criteria editor:
// BM_SuggestionsListed: a field chosen in a row's field box (the user's selection end) lists
// the values the chart's boxes hold for it, ordered and each once; the person's name (a value
// of its own in nearly every box) and the title (a few hundred values); target under 250 ms
// (`median_ms`, `first_ms`).
// BM_FullEditorShown: an editor of the full form (four rows, the options, the level limit, the
// text form) made and first shown; target under 100 ms (`median_ms`, `first_ms`).
// BM_CriteriaFromRows: the criteria built from four filled rows and the level text
// "1, 3-5, >=8" after the last row's contents changed; target under 1 ms (`median_ms`,
// `first_ms`).

#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "../Support/ChartViewInput.h"
#include "../Support/GuiBenchmarkMain.h"
#include "Corvalin/Annotations/Criteria.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Model/DoingScope.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/CriteriaEdit.h"
#include "Panovex/Expressions/DefineConstantDlg.h"
#include "Panovex/Expressions/DefineConstantTbl.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Expressions/ExpressionsWarning.h"
#include "Panovex/Parsing/ExprParser.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/ExprTypeHolder.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChReport.h"
#include "TessarinEdit/View/ConstantEdit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

constexpr int kBoxes = 200;
constexpr int kHolders = 1000;
constexpr int kConstants = 1000;
constexpr int kCriteriaLength = 10000;

/// One part of the long criteria; the parts are joined by OR.
const QString kPart = QStringLiteral(
    "([Name] LIKE 'A%' AND [$Rate] > 1.5 OR NOT [Title] = \"x\\\"y\" AND 1.2.2003 < 12/31/99)");

struct CCriteriaInput
{
    bench::CChartViewInput chart{kBoxes};
    QString criteria;
    XPtr<CExpression> used;
    XObj *surname = nullptr;
    bool made = false;

    CCriteriaInput()
    {
        if (!chart.Ready()) {
            std::fprintf(stderr, "the organisation was not made\n");
            return;
        }
        IConstantEdit &edit = *chart.view;
        CConstantEditStep *step = edit.beginEdit(QStringLiteral("Constants"));
        for (int at = 0; at < kConstants; ++at) {
            const QString name = at == 0 ? QStringLiteral("Rate") : QStringLiteral("C%1").arg(at);
            XVariant value;
            value.SetAmount(at);
            edit.setConstant(nullptr, &name, value, xvAmount);
        }
        edit.endEdit(step);
        while (criteria.size() < kCriteriaLength)
            criteria += (criteria.isEmpty() ? QString() : QStringLiteral(" OR ")) + kPart;
        CExprParser parser(false, nullptr, false, true);
        used = parser.ReadExpression(QStringLiteral("[Title] > 'M'"), chart.org.project);
        if (!used) {
            std::fprintf(stderr, "criteria not read: %s\n", qPrintable(parser.GetLastError()));
            return;
        }
        surname = static_cast<expression::CExprBinaryNode *>(used->Root())->GetLeft()
                      ? dynamic_cast<expression::CExprValueNode *>(
                            static_cast<expression::CExprBinaryNode *>(used->Root())
                                ->GetLeft()
                                .Get())
                            ->GetFieldDef()
                      : nullptr;
        const QByteArray bytes = used->ToBytes();
        for (int at = 0; at < kHolders; ++at) {
            XPtr<XChCriteria> group;
            XPtr<XChReport> report;
            chart.org.project->NewCriteria(&group, -1);
            chart.org.project->NewReport(&report);
            auto *ownGroup = dynamic_cast<CCriteria *>(group.Get());
            auto *ownReport = dynamic_cast<CReport *>(report.Get());
            if (!ownGroup || !ownReport) {
                std::fprintf(stderr, "no group or report made\n");
                return;
            }
            CDoingScope doing(chart.org.project);
            XVariant name;
            name.SetText(QStringLiteral("Holder %1").arg(at));
            ownGroup->SetValue(name);
            ownReport->SetValue(name);
            ownGroup->SetFieldValue(CCriteria::tagExpression, bytes.constData(),
                                    static_cast<int>(bytes.size()));
            ownReport->SetFieldValue(CReport::tagFilter, bytes.constData(),
                                     static_cast<int>(bytes.size()));
        }
        chart.org.project->ClearHistory(true, true);
        made = surname != nullptr;
    }
};

CCriteriaInput &criteriaInput()
{
    static auto *input = new CCriteriaInput;
    return *input;
}

bool ready(benchmark::State &state, CCriteriaInput &input)
{
    if (!input.made) {
        state.SkipWithError("the organisation, its constants or its criteria were not made");
        return false;
    }
    return true;
}

void BM_ParseCriteria(benchmark::State &state)
{
    CCriteriaInput &input = criteriaInput();
    if (!ready(state, input))
        return;
    std::vector<double> times;
    bool read = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        CExprParser parser(false, nullptr, false, true);
        read = read && parser.ReadExpression(input.criteria, input.chart.org.project);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = bench::medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    state.counters["chars"] = double(input.criteria.size());
    state.counters["read"] = read ? 1 : 0;
}
BENCHMARK(BM_ParseCriteria)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CheckExpressions(benchmark::State &state)
{
    CCriteriaInput &input = criteriaInput();
    if (!ready(state, input))
        return;
    std::vector<double> times;
    std::size_t lines = 0;
    for (auto _ : state) {
        expression::CFieldTypesMap types;
        types.Set(input.surname, 4);
        const auto start = Clock::now();
        lines = CExpressionsWarning::TouchedLines(input.chart.org.project, types, {}).size();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = bench::medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_CheckExpressions)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ConstantsShown(benchmark::State &state)
{
    CCriteriaInput &input = criteriaInput();
    if (!ready(state, input))
        return;
    std::vector<double> times;
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        CDefineConstantDlg dialog(input.chart.view.get(), nullptr, input.chart.org.project);
        dialog.show();
        QApplication::processEvents();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        rows = dialog.Table()->Rows().size();
    }
    state.counters["median_ms"] = bench::medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ConstantsShown)->Unit(benchmark::kMillisecond)->Iterations(7);

constexpr int kEditorBoxes = 100000;

/// The designed organisation the editor's benchmarks run over, made once.
test::CDesignedOrg &editorOrg()
{
    static auto *org = new test::CDesignedOrg(bench::benchApp(), kEditorBoxes);
    return *org;
}

/// The last item of that text (the design's fields come after the generated ones).
int itemOf(QComboBox *box, const QString &text)
{
    int found = -1;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i) == text)
            found = i;
    return found;
}

/// Chooses the item of that text as a user's selection ends; false when there is none.
bool chooseItem(QComboBox *box, const QString &text)
{
    const int index = itemOf(box, text);
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    emit box->activated(index);
    return true;
}

void BM_SuggestionsListed(benchmark::State &state)
{
    test::CDesignedOrg &org = editorOrg();
    if (!org.built) {
        state.SkipWithError("the organisation was not made");
        return;
    }
    const QString field = state.range(0) == 0 ? QStringLiteral("Name") : QStringLiteral("Title");
    CExpressionCtrl editor(org.project, emList, nullptr);
    editor.resize(700, 300);
    editor.show();
    QApplication::processEvents();
    std::vector<double> times;
    int values = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chooseItem(editor.fieldBox(0), QStringLiteral("Any Field"));
        QApplication::processEvents();
        state.ResumeTiming();
        const auto start = Clock::now();
        if (!chooseItem(editor.fieldBox(0), field)) {
            state.SkipWithError("the field is not offered");
            return;
        }
        QApplication::processEvents();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        values = editor.contentsBox(0)->count();
    }
    state.counters["median_ms"] = bench::medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    state.counters["values"] = values;
    state.counters["boxes"] = double(org.generator ? org.generator->Boxes().size() : 0);
}
BENCHMARK(BM_SuggestionsListed)->ArgName("title")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
    ->Iterations(7);

void BM_FullEditorShown(benchmark::State &state)
{
    test::CDesignedOrg &org = editorOrg();
    if (!org.built) {
        state.SkipWithError("the organisation was not made");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            CExpressionCtrl editor(org.project, emFull, nullptr);
            editor.resize(700, 400);
            editor.show();
            QApplication::processEvents();
            times.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    state.counters["median_ms"] = bench::medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    state.counters["boxes"] = double(org.generator ? org.generator->Boxes().size() : 0);
}
BENCHMARK(BM_FullEditorShown)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CriteriaFromRows(benchmark::State &state)
{
    test::CDesignedOrg &org = editorOrg();
    if (!org.built) {
        state.SkipWithError("the organisation was not made");
        return;
    }
    CExpressionCtrl editor(org.project, emFull, nullptr);
    editor.resize(700, 400);
    editor.show();
    QApplication::processEvents();
    const struct
    {
        const char *field;
        const char *comparison;
        const char *contents;
    } rows[] = {{"Name", "contains", "an"},
                {"Title", "equal to", "Accountant"},
                {"Department", "not equal to", "Sales"},
                {"Name", "like", "A%"}};
    bool filled = true;
    for (int row = 0; row < 4; ++row) {
        if (row > 0)
            filled = chooseItem(editor.andOrBox(row), row == 2 ? QStringLiteral("or")
                                                               : QStringLiteral("and")) &&
                     filled;
        filled = chooseItem(editor.fieldBox(row), QString::fromLatin1(rows[row].field)) &&
                 chooseItem(editor.comparisonBox(row), QString::fromLatin1(rows[row].comparison)) &&
                 filled;
        editor.contentsBox(row)->setEditText(QString::fromLatin1(rows[row].contents));
    }
    editor.limitTo()->click();
    editor.levelEdit()->setText(QStringLiteral("1, 3-5, >=8"));
    if (!filled) {
        state.SkipWithError("a row's field, comparison or join is not offered");
        return;
    }
    std::vector<double> times;
    bool built = true;
    int turn = 0;
    for (auto _ : state) {
        editor.contentsBox(3)->setEditText(++turn % 2 ? QStringLiteral("B%") : QStringLiteral("A%"));
        const auto start = Clock::now();
        XPtr<CExpression> criteria;
        built = editor.getExpression(criteria, false) && criteria && built;
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = bench::medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    state.counters["built"] = built ? 1 : 0;
}
BENCHMARK(BM_CriteriaFromRows)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

// The dialog and the chart window are windows: a widget application.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    return kvx::bench::RunGuiBenchmarks<QApplication>(argc, argv);
}
