#pragma once
// What the tests of the chart model's change operations share: the name of the newest undo
// entry, and a check that an operation's one step goes back to the chart before it and comes
// again to the chart after it, the two compared object by object as the viewer save walks
// them.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Undo/Doing.h"
#include "Corvalin/tests/support/ProjectComparer.h"
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kvx::test::modelchanges {

/// The name of the newest undo entry; empty without one.
inline QString NewestUndoName(CProject &project)
{
    XPtr<XIterator> steps;
    XPtr<XObj> newest;
    if (!project.GetUndoSteps(&steps) || !steps || !steps->Next(newest))
        return {};
    auto *doing = dynamic_cast<XChDoing *>(newest.Get());
    return doing && doing->GetName() ? QString::fromUtf16(doing->GetName()) : QString();
}

inline std::string Joined(const std::vector<std::string> &differences)
{
    std::string all;
    for (const std::string &difference : differences)
        all += difference + "\n";
    return all;
}

/// The project's key counter only grows: a key given out is not given again after an undo.
inline CComparerDrops KeyCounterDrop()
{
    CComparerDrops drops;
    drops.fields.emplace_back(ciProject, 20);
    return drops;
}

/// The differences between two recordings but for the key counter, one a line.
inline std::string ChangedBetween(const CProjectRecording &first, const CProjectRecording &second)
{
    const CComparerDrops drops = KeyCounterDrop();
    return Joined(CProjectComparer::Differences(drops.Apply(first), drops.Apply(second)));
}

/// Runs `change` (which must answer true) and checks that it left exactly one undo entry
/// named `name`, that Undo gives the project before it and Redo the project after it.
inline void ExpectOneStepBackAndForth(COrgModel &org, const QString &name,
                                      const std::function<bool()> &change)
{
    const long undoBefore = org.UndoCount();
    const CProjectRecording before = CProjectRecording::Take(*org.project);
    ASSERT_TRUE(change());
    EXPECT_EQ(org.UndoCount(), undoBefore + 1) << "one entry";
    EXPECT_EQ(NewestUndoName(*org.project), name);
    const CProjectRecording after = CProjectRecording::Take(*org.project);
    EXPECT_FALSE(CProjectComparer::Differences(before, after, 1).empty())
        << "the change changed something";
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(ChangedBetween(before, CProjectRecording::Take(*org.project)), "")
        << "Undo gives the chart before";
    ASSERT_TRUE(org.Model().Redo());
    EXPECT_EQ(ChangedBetween(after, CProjectRecording::Take(*org.project)), "")
        << "Redo gives the chart after";
}

/// Runs `change` (which must answer false) and checks that nothing happened: no entry, no
/// open step, nothing told, the project as before.
inline void ExpectRefusedUntouched(COrgModel &org, CStepListener &listener,
                                   const std::function<bool()> &change)
{
    const long undoBefore = org.UndoCount();
    const std::size_t heardBefore = listener.heard.size();
    const CProjectRecording before = CProjectRecording::Take(*org.project);
    EXPECT_FALSE(change());
    EXPECT_EQ(org.UndoCount(), undoBefore);
    EXPECT_EQ(org.project->GetStepDepth(), 0);
    EXPECT_EQ(listener.heard.size(), heardBefore) << "nobody was told of a step";
    EXPECT_EQ(Joined(CProjectComparer::Differences(before, CProjectRecording::Take(*org.project))),
              "");
}

} // namespace kvx::test::modelchanges
