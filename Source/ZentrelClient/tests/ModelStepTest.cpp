// The chart model's undo steps as the program's edits make them: guards nest into one entry
// named by the outermost, a cancelled step is rolled back and told to nobody, the hints of one
// step combine, a command run inside an open step is undone with it, and only a step that went
// through marks the model modified and is announced.

#include "ModelTestSupport.h"

#include "Corvalin/Undo/Doing.h"
#include "Panovex/Notify/ZTEditor.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <gtest/gtest.h>

namespace kvx::test::ModelStepTest {

/// The name of the newest undo entry; empty without one.
QString NewestUndoName(CProject &project)
{
    XPtr<XIterator> steps;
    XPtr<XObj> newest;
    if (!project.GetUndoSteps(&steps) || !steps || !steps->Next(newest))
        return {};
    auto *doing = dynamic_cast<XChDoing *>(newest.Get());
    return doing && doing->GetName() ? QString::fromUtf16(doing->GetName()) : QString();
}

class ModelStep : public ::testing::Test
{
protected:
    CModelTestApp app;
    COrgModel org{app};
    CStepListener listener{&app};
};

TEST_F(ModelStep, NestedGuardsMakeOneEntryNamedByTheOuterOne)
{
    ASSERT_TRUE(org.built);
    CPosition *first = org.Box(1);
    CPosition *second = org.Box(2);
    const QString firstBefore = org.Surname(first);
    const QString secondBefore = org.Surname(second);
    {
        CZTTransaction outer(&org.Model(), QStringLiteral("Paste"));
        EXPECT_FALSE(org.Model().IsStepClosed());
        EXPECT_EQ(org.SetSurname(first, QStringLiteral("Outer")), 0);
        {
            CZTTransaction inner(&org.Model(), QStringLiteral("Move boxes"));
            EXPECT_EQ(org.SetSurname(second, QStringLiteral("Inner")), 0);
            EXPECT_EQ(inner.End(), 0) << "an inner end closes nothing";
            EXPECT_EQ(org.project->GetStepDepth(), 1) << "the outer step is still open";
            EXPECT_FALSE(org.Model().IsStepClosed());
        }
        EXPECT_TRUE(listener.heard.empty()) << "nothing is announced before the outer end";
        EXPECT_EQ(outer.End(), 0);
    }
    EXPECT_TRUE(org.Model().IsStepClosed());
    EXPECT_EQ(org.UndoCount(), 1);
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Paste"));
    ASSERT_EQ(listener.heard.size(), 1u) << "one announcement for the whole step";
    EXPECT_EQ(listener.heard[0].project, org.project);
    EXPECT_TRUE(org.Model().IsModified());

    EXPECT_TRUE(org.Model().Undo());
    EXPECT_EQ(org.Surname(first), firstBefore) << "one undo takes back both changes";
    EXPECT_EQ(org.Surname(second), secondBefore);
    EXPECT_TRUE(org.Model().Redo());
    EXPECT_EQ(org.Surname(first), QStringLiteral("Outer"));
    EXPECT_EQ(org.Surname(second), QStringLiteral("Inner"));
}

TEST_F(ModelStep, ACancelledStepIsRolledBackAndToldToNobody)
{
    ASSERT_TRUE(org.built);
    CPosition *box = org.Box(3);
    const QString before = org.Surname(box);
    {
        CZTTransaction step(&org.Model(), QStringLiteral("Paste"));
        EXPECT_EQ(org.SetSurname(box, QStringLiteral("Gone")), 0);
        EXPECT_EQ(org.Surname(box), QStringLiteral("Gone"));
        step.Cancel();
        EXPECT_FALSE(step.IsOpen());
    } // the destructor does not end it a second time
    EXPECT_EQ(org.Surname(box), before);
    EXPECT_EQ(org.project->GetStepDepth(), 0);
    EXPECT_EQ(org.UndoCount(), 0) << "a cancelled step leaves no entry";
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_FALSE(org.Model().IsModified());
    EXPECT_EQ(org.Model().LastResult(), kCancelledCode);
    EXPECT_TRUE(org.Model().IsStepClosed());
}

TEST_F(ModelStep, AnInnerCancelThenItsDestructorClosesOneLevelOnly)
{
    ASSERT_TRUE(org.built);
    CZTTransaction outer(&org.Model(), QStringLiteral("Paste"));
    {
        CZTTransaction inner(&org.Model(), QStringLiteral("Inner"));
        inner.Cancel();
    }
    EXPECT_EQ(org.project->GetStepDepth(), 1) << "the outer step is still open";
    EXPECT_EQ(outer.End(), kCancelledCode) << "the cancel decides the whole step";
    EXPECT_EQ(org.project->GetStepDepth(), 0);
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(ModelStep, TheHintsOfOneStepCombine)
{
    ASSERT_TRUE(org.built);
    struct Row
    {
        int innerHint;
        int outerHint;
        bool outerReplaces;
        int heard;
        const char *why;
    };
    const Row rows[] = {
        {6, 2, false, 2, "the smaller non-zero hint wins"},
        {2, 6, false, 2, "whichever end comes first"},
        {0, 4, false, 4, "0 adds nothing"},
        {4, 0, false, 4, "0 adds nothing at the outer end either"},
        {2, 8, true, 8, "a replacing hint takes the step's place"},
    };
    int index = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        listener.heard.clear();
        CZTTransaction outer(&org.Model(), QStringLiteral("Step"));
        {
            CZTTransaction inner(&org.Model(), QString());
            org.SetSurname(org.Box(++index), QStringLiteral("Hint"));
            EXPECT_EQ(inner.End(row.innerHint), 0);
        }
        EXPECT_EQ(outer.End(row.outerHint, row.outerReplaces), 0);
        ASSERT_EQ(listener.heard.size(), 1u);
        EXPECT_EQ(listener.heard[0].hint, row.heard);
    }
}

TEST_F(ModelStep, ACommandInsideAnOpenStepIsPartOfIt)
{
    ASSERT_TRUE(org.built);
    CPosition *box = org.Box(4);
    const QString before = org.Surname(box);
    int origin = 0;
    CZTTransaction step(&org.Model(), QStringLiteral("Apply template"), &origin);
    EXPECT_EQ(org.SetSurname(box, QStringLiteral("Inside"), nullptr, 6), 0);
    EXPECT_EQ(org.project->GetStepDepth(), 1);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(step.End(), 0);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].origin, reinterpret_cast<std::intptr_t>(&origin))
        << "the step keeps the origin of its first begin";
    EXPECT_EQ(listener.heard[0].hint, 6) << "the command's end hint reached the step";
    EXPECT_EQ(org.UndoCount(), 1);
    EXPECT_TRUE(org.Model().Undo());
    EXPECT_EQ(org.Surname(box), before);
}

TEST_F(ModelStep, ACommandOnItsOwnIsOneStepWithItsContextAndHint)
{
    ASSERT_TRUE(org.built);
    int view = 0;
    EXPECT_EQ(org.SetSurname(org.Box(5), QStringLiteral("Alone"), &view, 2), 0);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].origin, reinterpret_cast<std::intptr_t>(&view));
    EXPECT_EQ(listener.heard[0].hint, 2);
    EXPECT_EQ(org.UndoCount(), 1);
    EXPECT_TRUE(org.Model().IsModified());
    EXPECT_EQ(org.Model().LastResult(), 0);
}

TEST_F(ModelStep, AFailedCommandAnswersItsCodeAndChangesNothing)
{
    ASSERT_TRUE(org.built);
    CPosition *box = org.Box(6);
    const QString before = org.Surname(box);
    CZTTransaction step(&org.Model(), QStringLiteral("Paste"));
    EXPECT_EQ(org.SetSurname(box, QStringLiteral("Kept back")), 0);
    // A property command whose value is no property fails, and the failure decides the step.
    XCommand wrong(ckSetProperty, nullptr, static_cast<XObj *>(box));
    wrong.m_value.SetInt(1);
    org.Model().ExecuteCommand(CZTCommand(&wrong, nullptr, 0));
    const int result = step.End();
    EXPECT_TRUE(IsFailureCode(result)) << result;
    EXPECT_EQ(org.Model().LastResult(), result);
    EXPECT_EQ(org.Surname(box), before) << "the project rolled the step back";
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_FALSE(org.Model().IsModified());
    EXPECT_EQ(org.UndoCount(), 0);
}

TEST_F(ModelStep, ForcedAndUnchangedStepsAndTheModifiedField)
{
    ASSERT_TRUE(org.built);
    // A step that changes nothing is told to nobody and keeps its success code.
    {
        CZTTransaction nothing(&org.Model(), QStringLiteral("Nothing"));
        const int result = nothing.End();
        EXPECT_FALSE(IsFailureCode(result)) << result;
    }
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_FALSE(org.Model().IsModified());

    // Forced: told to the observers, the modified field untouched, even after a change.
    {
        CZTTransaction forced(&org.Model(), QStringLiteral("Forced"), nullptr, true, true, true);
        EXPECT_EQ(org.SetSurname(org.Box(7), QStringLiteral("Forced")), 0);
        EXPECT_EQ(forced.End(), 0);
    }
    EXPECT_EQ(listener.heard.size(), 1u);
    EXPECT_FALSE(org.Model().IsModified());
    {
        CZTTransaction forcedEmpty(&org.Model(), QStringLiteral("Forced"), nullptr, true, true,
                                   true);
        EXPECT_EQ(forcedEmpty.End(), 0);
    }
    EXPECT_EQ(listener.heard.size(), 2u) << "a forced step is told even when nothing changed";
    EXPECT_FALSE(org.Model().IsModified());

    // A step whose code says nothing changed is told when its record has changes, and leaves
    // the modified field alone.
    {
        CZTTransaction unchanged(&org.Model(), QStringLiteral("Unchanged"));
        EXPECT_EQ(org.SetSurname(org.Box(8), QStringLiteral("Same")), 0);
        org.project->SetResult(kUnchangedCode, true);
        EXPECT_EQ(unchanged.End(), 0);
    }
    EXPECT_EQ(listener.heard.size(), 3u);
    EXPECT_FALSE(org.Model().IsModified());

    // Any other success marks it.
    EXPECT_EQ(org.SetSurname(org.Box(9), QStringLiteral("Changed")), 0);
    EXPECT_EQ(listener.heard.size(), 4u);
    EXPECT_TRUE(org.Model().IsModified());
}

TEST_F(ModelStep, TheNameIsReplacedOnlyWhenAsked)
{
    ASSERT_TRUE(org.built);
    {
        CZTTransaction step(&org.Model(), QStringLiteral("Paste"));
        org.SetSurname(org.Box(8), QStringLiteral("Named"));
        step.AddText(QStringLiteral("Copy"), false);
    }
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Paste"));
    {
        CZTTransaction step(&org.Model(), QStringLiteral("Paste"));
        org.SetSurname(org.Box(9), QStringLiteral("Renamed"));
        EXPECT_TRUE(step.AddText(QStringLiteral("Move boxes"), true));
        EXPECT_FALSE(step.AddText(QString(), true)) << "no text renames nothing";
    }
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Move boxes"));
}

TEST_F(ModelStep, AGuardNeverBegunChangesNothing)
{
    ASSERT_TRUE(org.built);
    {
        CZTTransaction idle(&org.Model(), QStringLiteral("Idle"), nullptr, false);
        EXPECT_FALSE(idle.IsOpen());
        EXPECT_EQ(idle.End(), kNoTransactionCode);
        EXPECT_FALSE(idle.AddText(QStringLiteral("x"), true));
        idle.Cancel();
    }
    EXPECT_EQ(org.project->GetStepDepth(), 0);
    EXPECT_TRUE(org.Model().IsStepClosed());
    EXPECT_EQ(org.UndoCount(), 0);
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(ModelStep, UndoAndRedoAnswerWhetherTheyWentThrough)
{
    ASSERT_TRUE(org.built);
    EXPECT_FALSE(org.Model().Undo()) << "nothing to undo";
    EXPECT_FALSE(org.Model().Redo()) << "nothing to redo";
    CPosition *box = org.Box(10);
    const QString before = org.Surname(box);
    org.Model().SetLastFloatingObject(box);
    ASSERT_EQ(org.SetSurname(box, QStringLiteral("Travel")), 0);
    EXPECT_TRUE(org.Model().Undo());
    EXPECT_EQ(org.Model().GetLastFloatingObject(), nullptr);
    EXPECT_EQ(org.Surname(box), before);
    EXPECT_EQ(org.RedoCount(), 1);
    EXPECT_TRUE(org.Model().Redo());
    EXPECT_EQ(org.Surname(box), QStringLiteral("Travel"));
    EXPECT_FALSE(org.Model().Redo());
}

/// An in-place editor of a box's surname: its typed text reaches the document when it closes.
class CSurnameEditor final : public IZTEditor
{
public:
    CSurnameEditor(COrgModel &org, CPosition *box)
        : m_org(org)
        , m_box(box)
    {}
    bool OnActivateEditor(XChartApp *) override { return m_active = true; }
    bool OnDeActivateEditor(XChartApp *) override
    {
        depthAtClose = m_org.project->GetStepDepth();
        m_org.SetSurname(m_box, typed);
        m_active = false;
        return true;
    }
    bool IsActiveEditor() const override { return m_active; }
    bool CanCloseEditor() override { return true; }
    bool ElementChanging(XObj *, EReason) override { return true; }

    QString typed;
    int depthAtClose = -1;

private:
    COrgModel &m_org;
    CPosition *m_box;
    bool m_active = false;
};

TEST_F(ModelStep, TheOutermostBeginClosesTheInPlaceEditorFirst)
{
    ASSERT_TRUE(org.built);
    CPosition *edited = org.Box(11);
    CSurnameEditor editor(org, edited);
    editor.typed = QStringLiteral("Typed");
    ASSERT_EQ(app.ActivateNewZTEditor(&editor), &editor);
    {
        CZTTransaction step(&org.Model(), QStringLiteral("Paste"));
        EXPECT_EQ(editor.depthAtClose, 0) << "closed before the step opened";
        EXPECT_EQ(app.GetActiveZTEditor(), nullptr);
        EXPECT_EQ(org.Surname(edited), QStringLiteral("Typed")) << "its text was not lost";
        org.SetSurname(org.Box(12), QStringLiteral("In the step"));

        // An inner begin leaves an editor opened inside the step alone.
        ASSERT_EQ(app.ActivateNewZTEditor(&editor), &editor);
        CZTTransaction inner(&org.Model(), QStringLiteral("Inner"));
        EXPECT_EQ(app.GetActiveZTEditor(), &editor);
    }
    EXPECT_EQ(org.UndoCount(), 2) << "the editor's change is a step of its own before";
    app.ActivateNewZTEditor(nullptr);
}

TEST(ModelStepWithoutProject, EveryOperationAnswersNoTransaction)
{
    CModelTestApp app;
    CModelTestDocument document;
    CZTModel &model = document.model;
    CZTTransaction step(&model, QStringLiteral("Paste"));
    EXPECT_EQ(step.End(), kNoTransactionCode);
    EXPECT_EQ(model.LastResult(), kNoTransactionCode);
    const XCommand empty;
    EXPECT_EQ(model.ExecuteCommand(CZTCommand(&empty, nullptr, 1)), kNoTransactionCode);
    EXPECT_FALSE(model.Undo());
    EXPECT_FALSE(model.SetTransactionName(QStringLiteral("x"), true));
    CZTTransaction noModel(nullptr, QStringLiteral("Paste"));
    EXPECT_FALSE(noModel.IsOpen());
    EXPECT_EQ(noModel.End(), kNoTransactionCode);
}

TEST(ResultCode, SuccessIsZeroToNine)
{
    struct Row
    {
        int code;
        bool failure;
    };
    const Row rows[] = {{0, false}, {1, false}, {3, false}, {9, false}, {10, true},
                        {-1, true}, {-2, true},  {100, true}, {104, true}, {106, true}};
    for (const Row &row : rows)
        EXPECT_EQ(IsFailureCode(row.code), row.failure) << row.code;
}

} // namespace kvx::test::ModelStepTest
