// The chart window's spelling agent as a checker meets it: what it hands out for each part of
// the chart, the corrections it writes (one undo step each, a master-page text written in the
// master page's mode and the mode put back), the corrections it refuses, and every object it
// handed out given back.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Model/ProjectServices.h"
#include "DesignedViewFixture.h"
#include "SpellTestSupport.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"
#include "Corvalin/Model/DoingScope.h"
#include "UndoStepsSupport.h"
#include "ZentrelClient/Frame/MasterPageMode.h"
#include "ZentrelClient/View/ChartSpellAgent.h"

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::SpellAgentTest {

using namespace spelling;

/// The document mode of the project each step that ended was written in.
class CModeListener final : public INotifyElement
{
public:
    CModeListener(XChartApp *app, CProject &project)
        : m_project(project)
    {
        Attach(app);
    }
    ~CModeListener() override { Detach(); }
    void OnItemsChanged(XUpdator *) override { modes.push_back(m_project.Document().DocumentMode()); }
    std::vector<int> modes;

private:
    CProject &m_project;
};

class SpellAgent : public CDesignedViewTest<30>
{
protected:
    std::int32_t FieldId(int index) const
    {
        return std::int32_t(org.generator->Fields().Fields()[std::size_t(index)]->GetId());
    }
    std::int32_t NameId() const { return FieldId(COrgFields::designedNameField); }
    std::int32_t TitleId() const { return FieldId(COrgFields::designedTitleField); }
    /// The positions of the boxes the view shows.
    std::set<XObj *> ShownPositions()
    {
        std::set<XObj *> positions;
        for (CZTGroupBox *box : Boxes())
            positions.insert(box->GetXObj());
        return positions;
    }
    int Mode() { return org.project->Document().DocumentMode(); }
    /// The text of the field `id` of the position `position` as the box shows it.
    QString FieldText(XObj *position, std::int32_t id)
    {
        auto *box = dynamic_cast<CPosition *>(position);
        XPtr<XObj> found;
        if (!box || !box->FindField(id, &found))
            return {};
        XVariant value;
        CZTEditFieldValidator::FieldValueOf(dynamic_cast<XChField *>(found.Get()), value);
        return value.GetText();
    }
};

TEST_F(SpellAgent, EachScopeHandsOutItsTextsAndEveryObjectComesBack)
{
    // A title of the chart and one of the master page, given as the user gives them.
    XPtr<XObj> title = giveTitle(org.Model(), *org.project, subChart.Get(),
                                 QStringLiteral("Anual report"));
    ASSERT_TRUE(title);
    ASSERT_TRUE(CMasterPageMode::Set(*view, true));
    ASSERT_TRUE(giveTitle(org.Model(), *org.project, subChart.Get(), QStringLiteral("Mastr notes")));
    ASSERT_TRUE(CMasterPageMode::Set(*view, false));
    std::vector<CZTGroupBox *> boxes = Boxes();
    ASSERT_GE(boxes.size(), 3u);
    struct SCase
    {
        const char *what;
        int scope;
        int selected;  ///< boxes selected before the check
        bool titles;   ///< the titles of both pages are handed out
        bool everyBox; ///< the name of every shown box is handed out
    };
    const SCase cases[] = {
        {"the selection with nothing selected: every box, no title", 2, 0, false, true},
        {"the selection of two boxes: their names alone", 2, 2, false, false},
        {"the active sub-chart: the titles of both pages and every box", 1, 0, true, true},
        {"the entire chart", 0, 1, true, true},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        view->ClearSelection(true, false, false);
        for (int i = 0; i < c.selected; ++i)
            view->SetActiveElement(boxes[std::size_t(i)], false, true, true, false);
        CChartSpellAgent agent(*view);
        COptions options({NameId()}, true, c.scope);
        CRecordingChecker checker(agent, options);
        const int modeBefore = Mode();
        checker.Run();
        EXPECT_EQ(agent.OutstandingObjects(), 0) << "every object handed out came back";
        EXPECT_EQ(Mode(), modeBefore);
        std::set<QString> chartTitles;
        std::set<QString> masterTitles;
        std::set<XObj *> reached;
        for (const SHanded &text : checker.handed) {
            if (text.textObject) {
                ASSERT_TRUE(text.style);
                (text.style->page == CSpellTextStyle::kMasterPage ? masterTitles : chartTitles)
                    .insert(text.text);
            } else {
                EXPECT_FALSE(text.style) << "a field goes without a style";
                EXPECT_EQ(text.fieldId, NameId());
                reached.insert(text.position);
            }
        }
        EXPECT_EQ(chartTitles.count(QStringLiteral("Anual report")), c.titles ? 1u : 0u);
        EXPECT_EQ(masterTitles,
                  c.titles ? std::set<QString>{QStringLiteral("Mastr notes")} : std::set<QString>{});
        if (!c.titles) {
            EXPECT_TRUE(chartTitles.empty());
        }
        if (c.everyBox) {
            for (XObj *position : ShownPositions())
                EXPECT_TRUE(reached.count(position)) << "a shown box was not reached";
        } else {
            EXPECT_EQ(reached, (std::set<XObj *>{boxes[0]->GetXObj(), boxes[1]->GetXObj()}));
        }
    }
}

TEST_F(SpellAgent, AMasterPageTitleIsWrittenInTheMasterPagesModeAndTheModeIsPutBack)
{
    // The user shows the master page and gives it a title, then goes back to the chart.
    const int modeBefore = Mode();
    ASSERT_TRUE(CMasterPageMode::Set(*view, true));
    XPtr<XObj> title = giveTitle(org.Model(), *org.project, subChart.Get(),
                                 QStringLiteral("Anual report"));
    ASSERT_TRUE(title);
    ASSERT_EQ(titleText(title.Get()), QStringLiteral("Anual report"));
    ASSERT_TRUE(CMasterPageMode::Set(*view, false));
    ASSERT_NE(titleText(title.Get()), QStringLiteral("Anual report")) << "the chart's own title";
    ASSERT_NE(modeBefore, CSpellTextStyle::kMasterPage);
    CModeListener listener(&app, *org.project);
    CChartSpellAgent agent(*view);
    COptions options({}, true, 1);
    CRecordingChecker checker(agent, options, [](const SHanded &text) -> std::optional<QString> {
        if (text.style && text.style->page == CSpellTextStyle::kMasterPage)
            return QStringLiteral("Annual report");
        return std::nullopt;
    });
    checker.Run();
    EXPECT_EQ(checker.written, (std::vector<bool>{true}));
    ASSERT_TRUE(CMasterPageMode::Set(*view, true));
    EXPECT_EQ(titleText(title.Get()), QStringLiteral("Annual report"));
    ASSERT_TRUE(CMasterPageMode::Set(*view, false));
    EXPECT_EQ(listener.modes, (std::vector<int>{CSpellTextStyle::kMasterPage}))
        << "the one step was written in the master page's mode";
    EXPECT_EQ(Mode(), modeBefore) << "the mode is put back";
    EXPECT_EQ(undoNames(org.project).front(), QStringLiteral("Replace text on spelling"));
    EXPECT_EQ(agent.OutstandingObjects(), 0);
}

TEST_F(SpellAgent, ThreeCorrectionsAreThreeStepsAndUndoGivesTheOldTextsBack)
{
    std::vector<CZTGroupBox *> boxes = Boxes();
    ASSERT_GE(boxes.size(), 3u);
    std::vector<XObj *> corrected;
    for (int i = 0; i < 3; ++i) {
        corrected.push_back(boxes[std::size_t(i)]->GetXObj());
        view->SetActiveElement(boxes[std::size_t(i)], i == 0, true, true, false);
    }
    std::vector<QString> before;
    for (XObj *position : corrected)
        before.push_back(FieldText(position, NameId()));
    const long steps = org.UndoCount();
    CChartSpellAgent agent(*view);
    COptions options({NameId(), TitleId()}, false, 2);
    CRecordingChecker checker(agent, options, [this](const SHanded &text) -> std::optional<QString> {
        if (text.fieldId != NameId())
            return std::nullopt;
        return text.text + QStringLiteral(" Jr");
    });
    checker.Run();
    EXPECT_EQ(checker.written, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(org.UndoCount(), steps + 3);
    const std::vector<QString> names = undoNames(org.project);
    ASSERT_GE(names.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(names[std::size_t(i)], QStringLiteral("Replace text on spelling"));
        EXPECT_EQ(FieldText(corrected[std::size_t(i)], NameId()),
                  before[std::size_t(i)] + QStringLiteral(" Jr"));
    }
    EXPECT_EQ(agent.OutstandingObjects(), 0);
    for (int i = 0; i < 3; ++i)
        org.project->UndoRedo(-1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FieldText(corrected[std::size_t(i)], NameId()), before[std::size_t(i)]);
}

TEST_F(SpellAgent, ACorrectionTheFieldRefusesKeepsTheOldTextAndMakesNoStep)
{
    CZTGroupBox *box = Boxes().front();
    // The title field's values become a formula's: a typed text is no value of it.
    CFieldDef *title = org.generator->Fields().Fields()[COrgFields::designedTitleField];
    {
        CDoingScope step(org.project);
        const std::int16_t owner = CFieldDef::formulaOwner;
        title->SetFieldValue(CFieldDef::tagOwner, &owner, 0);
    }
    org.project->ClearHistory(true, true);
    auto *position = dynamic_cast<CPosition *>(box->GetXObj());
    ASSERT_NE(position, nullptr);
    XPtr<XObj> field;
    ASSERT_TRUE(position->FindField(TitleId(), &field) && field);
    const QString old = FieldText(box->GetXObj(), TitleId());
    const long steps = org.UndoCount();
    CChartSpellAgent agent(*view);
    EXPECT_FALSE(agent.ReplaceText(field.Get(), QStringLiteral("Corrected"), 0, nullptr));
    EXPECT_EQ(FieldText(box->GetXObj(), TitleId()), old);
    EXPECT_EQ(org.UndoCount(), steps);
    EXPECT_FALSE(agent.ReplaceText(nullptr, QStringLiteral("Corrected"), 0, nullptr));
    // Without a model nothing is handed out and nothing written.
    CZentrelView bare;
    CChartSpellAgent none(bare);
    COptions options({NameId()}, true, 1);
    CRecordingChecker nothing(none, options, [](const SHanded &) -> std::optional<QString> {
        return QStringLiteral("Corrected");
    });
    nothing.Run();
    EXPECT_TRUE(nothing.handed.empty());
    EXPECT_FALSE(none.ReplaceText(box->GetXObj(), QStringLiteral("x"), 0, nullptr));
    EXPECT_EQ(org.UndoCount(), steps);
}

} // namespace kvx::test::SpellAgentTest
