// The find engine's processors and find state over an extended chart view offscreen (the
// organisation in the new chart's design: every box shows its person's name, title and
// department): the area each mode searches, overlapping matches, Find Previous after a
// collection starting at the last hit, blank fields, a field the boxes do not show, one
// "contains" row of Advanced Find finding what Find finds, and the texts searched for kept in
// the histories by a search and never by a probe.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "ExtViewTestSupport.h"
#include "Panovex/Find/FProcFind.h"
#include "Panovex/Find/FindInfo.h"
#include "Panovex/Find/FindSelector.h"
#include "Panovex/Find/FindsHistories.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace kvx::test::FindProcessorsViewTest {

class FindProcessorsView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        nsFind::FindsHistories::ClearAll();
        ASSERT_TRUE(shown.view);
        holder = shown.finder.get();
        shown.view->ClearSelection(true, true, false);
    }
    void TearDown() override { nsFind::FindsHistories::ClearAll(); }

    /// A search as the find window starts one.
    bool Search(const QString &text, int searchType, int mode = 1, int step = 0)
    {
        holder->FindModeProp().Set(mode);
        holder->GetCommonSettings().SearchType.Set(searchType);
        holder->FindWhatProp().Set(text);
        return holder->DoFind(step);
    }
    std::set<XChPosition *> Selected() const
    {
        std::set<XChPosition *> selected;
        for (CZTElement *element : shown.view->GetSelection()->GetSelectionList())
            if (auto *box = dynamic_cast<CZTGroupBox *>(element))
                selected.insert(box->GetRecord());
        return selected;
    }
    XChPosition *Active() const
    {
        auto *box = dynamic_cast<CZTGroupBox *>(shown.view->GetSelection()->GetActiveElement());
        return box ? box->GetRecord() : nullptr;
    }
    int TitleId() const
    {
        return static_cast<int>(
            shown.generator->Fields().Fields()[COrgFields::designedTitleField]->GetId());
    }

    zt::test::RecordingPrompter prompter;
    CExtViewChart shown{30, true, false, COrgGenerator::EDesign::Default};
    nsFind::FindHolder *holder = nullptr;
};

TEST_F(FindProcessorsView, EachModeSearchesItsArea)
{
    nsFind::ReplaceSettings &replace = holder->GetReplaceSettings();
    const struct
    {
        int mode;
        int searchType;
        int replaceArea;
        int advancedArea;
        int area;
    } cases[] = {
        {1, 0, 2, 2, 1},                  // Find All: the active sub-chart
        {1, 1, 2, 2, 0},                  // Find Next: the entire chart
        {2, 1, 2, 0, 2},                  // Replace: its own area
        {2, 0, 0, 2, 0}, {4, 1, 1, 0, 0}, // Advanced Find: its own
        {4, 0, 0, 1, 1},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(::testing::Message() << row.mode << " " << row.searchType);
        holder->GetCommonSettings().SearchType.Set(row.searchType);
        replace.SearchArea.Set(row.replaceArea);
        holder->GetAdvancedSettings().SearchArea.Set(row.advancedArea);
        ASSERT_NE(holder->Processor(row.mode), nullptr);
        EXPECT_EQ(holder->Processor(row.mode)->GetSearchArea(), row.area);
    }
}

TEST_F(FindProcessorsView, OverlappingMatchesCountAndFindPreviousStartsAtTheLastHit)
{
    ASSERT_EQ(shown.SetTitle(4, QStringLiteral("Bxqxqxs Zelmar")), 0);
    ASSERT_EQ(shown.SetTitle(17, QStringLiteral("Zelmar")), 0);
    // "xqx" in "bxqxqxs": at 1 and at 3, both in the one field, one after the other.
    EXPECT_TRUE(Search(QStringLiteral("XQX"), 1));
    nsFind::FindInfo *info = holder->ActiveFindInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->HitCount(), 2u);
    std::vector<int> starts;
    for (int step = 0; step < 2; ++step) {
        ASSERT_NE(info->CurrentHit(), nullptr);
        EXPECT_EQ(info->CurrentHit()->Position(), shown.Box(4));
        starts.push_back(info->CurrentHit()->Start());
        if (step == 0)
            Search(QStringLiteral("XQX"), 1);
    }
    EXPECT_EQ(starts, std::vector<int>({1, 3}));
    // A new text collects anew: Find Previous goes to the last of the chart's hits, Find
    // Next to the first.
    EXPECT_TRUE(Search(QStringLiteral("zelmar"), 1, 1, nsFind::IFindHolder::eFindPrevious));
    XChPosition *last = Active();
    EXPECT_TRUE(Search(QStringLiteral("Zelmar"), 1));
    XChPosition *first = Active();
    EXPECT_EQ(std::set<XChPosition *>({first, last}),
              std::set<XChPosition *>({shown.Box(4), shown.Box(17)}));
    EXPECT_NE(first, last);
    EXPECT_TRUE(prompter.Prompts().empty());
}

TEST_F(FindProcessorsView, BlankFieldsAreTheShownEmptyOnesOfTheOneField)
{
    ASSERT_EQ(shown.SetTitle(6, QString()), 0);
    ASSERT_EQ(shown.SetTitle(21, QString()), 0);
    std::set<XChPosition *> blank;
    for (int index = 0; index < 30; ++index)
        if (shown.Title(index).isEmpty())
            blank.insert(shown.Box(index));
    ASSERT_TRUE(blank.count(shown.Box(6)) && blank.count(shown.Box(21)));
    nsFind::ReplaceSettings &replace = holder->GetReplaceSettings();
    replace.SearchArea.Set(1);
    replace.Field.Set(TitleId());
    replace.ReplaceBlank.Set(1);
    EXPECT_TRUE(Search(QStringLiteral("whatever"), 0, 2)) << "the text plays no part";
    EXPECT_EQ(Selected(), blank);
    // Replace All writes each of them, in one step.
    replace.ReplaceWith.Set(QStringLiteral("Vacant"));
    replace.ReplaceType.Set(1);
    EXPECT_TRUE(Search(QStringLiteral("whatever"), 0, 2));
    replace.ReplaceType.Set(0);
    EXPECT_EQ(shown.Title(6), QStringLiteral("Vacant"));
    EXPECT_EQ(shown.Title(21), QStringLiteral("Vacant"));
    // Without the one field there are no blank fields to search.
    replace.Field.Set(-1);
    EXPECT_FALSE(holder->Processor(2)->Conditions().blank);
}

TEST_F(FindProcessorsView, AFieldTheBoxesDoNotShowIsNotSearched)
{
    // A text field of the person's that the boxes' layout leaves out.
    const std::vector<int> shownIds = nsFind::CFProcFind::ShownFieldIds(shown.Box(8));
    ASSERT_NE(std::find(shownIds.begin(), shownIds.end(), TitleId()), shownIds.end());
    int hidden = -1;
    const std::vector<CFieldDef *> &fields = shown.generator->Fields().Fields();
    for (std::size_t at = 0; at < fields.size() && hidden < 0; ++at) {
        auto *definition = dynamic_cast<XChFieldDef *>(fields[at]);
        const int id = static_cast<int>(fields[at]->GetId());
        if (definition->FieldType() == 1 &&
            std::find(shownIds.begin(), shownIds.end(), id) == shownIds.end() &&
            shown.FieldValue(8, int(at)))
            hidden = int(at);
    }
    ASSERT_GE(hidden, 0);
    CZTEditStep step(shown.project.Get(), EZTEditAction::ChangeText);
    ASSERT_EQ(
        step.Execute(XCommand::ForText(shown.FieldValue(8, hidden), QStringLiteral("Qorvex"))), 0);
    step.End();
    nsFind::ReplaceSettings &replace = holder->GetReplaceSettings();
    replace.SearchArea.Set(1);
    const int hiddenId = static_cast<int>(fields[std::size_t(hidden)]->GetId());
    for (int field : {-1, hiddenId}) {
        SCOPED_TRACE(field);
        replace.Field.Set(field);
        EXPECT_FALSE(Search(QStringLiteral("Qorvex"), 0, 2));
    }
    // Advanced Find's criteria read every field of the box: the box is found.
    EXPECT_TRUE(Search(QStringLiteral("Qorvex"), 0, 4));
    EXPECT_EQ(Selected(), std::set<XChPosition *>({shown.Box(8)}));
}

TEST_F(FindProcessorsView, OneContainsRowFindsWhatFindFinds)
{
    for (int index : {3, 12, 25})
        ASSERT_EQ(shown.SetTitle(index, QStringLiteral("Head of Qorvex %1").arg(index)), 0);
    holder->GetAdvancedSettings().SearchArea.Set(1);
    const struct
    {
        const char *what;
        std::set<int> boxes;
    } cases[] = {{"qorvex", {3, 12, 25}}, {"Qorvex 1", {12}}, {"Nowhere at all", {}}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        std::set<XChPosition *> expected;
        for (int index : row.boxes)
            expected.insert(shown.Box(index));
        for (int mode : {1, 4}) {
            shown.view->ClearSelection(true, true, false);
            EXPECT_EQ(Search(QString::fromLatin1(row.what), 0, mode), !row.boxes.empty());
            EXPECT_EQ(Selected(), expected) << "mode " << mode;
        }
    }
}

TEST_F(FindProcessorsView, ASearchKeepsItsTextInTheHistoriesAndAProbeChangesNothing)
{
    ASSERT_EQ(shown.SetTitle(9, QStringLiteral("Vrexel")), 0);
    ASSERT_EQ(shown.SetTitle(19, QStringLiteral("Vrexel")), 0);
    EXPECT_TRUE(Search(QStringLiteral("Vrexel"), 1));
    EXPECT_TRUE(Search(QStringLiteral("Nowhere"), 1) == false);
    EXPECT_TRUE(Search(QStringLiteral("Vrexel"), 1));
    std::shared_ptr<nsFind::FindsHistories> histories =
        holder->GetCommonSettings().FindsHistories.Value();
    ASSERT_TRUE(histories);
    EXPECT_EQ(histories->Texts(),
              QStringList({QStringLiteral("Vrexel"), QStringLiteral("Nowhere")}));
    // Probes: no step, no question, no text kept.
    XChPosition *at = Active();
    const nsFind::EditFieldSelector *hit = holder->ActiveFindInfo()->CurrentHit();
    const std::size_t asked = prompter.Prompts().size();
    holder->FindWhatProp().Set(QStringLiteral("Probe only"));
    for (int step : {nsFind::IFindHolder::eHasNext, nsFind::IFindHolder::eHasPrevious})
        EXPECT_TRUE(holder->DoFind(step)) << "answered from the hits collected";
    EXPECT_EQ(Active(), at);
    EXPECT_EQ(holder->ActiveFindInfo()->CurrentHit(), hit);
    EXPECT_EQ(prompter.Prompts().size(), asked);
    EXPECT_EQ(holder->GetCommonSettings().FindsHistories.Value()->Texts(), histories->Texts());
}

} // namespace kvx::test::FindProcessorsViewTest
