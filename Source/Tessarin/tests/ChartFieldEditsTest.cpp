// A chart brought up to date after users' edits of the persons' values, as its owner does it
// after every step (the step's change record decides: the boxes whose fields changed are
// measured again and the chart laid out incrementally, or many such boxes build the chart
// again), gives every box and every connector exactly where a chart made afresh over the same
// sub-chart puts them: after each edit, its undo and its redo.

#include "BoxSizingSupport.h"
#include "ChartGeometrySupport.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Views/ChartRecords.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kvx::test::ChartFieldEditsTest {

using namespace boxsizing;
using chartgeometry::geometry;

/// Runs `edit` inside one step of the project and brings `chart` up to date from the step's
/// change record, as the chart's owner does; answers whether the record asked for anything.
bool stepAndUpdate(CProject &project, CTessarin &chart, bool undoable,
                   const std::function<void()> &edit)
{
    project.OpenStep(0, 0, undoable);
    edit();
    XUpdator *record = project.FinishStep();
    if (!record)
        return false;
    CViewUpdateInfo update(&chart, record);
    const bool asked = update.IsNeedReconstruction();
    if (asked)
        chart.Reconstruct(update);
    record->Reset();
    return asked;
}

int undoSteps(CProject &project)
{
    XPtr<XIterator> steps;
    return project.GetUndoSteps(&steps) && steps ? static_cast<int>(steps->xiGetSize()) : 0;
}

std::vector<double> freshGeometry(CSizedOrganisation &sized)
{
    CTessarin fresh(sized.org.subChart.Get());
    fresh.Init();
    return geometry(fresh);
}

/// A new surname for `count` boxes spread over the organisation, each written by the
/// project's value command.
struct SRename
{
    const char *what;
    std::size_t count;
    const char *surname;
};

TEST(ChartFieldEdits, TheChartUpdatedAfterValueEditsIsTheChartMadeAfresh)
{
    CSizedOrganisation sized(160);
    ASSERT_TRUE(sized.ready);
    ASSERT_TRUE(sized.Apply(mixedOptions));
    CProject &project = *sized.org.project;
    CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    ASSERT_EQ(geometry(chart), freshGeometry(sized)) << "unchanged";

    const std::vector<SRename> renames = {
        {"one box", 1, "Vandermeulen-Oyelaran-Featherstonehaugh"},
        {"the same box again", 0, "Cholmondeley-Marjoribanks-Wolstenholme-Abercrombie"},
        {"a few boxes", 6, "Featherstonehaugh-Cholmondeley-Vandermeulen"},
        {"more boxes than are measured one by one", 30, "Abercrombie-Kinsella-Oyelaran-Ng"},
    };
    const std::vector<CPosition *> &all = sized.org.generator->Boxes();
    std::size_t next = 1;
    std::vector<CPosition *> edited;
    for (const SRename &rename : renames) {
        const std::vector<double> before = geometry(chart);
        // A count of 0 writes the boxes of the edit before again.
        if (rename.count > 0) {
            edited.clear();
            for (std::size_t i = 0; i < rename.count; ++i, next += 7)
                edited.push_back(all[next % all.size()]);
        }
        const int stepsBefore = undoSteps(project);
        const bool asked = stepAndUpdate(project, chart, true, [&] {
            for (CPosition *position : edited) {
                CFieldVal *held = box_field_value::ValueOf(position, surname);
                ASSERT_NE(held, nullptr) << rename.what;
                XVariant value;
                value.SetText(QString::fromLatin1(rename.surname));
                ASSERT_EQ(project.ExecuteCommand(XCommand::ForVariant(held, value)), 0)
                    << rename.what;
            }
        });
        EXPECT_TRUE(asked) << rename.what;
        const std::vector<double> after = geometry(chart);
        EXPECT_NE(after, before) << rename.what << ": the boxes kept their sizes";
        EXPECT_EQ(after, freshGeometry(sized)) << rename.what;

        // The steps the edit made undone and redone by the project's command, each inside a
        // step whose record the chart follows.
        const int made = undoSteps(project) - stepsBefore;
        ASSERT_GE(made, 1) << rename.what;
        const auto replay = [&](int steps) {
            return stepAndUpdate(project, chart, true, [&] {
                ASSERT_EQ(project.ExecuteCommand(XCommand::ForInteger(ckUndoRedo, steps, nullptr)),
                          0);
            });
        };
        EXPECT_TRUE(replay(-made)) << rename.what << " undone";
        EXPECT_EQ(geometry(chart), before) << rename.what << " undone";
        EXPECT_EQ(geometry(chart), freshGeometry(sized)) << rename.what << " undone";
        EXPECT_TRUE(replay(made)) << rename.what << " redone";
        EXPECT_EQ(geometry(chart), after) << rename.what << " redone";
        EXPECT_EQ(geometry(chart), freshGeometry(sized)) << rename.what << " redone";
    }
}

} // namespace kvx::test::ChartFieldEditsTest
