// "Define Fields" over big charts:
// - the dialog over a designed organisation of 100,000 boxes with 500 fields, from the edit
//   copies made to the field table shown with a row each: target under 300 ms
//   (`define_shown_median_ms`, `define_shown_first_ms` the first round);
// - a text field read by 500 formulas turned into a number, every formula checked against the
//   new type (the user's Yes to the question given at once): target under 50 ms
//   (`type_change_median_ms`, `type_change_first_ms`).

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/DefineFields/FldTblNew.h"
#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"

#include "../Support/GeneratedOrganisation.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialog>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace kvx::define_fields_bench {

using Clock = std::chrono::steady_clock;

class CBenchApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
};

/// The user's answers: Yes to every question, OK to every dialog.
class CYesPrompter final : public zt::platform::IPrompter
{
public:
    CYesPrompter() { m_former = zt::platform::setPrompter(this); }
    ~CYesPrompter() override { zt::platform::setPrompter(m_former); }
    int Message(QWidget *, const QString &, const QString &, zt::platform::PromptButtons,
                zt::platform::PromptIcon) override
    {
        return zt::platform::IDYES;
    }
    int RunModal(QDialog *) override { return QDialog::Accepted; }

private:
    zt::platform::IPrompter *m_former = nullptr;
};

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// Adds text fields to `project` until it holds `count`.
void fillFields(XChProject *project, int count)
{
    XPtr<XIterator> fields;
    project->GetFieldDefs(&fields);
    int held = 0;
    XPtr<XObj> each;
    while (fields && fields->Next(each))
        ++held;
    CDoingScope step(project);
    for (; held < count; ++held) {
        XPtr<XChFieldDef> made;
        project->NewFieldDef(&made, -1);
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        if (!field)
            return;
        const std::int32_t schema = held % 3 == 2 ? 0x904 : 0x101;
        field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
        XVariant name;
        name.SetText(QStringLiteral("Field %1").arg(held));
        field->SetValue(name);
    }
}

void BM_DefineFieldsShown(benchmark::State &state)
{
    CBenchApp app;
    bench::GeneratedOrganisation org(int(state.range(0)), true,
                                     test::COrgGenerator::EShape::Organisation, &app,
                                     test::COrgGenerator::EDesign::Default);
    if (org.result != test::COrgGenerator::EBuild::Built) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    auto *project = static_cast<XChProject *>(org.project.Get());
    fillFields(project, 500);
    CYesPrompter answers;
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        CCmnFieldDefList list(static_cast<XProject *>(project));
        CGridDefineLabels dialog(list, nullptr, nullptr, nullptr, nullptr);
        dialog.show();
        QCoreApplication::processEvents();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (dialog.Table()->GetRowCount() != 500) {
            state.SkipWithError("the table does not show every field");
            return;
        }
        dialog.reject();
    }
    state.counters["define_shown_median_ms"] = medianOf(times);
    state.counters["define_shown_first_ms"] = times.empty() ? 0 : times.front();
    state.counters["boxes"] = double(state.range(0));
    org.project->ClearHistory(true, true);
}
BENCHMARK(BM_DefineFieldsShown)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_TypeChangeOverFormulas(benchmark::State &state)
{
    CBenchApp app;
    XProject *made = nullptr;
    if (XCreateProject(&made, &app, false, nullptr) != 0 || !made) {
        state.SkipWithError("no project");
        return;
    }
    XPtr<XChProject> project;
    project.Attach(dynamic_cast<XChProject *>(made));
    fillFields(project.Get(), 1);
    CYesPrompter answers;
    const int formulas = int(state.range(0));
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        CCmnFieldDefList list(static_cast<XProject *>(project.Get()));
        CCmnFieldDef *read = list.Items().front().get();
        for (int at = 0; at < formulas; ++at)
            list.addNewField(0x10904, QStringLiteral("Count %1").arg(at), false, false)
                .SetFormula({ThreeLetterCode("cnt"), ThreeLetterCode("all"), {{1, read->getID()}}});
        CGridDefineLabels dialog(list, nullptr, nullptr, nullptr, nullptr);
        dialog.show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const auto start = Clock::now();
        const bool changed = dialog.ChangeFieldType(read, CFldTblNew::ftNumber);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!changed || (read->getSchema() & 0xFFFF) != 0x904) {
            state.SkipWithError("the type did not change");
            return;
        }
        dialog.reject();
    }
    state.counters["type_change_median_ms"] = medianOf(times);
    state.counters["type_change_first_ms"] = times.empty() ? 0 : times.front();
    project->ClearHistory(true, true);
}
BENCHMARK(BM_TypeChangeOverFormulas)->Arg(500)->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace kvx::define_fields_bench
