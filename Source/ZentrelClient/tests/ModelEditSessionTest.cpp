// The chart model as its document's edit session, as the writers reach it by the project
// they write: how each kind of action is kept (an undo step of its own, a change kept out of
// the undo history, what the views write as they show the chart), steps of several writes and
// of nested actions as one, and a project no document holds written in its own steps.

#include "ModelTestSupport.h"

#include "Corvalin/Model/IProjectParameters.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Undo/Doing.h"
#include "Tessarin/Views/ZTEditActions.h"
#include "Tessarin/Views/ZTEditSession.h"
#include "Tessarin/Views/ZTEditSessions.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "ZentrelClient/Model/ResultCode.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace kvx::test::ModelEditSessionTest {

/// A parameter of the project a chart keeps for its views (the tab row's share).
constexpr int kViewParameter = 1206;

std::vector<QString> undoNames(CProject &project)
{
    std::vector<QString> names;
    XPtr<XIterator> steps;
    if (!project.GetUndoSteps(&steps) || !steps)
        return names;
    XPtr<XObj> step;
    while (steps->Next(step)) {
        auto *doing = dynamic_cast<XChDoing *>(step.Get());
        names.push_back(doing && doing->GetName() ? QString::fromUtf16(doing->GetName())
                                                  : QString());
    }
    return names;
}

double parameterOf(CProject &project)
{
    XVariant value;
    return ProjectOf(static_cast<XObj *>(&project))
                   ->Parameters()
                   .GetParamValue(kViewParameter, -1, value)
               ? value.GetDouble()
               : -1.0;
}

XVariant amount(double value)
{
    XVariant variant;
    variant.SetAmount(value);
    return variant;
}

class ModelEditSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        // A step undone waits to be redone.
        ASSERT_EQ(org.SetSurname(org.Box(2), QStringLiteral("Waiting")), 0);
        ASSERT_TRUE(org.Model().Undo());
        ASSERT_EQ(org.RedoCount(), 1);
        org.Model().SetModified(false);
        listener.heard.clear();
    }

    CModelTestApp app;
    COrgModel org{app, 20};
    CStepListener listener{&app};
};

TEST_F(ModelEditSession, TheModelIsTheSessionOfTheProjectItHoldsAndOfNoOther)
{
    EXPECT_EQ(CZTEditSessions::Of(org.project), &org.Model());
    EXPECT_EQ(org.Model().GetEditedProject(), static_cast<XProject *>(org.project));
    // Another thread writes in the engine's own steps.
    IZTEditSession *elsewhere = &org.Model();
    std::thread([&] { elsewhere = CZTEditSessions::Of(org.project); }).join();
    EXPECT_EQ(elsewhere, nullptr);
    // A model that lets its project go is its session no more; taking it again, it is.
    org.Model().SetProject(nullptr);
    EXPECT_EQ(CZTEditSessions::Of(org.project), nullptr);
    org.Model().SetProject(org.project);
    EXPECT_EQ(CZTEditSessions::Of(org.project), &org.Model());
}

TEST_F(ModelEditSession, EachKindOfActionIsKeptAsItsTableSays)
{
    struct Row
    {
        const char *what;
        EZTEditAction action;
        bool undoEntry;
        bool modified;
        int told;
    };
    const Row rows[] = {
        {"a change kept out of the history", EZTEditAction::TabWidth, false, true, 1},
        {"a write of the views showing the chart", EZTEditAction::LayoutPlace, false, false, 0},
        {"a change of its own undo step", EZTEditAction::BranchStyle, true, true, 1},
    };
    double share = 0.3;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(CZTEditActions::Keeping(row.action), row.undoEntry ? EZTEditKeeping::UndoStep
                                                       : row.modified
                                                           ? EZTEditKeeping::OutsideHistory
                                                           : EZTEditKeeping::AsItWas);
        org.Model().SetModified(false);
        listener.heard.clear();
        const std::vector<QString> before = undoNames(*org.project);
        const long redoBefore = org.RedoCount();
        share += 0.1;
        {
            CZTEditStep step(org.project, row.action);
            EXPECT_TRUE(step.SetParameter(kViewParameter, -1, amount(share)));
            EXPECT_FALSE(IsFailureCode(step.End()));
        }
        EXPECT_DOUBLE_EQ(parameterOf(*org.project), share);
        const std::vector<QString> after = undoNames(*org.project);
        if (row.undoEntry) {
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_EQ(after.front(), CZTEditActions::Name(row.action));
            EXPECT_EQ(org.RedoCount(), 0) << "a new step ends what waited to be redone";
        } else {
            EXPECT_EQ(after, before);
            EXPECT_EQ(org.RedoCount(), redoBefore) << "the redo list as it was";
        }
        EXPECT_EQ(org.Model().IsModified(), row.modified);
        EXPECT_EQ(long(listener.heard.size()), row.told);
    }
}

TEST_F(ModelEditSession, AnActionOfSeveralWritesAndNestedActionsIsOneStepOfTheOutermost)
{
    {
        CZTEditStep outer(org.project, EZTEditAction::ShowBox);
        XVariant value;
        value.SetText(QStringLiteral("Inner"));
        EXPECT_EQ(outer.Execute(XCommand::ForVariant(org.SurnameValue(org.Box(3)), value)), 0);
        {
            CZTEditStep inner(org.project, EZTEditAction::Collapse);
            value.SetText(QStringLiteral("Deeper"));
            EXPECT_EQ(inner.Execute(XCommand::ForVariant(org.SurnameValue(org.Box(4)), value)), 0);
            EXPECT_EQ(inner.End(), 0) << "an inner level closes nothing";
        }
        EXPECT_TRUE(listener.heard.empty()) << "nobody told before the outermost close";
    }
    EXPECT_EQ(undoNames(*org.project), std::vector<QString>{QStringLiteral("Set box visible")});
    EXPECT_EQ(listener.heard.size(), 1u);
    EXPECT_TRUE(org.Model().IsModified());
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_NE(org.Surname(org.Box(3)), QStringLiteral("Inner"));
    EXPECT_NE(org.Surname(org.Box(4)), QStringLiteral("Deeper"));

    // A cancelled action is rolled back and told to nobody.
    listener.heard.clear();
    org.Model().SetModified(false);
    {
        CZTEditStep step(org.project, EZTEditAction::ChangeText);
        XVariant value;
        value.SetText(QStringLiteral("Dropped"));
        step.Execute(XCommand::ForVariant(org.SurnameValue(org.Box(3)), value));
        step.Cancel();
    }
    EXPECT_NE(org.Surname(org.Box(3)), QStringLiteral("Dropped"));
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_FALSE(org.Model().IsModified());
}

TEST(ModelEditSessionAlone, AProjectNoDocumentHoldsIsWrittenInItsOwnSteps)
{
    CModelTestApp app;
    COrgModel org(app, 20);
    ASSERT_TRUE(org.built);
    org.Model().SetProject(nullptr); // the model lets the project go (it keeps no reference)
    ASSERT_EQ(CZTEditSessions::Of(org.project), nullptr);
    CStepListener listener(&app);
    {
        CZTEditStep step(org.project, EZTEditAction::BranchStyle);
        XVariant value;
        value.SetText(QStringLiteral("Alone"));
        EXPECT_EQ(step.Execute(XCommand::ForVariant(org.SurnameValue(org.Box(3)), value)), 0);
        value.SetText(QStringLiteral("Still alone"));
        EXPECT_EQ(step.Execute(XCommand::ForVariant(org.SurnameValue(org.Box(4)), value)), 0);
    }
    EXPECT_EQ(undoNames(*org.project), std::vector<QString>{QString()}) << "one unnamed step";
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_FALSE(org.Model().IsModified());
    org.Model().SetProject(org.project); // the model releases it at its end again
}

} // namespace kvx::test::ModelEditSessionTest
