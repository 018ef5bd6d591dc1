// The persons palette's edits as the application carries them out: a deletion of persons asks
// the user first and runs as one step "Delete person(s)"; under change tracking, a project in
// which any scenario draws its persons in more than one chart warns once more, and Cancel on
// that warning changes nothing. A change of a person lands in the person's own document.

#include "ChartOpsTestSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Smorvale/Model/XChRecord.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/App/PersonEdit.h"

#include <gtest/gtest.h>

namespace kvx::test::PersonEditTest {

using namespace zt::platform;

class COpenModels final : public IChartModelFinder
{
public:
    CZTModel *ActiveModel() override { return active ? &active->Model() : nullptr; }
    CZTModel *ModelOfProject(XProject *project) override
    {
        for (COrgModel *org : open)
            if (org->Model().GetProject() == project)
                return &org->Model();
        return nullptr;
    }
    std::vector<COrgModel *> open;
    COrgModel *active = nullptr;
};

XChPerson *PersonOf(CPosition *box)
{
    XPtr<XChPerson> person;
    return box->Record() && box->Record()->GetPerson(&person) ? person.Get() : nullptr;
}

bool IsDeleted(XChPerson *person)
{
    auto *object = dynamic_cast<XObject *>(static_cast<XObj *>(person));
    return !object || object->IsDeleted();
}

TEST(PersonEdit, DeletingPersonsUnderTrackingInSeveralChartsAsksTwice)
{
    struct Row
    {
        const char *why;
        bool tracking;
        bool emptyLastScenario; ///< a scenario without charts made after the organisation's
        std::initializer_list<int> answers;
        int questions;
        bool deleted;
    };
    const Row rows[] = {
        {"no tracking: one question", false, false, {IDYES}, 1, true},
        {"no on the question", false, false, {IDNO}, 1, false},
        {"tracking, two charts: OK on the warning", true, false, {IDYES, IDOK}, 2, true},
        {"tracking, two charts: Cancel on the warning", true, false, {IDYES, IDCANCEL}, 2,
         false},
        {"the last scenario has no chart: still warned", true, true, {IDYES, IDCANCEL}, 2,
         false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        zt::test::RecordingPrompter prompter;
        CModelTestApp app;
        COrgModel org(app, 20);
        ASSERT_TRUE(org.built);
        ASSERT_EQ(org.generator->Charts().size(), 2u) << "the organisation is drawn twice";
        if (row.tracking) {
            CTracking *tracking = CTracking::Of(org.project);
            ASSERT_NE(tracking, nullptr);
            ASSERT_TRUE(tracking->SetTrackedChart(org.generator->Charts().front()->GetId()));
        }
        if (row.emptyLastScenario) {
            XPtr<XChScenario> made;
            ASSERT_NE(org.project->Creation().NewScenario(&made, nullptr), -1);
        }
        org.project->ClearHistory(true, true);
        COpenModels models;
        models.open = {&org};
        models.active = &org;
        CPersonEdit edit(models);
        std::vector<XChPerson *> persons = {PersonOf(org.Box(4)), PersonOf(org.Box(5))};
        ASSERT_TRUE(persons[0] && persons[1]);

        prompter.Script(row.answers);
        EXPECT_EQ(edit.DeletePersons(persons, nullptr, false), row.deleted);
        ASSERT_EQ(int(prompter.Prompts().size()), row.questions);
        EXPECT_EQ(prompter.Prompts()[0].text,
                  QStringLiteral("Are you sure you want to delete the selected record(s)?"));
        EXPECT_EQ(IsDeleted(persons[0]), row.deleted);
        EXPECT_EQ(IsDeleted(persons[1]), row.deleted);
        EXPECT_EQ(org.UndoCount(), row.deleted ? 1 : 0);
        if (row.deleted) {
            EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Delete person(s)"));
        }
    }
}

TEST(PersonEdit, AChangeOfAPersonLandsInThePersonsOwnDocument)
{
    zt::test::RecordingPrompter prompter;
    CModelTestApp app;
    COrgModel org(app, 20);
    COrgModel other(app, 10);
    ASSERT_TRUE(org.built && other.built);
    COpenModels models;
    models.open = {&org, &other};
    models.active = &org;
    CPersonEdit edit(models);
    const int surname =
        int(other.generator->Fields().Fields()[COrgFields::surnameField]->GetId());
    XVariant value;
    value.SetText(QStringLiteral("Lindqvist"));

    ASSERT_TRUE(edit.ChangePerson(PersonOf(other.Box(2)), surname, value));
    EXPECT_EQ(other.Surname(other.Box(2)), QStringLiteral("Lindqvist"));
    EXPECT_EQ(other.UndoCount(), 1);
    EXPECT_EQ(org.UndoCount(), 0);
    // Its document closed: no change, no step.
    models.open = {&org};
    value.SetText(QStringLiteral("Berg"));
    EXPECT_FALSE(edit.ChangePerson(PersonOf(other.Box(3)), surname, value));
    EXPECT_NE(other.Surname(other.Box(3)), QStringLiteral("Berg"));
    EXPECT_EQ(other.UndoCount(), 1);
    EXPECT_TRUE(prompter.Prompts().empty());
}

} // namespace kvx::test::PersonEditTest
