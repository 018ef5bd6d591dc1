// The names of a generated organisation of 100,000 boxes and the box layouts of its chart.
//
// Names: every box's first name and surname read as the box shows them and written as one name
// in name format 15 (the format names are compared in) and in format 4 (initials), the way a
// name field shows them, through the host. Target: under 300 ms together with the money and
// amount fields of the same boxes.
//
// Layouts: the chart's boxes show eight layouts (fields and labels above, inside and below the
// box); every one of them converted into the older generation and back into a new version-6
// layout. Target: under 200 ms.

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/Boundary/NameFormat.h"
#include "Corvalin/BoxLayouts/BoxLayoutConversion.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "OrgFields.h"
#include "Smorvale/Model/XChLayoutRoot.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XLayout5.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Outputs/ZTHostHolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

constexpr int boxCount = 100000;
constexpr int layoutCount = 8;

XObj *objOf(kvxls::ILSInfo *object)
{
    return static_cast<XObj *>(object);
}

XObj *fieldObj(CFieldDef *field)
{
    return static_cast<XObj *>(static_cast<XChFieldDef *>(field));
}

/// A new version-5 layout of `project`, open to changes, of `rows` x `columns` body cells.
XPtr<CBoxLayout> newLayout5(CProject &project, int rows, int columns)
{
    XPtr<CDataUnknown> made;
    if (!CDataHolder::CreateByClass(&project, ciBoxLayout5,
                                    std::max(project.NextId(ciBoxLayout5), 1), &made))
        return {};
    XPtr<CBoxLayout> layout(CBoxLayout::Of(made.Get()));
    if (!layout)
        return {};
    XPropAuto<CLSBoxLayoutStyleProp> style(CLSBoxLayoutStyle::mRows | CLSBoxLayoutStyle::mColumns);
    style.m_rows = rows;
    style.m_columns = columns;
    project.ExecuteCommand(XCommand::ForValue(objOf(layout.Get()), &style));
    return layout;
}

XPtr<kvxl6::ILSBoxLayout> newLayout6(CProject &project)
{
    XPtr<CDataUnknown> made;
    if (!CDataHolder::CreateByClass(&project, ciBoxLayout6,
                                    std::max(project.NextId(ciBoxLayout6), 1), &made))
        return {};
    return XPtr<kvxl6::ILSBoxLayout>(CL6Root::Of(made.Get()));
}

kvxls::ILSItemsRow *newItemsRow(kvxls::ILSBoxLayout &layout, int row, int column)
{
    XPtr<kvxls::ILSCell> cell;
    XPtr<kvxls::ILSRow> made;
    if (!layout.GetCell(row, column, &cell) || !cell ||
        !cell->InsertRow(cell->IsEmpty() ? 0 : cell->GetRowCount(), 1, &made))
        return nullptr;
    return dynamic_cast<kvxls::ILSItemsRow *>(made.Get());
}

void putField(CProject &project, kvxls::ILSItemsRow *row, XObj *def)
{
    XPtr<kvxls::ILSItem> item;
    if (!row || !row->InsertItem(row->GetItemCount(), 0, &item) || !item)
        return;
    XVariant value;
    value.SetObject(def);
    project.ExecuteCommand(XCommand::ForVariant(objOf(item.Get()), value));
}

void putLabel(CProject &project, kvxls::ILSItemsRow *row, const QString &text)
{
    XPtr<kvxls::ILSItem> item;
    if (row && row->InsertItem(row->GetItemCount(), 1, &item) && item)
        project.ExecuteCommand(XCommand::ForText(objOf(item.Get()), text));
}

struct CShared
{
    bench::GeneratedOrganisation organisation{boxCount};
    /// Each box's first name and surname fields, as shown.
    CFieldDef *firstName = nullptr;
    CFieldDef *surname = nullptr;
    /// The layouts the chart's boxes show.
    std::vector<XPtr<kvxl6::ILSBoxLayout>> layouts;

    CShared()
    {
        if (!organisation.Built())
            return;
        const std::vector<CFieldDef *> &fields = organisation.generator->Fields().Fields();
        firstName = fields.at(0);
        surname = fields.at(test::COrgFields::surnameField);
        CProject &project = *organisation.project;
        for (int n = 0; n < layoutCount; ++n) {
            // Layouts of two to five body rows, the names side by side, the other fields
            // one to a row, a title above the box and a label below it.
            const int rows = 2 + n % 4;
            XPtr<CBoxLayout> older = newLayout5(project, rows, 2);
            if (!older)
                return;
            putLabel(project, newItemsRow(*older, -2, 0), QStringLiteral("Layout %1").arg(n));
            putField(project, newItemsRow(*older, -2, 1), fieldObj(fields.at(3)));
            kvxls::ILSItemsRow *names = newItemsRow(*older, 0, 0);
            putField(project, names, fieldObj(firstName));
            putField(project, names, fieldObj(surname));
            for (int row = 1; row < rows; ++row) {
                putLabel(project, newItemsRow(*older, row, 0), QStringLiteral("Item %1").arg(row));
                putField(project, newItemsRow(*older, row, 1), fieldObj(fields.at(4 + row)));
            }
            putLabel(project, newItemsRow(*older, -1, 1), QStringLiteral("end"));
            XPtr<CDataUnknown> made = project.Creation().MakeTopLevel(ciBoxLayout6, -1);
            XPtr<kvxl6::ILSBoxLayout> layout(CL6Root::Of(made.Get()));
            auto *root =
                layout ? dynamic_cast<XChLayoutRoot *>(static_cast<XObj *>(layout.Get())) : nullptr;
            if (!root)
                return;
            root->PrepareForCopy(true);
            ConvertLayout5to6(older.Get(), layout.Get());
            root->PrepareForCopy(false);
            CDataUnknown::Delete(older.Get());
            layouts.push_back(layout);
        }
        const std::vector<CPosition *> &boxes = organisation.generator->Boxes();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
            style.m_boxLayout = layouts[i % layouts.size()];
            project.ExecuteCommand(
                XCommand::ForValue(static_cast<XDataUnknown *>(boxes[i]), &style));
        }
        project.ClearHistory(true, true);
    }
    bool Ready() const { return layouts.size() == layoutCount; }
};

CShared &shared()
{
    static CShared built;
    return built;
}

QString shownText(CPosition *box, CFieldDef *field, XVariant &scratch)
{
    CFieldVal *held = box_field_value::ValueOf(box, field);
    if (!held)
        return {};
    const XVariant &shown = held->ValueAsShown(scratch);
    return shown.GetKind() == xvText ? shown.GetText() : QString();
}

void BM_FormatTheNamesOfEveryBox(benchmark::State &state)
{
    CShared &own = shared();
    if (!own.Ready()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    const std::vector<CPosition *> &boxes = own.organisation.generator->Boxes();
    const int format = int(state.range(0));
    CZTHostHolder host;
    const XLocaleInfo *locale = host.getLocaleInfo();
    XVariant scratch;
    QString shown;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::size_t written = 0;
        for (CPosition *box : boxes) {
            QString name = shownText(box, own.firstName, scratch) + u' ' +
                           shownText(box, own.surname, scratch);
            locale->FormatName(shown, name, format);
            written += shown.isEmpty() ? 0 : 1;
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (written != boxes.size()) {
            state.SkipWithError("a box had no name");
            return;
        }
        benchmark::DoNotOptimize(written);
    }
    state.counters["boxes"] = double(boxes.size());
    state.counters["names ms"] = seconds * 1000;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(boxes.size()));
}
BENCHMARK(BM_FormatTheNamesOfEveryBox)
    ->Arg(formatname::comparedNameFormat)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);

void BM_ConvertEveryLayoutThereAndBack(benchmark::State &state)
{
    CShared &own = shared();
    if (!own.Ready()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CProject &project = *own.organisation.project;
    double seconds = 0;
    for (auto _ : state) {
        std::vector<XPtr<CDataUnknown>> made;
        const auto start = Clock::now();
        for (const XPtr<kvxl6::ILSBoxLayout> &layout : own.layouts) {
            XPtr<CBoxLayout> older = newLayout5(project, 1, 1);
            XPtr<kvxl6::ILSBoxLayout> again = newLayout6(project);
            if (!older || !again) {
                state.SkipWithError("no layout could be made");
                return;
            }
            ConvertLayout6to5(layout.Get(), older.Get());
            ConvertLayout5to6(older.Get(), again.Get());
            made.emplace_back(older.Get());
            made.emplace_back(again->AsDataUnknown());
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        for (const XPtr<CDataUnknown> &one : made)
            CDataUnknown::Delete(one.Get());
        project.ClearHistory(true, true);
        state.ResumeTiming();
    }
    state.counters["layouts"] = double(own.layouts.size());
    state.counters["there and back ms"] = seconds * 1000;
}
BENCHMARK(BM_ConvertEveryLayoutThereAndBack)->Unit(benchmark::kMillisecond);

} // namespace
