#pragma once
// The boxes, the user's commands and the round of an edit, its undo and its redo that the
// tests of the styles a layout run reads share: each edits a generated chart through the
// model's commands, lays it out after each round as the view does, and compares it with a
// chart made afresh over the same sub-chart.

#include "ChartStepSupport.h"
#include "ChartTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kvx {
class CPosition;
class XProperty;
} // namespace kvx

namespace kvx::test::styleedits {

/// The boxes of records with child positions past the top one, in the generator's order.
std::vector<CPosition *> managers(CGeneratedChart &org);

/// The last box of the generator's order without child positions.
CPosition *aLeaf(CGeneratedChart &org);

/// The user's command that sets `property` on `box`.
void command(CGeneratedChart &org, CPosition *box, XProperty &property);

/// The user's command that sets the `members` of `box`'s layout: `options`, and an offset.
void setLayout(CGeneratedChart &org, CPosition *box, std::int32_t members, std::int32_t options);

/// The geometry of a chart made afresh over `org`'s sub-chart.
std::vector<double> freshGeometry(CGeneratedChart &org);

/// An edit, its undo and its redo in turn, the chart laid out after each as the view lays it
/// out; `check` looks at the chart after each round, told which round it is and its name.
/// `edit` names itself (`what`), says whether it changes the tree (`treeChanged`) and makes
/// its change (`apply`).
template <class Edit, class Check>
void editUndoRedo(CGeneratedChart &org, CTessarin &chart, const Edit &edit, Check check)
{
    const int stepsBefore = chartsteps::undoSteps(*org.project);
    int made = 0;
    for (int round = 0; round < 3; ++round) {
        const std::string when = std::string(edit.what) + (round == 0   ? ", edited"
                                                           : round == 1 ? ", undone"
                                                                        : ", redone");
        if (round == 0)
            edit.apply(org);
        else
            ASSERT_EQ(org.project->UndoRedo(round == 1 ? -made : made), 0) << when;
        chartsteps::layOutAfterStep(chart, edit.treeChanged);
        // The run may store the root's place as a step of its own: undone with the edit.
        if (round == 0)
            made = chartsteps::undoSteps(*org.project) - stepsBefore;
        ASSERT_GE(made, 1) << when;
        check(round, when);
    }
}

} // namespace kvx::test::styleedits
