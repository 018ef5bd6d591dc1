// The find engine on the chart window, driven as the find window drives it (the holder's
// settings, then a find request): Find Next walks the boxes whose shown fields hold the text
// and asks at the end whether to go on from the top; Find All selects every match; match
// case and whole word decide what matches; Replace All is one undo step that one Undo takes
// back; an overlapping match is not rewritten once the text it matched has gone ("xqx" twice
// in "xqxqx").

#include "EditingToolsSupport.h"
#include "UndoStepsSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Find/FindHolder.h"
#include "Panovex/Find/FindInfo.h"
#include "Panovex/Resources/CommandIds.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"
#include "TessarinEdit/XRichEdit.h"
#include "ZentrelClient/Controllers/TextEditController.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace kvx::test::ChartWindowFindEngineTest {

class ChartWindowFindEngine : public ::testing::Test
{
protected:
    void Open(int boxes)
    {
        made = std::make_unique<CDesignedOrg>(app, boxes);
        ASSERT_TRUE(made->built);
        subChart = made->FirstSubChart();
        view = openToolView(made->Model(), subChart.Get());
        holder = dynamic_cast<nsFind::FindHolder *>(app.getFindHolder());
        ASSERT_NE(holder, nullptr);
        ASSERT_NE(holder->ActiveFindInfo(), nullptr) << "the view's callback registered";
    }
    /// The box's surname set as the user's edit sets it.
    void Name(int index, const QString &text)
    {
        ASSERT_EQ(made->SetSurname(made->Box(index), text), 0);
    }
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
        for (CZTElement *element : view->GetSelection()->GetSelectionList())
            if (auto *box = dynamic_cast<CZTGroupBox *>(element))
                selected.insert(box->GetRecord());
        return selected;
    }
    XChPosition *Active() const
    {
        auto *box = dynamic_cast<CZTGroupBox *>(view->GetSelection()->GetActiveElement());
        return box ? box->GetRecord() : nullptr;
    }
    XChPosition *Box(int index) const { return made->Box(index); }

    zt::test::RecordingPrompter prompter;
    CModelTestApp app;
    std::unique_ptr<CDesignedOrg> made; // goes after the view
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZentrelView> view;
    nsFind::FindHolder *holder = nullptr;
};

TEST_F(ChartWindowFindEngine, FindNextWalksTheMatchesAndAsksAtTheEnd)
{
    Open(30);
    Name(4, QStringLiteral("Qwzrt"));
    Name(9, QStringLiteral("de Qwzrt"));
    Name(17, QStringLiteral("QWZRTova"));
    prompter.Script({zt::platform::IDYES, zt::platform::IDNO});
    // Each match once, in the chart's order, each selected alone.
    std::vector<XChPosition *> walk;
    for (int step = 0; step < 3; ++step) {
        EXPECT_TRUE(Search(QStringLiteral("qwzrt"), 1));
        walk.push_back(Active());
        EXPECT_EQ(Selected().size(), 1u);
    }
    EXPECT_EQ(std::set<XChPosition *>(walk.begin(), walk.end()),
              std::set<XChPosition *>({Box(4), Box(9), Box(17)}));
    EXPECT_TRUE(prompter.Prompts().empty());
    // Past the last match: the question, Yes goes on from the first.
    EXPECT_TRUE(Search(QStringLiteral("qwzrt"), 1));
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_EQ(prompter.Prompts()[0].text,
              QStringLiteral(
                  "You have reached the bottom of the chart. Do you want to continue from the top?"));
    EXPECT_EQ(prompter.Prompts()[0].buttons, zt::platform::MB_YESNO);
    EXPECT_EQ(Active(), walk.front());
    // Find Previous from the first match reaches the far end and asks again; No stays.
    Search(QStringLiteral("qwzrt"), 1, 1, nsFind::IFindHolder::eFindPrevious);
    EXPECT_EQ(prompter.Prompts().size(), 2u);
    // Probes answer without moving or asking: at the top, a next match and no previous one.
    EXPECT_TRUE(Search(QStringLiteral("qwzrt"), 1, 1, nsFind::IFindHolder::eHasNext));
    EXPECT_FALSE(Search(QStringLiteral("qwzrt"), 1, 1, nsFind::IFindHolder::eHasPrevious));
    EXPECT_EQ(prompter.Prompts().size(), 2u);
    // A text no box holds: "nothing found", nothing selected anew.
    EXPECT_FALSE(Search(QStringLiteral("Nowhere at all"), 1));
    ASSERT_EQ(prompter.Prompts().size(), 3u);
    EXPECT_EQ(prompter.Prompts()[2].text,
              QStringLiteral("No boxes matching the search criteria were found."));
}

TEST_F(ChartWindowFindEngine, FindNextAndFindPreviousStepThroughTheHitsBothWays)
{
    Open(30);
    for (const int index : {4, 9, 17})
        Name(index, QStringLiteral("Qwzrt"));
    ASSERT_TRUE(Search(QStringLiteral("qwzrt"), 1));
    const XChPosition *first = Active();
    ASSERT_NE(first, nullptr);
    // The window's commands go on with the same search, forward and back.
    EXPECT_TRUE(viewCommandState(*view, nmCommand::kFindNext).m_bEnabled);
    EXPECT_TRUE(viewCommandState(*view, nmCommand::kFindPrevious).m_bEnabled);
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kFindNext));
    const XChPosition *second = Active();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kFindPrevious));
    EXPECT_EQ(Active(), first) << "back to the hit before";
    EXPECT_EQ(Selected().size(), 1u);
    EXPECT_TRUE(prompter.Prompts().empty());
}

TEST_F(ChartWindowFindEngine, MatchCaseAndWholeWordDecideWhatMatches)
{
    Open(30);
    const QString names[] = {QStringLiteral("Smith"),    QStringLiteral("J. Smith."),
                             QStringLiteral("Smith, J"), QStringLiteral("Smithers"),
                             QStringLiteral("(Smith)"),  QStringLiteral("smith")};
    for (int at = 0; at < 6; ++at)
        Name(10 + at, names[at]);
    const struct
    {
        const char *what;
        int matchCase;
        int wholeWord;
        std::vector<int> boxes;
    } cases[] = {
        {"Smith", 0, 0, {10, 11, 12, 13, 14, 15}},
        {"Smith", 1, 0, {10, 11, 12, 13, 14}},
        {"Smith", 0, 1, {10, 11, 12, 14, 15}}, // brackets are delimiters on both sides
        {"Smith", 1, 1, {10, 11, 12, 14}},
        {"SMITH", 1, 0, {}},
        {"mithers", 0, 1, {}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(std::string(row.what) + " case " + std::to_string(row.matchCase) +
                     " word " + std::to_string(row.wholeWord));
        holder->GetCommonSettings().MatchCase.Set(row.matchCase);
        holder->GetCommonSettings().WholeWord.Set(row.wholeWord);
        view->ClearSelection(true, true, false);
        EXPECT_EQ(Search(QString::fromLatin1(row.what), 0), !row.boxes.empty());
        std::set<XChPosition *> expected;
        for (int index : row.boxes)
            expected.insert(Box(index));
        EXPECT_EQ(Selected(), expected) << "Find All selects every matching box";
    }
}

TEST_F(ChartWindowFindEngine, ReplaceAllIsOneStepThatOneUndoTakesBack)
{
    Open(60);
    const std::vector<int> sales = {3, 8, 21, 33, 47, 59};
    for (int index : sales)
        Name(index, QStringLiteral("Sales %1").arg(index));
    const std::size_t stepsBefore = undoNames(made->project).size();
    nsFind::ReplaceSettings &replace = holder->GetReplaceSettings();
    replace.SearchArea.Set(0);
    replace.ReplaceWith.Set(QStringLiteral("Marketing"));
    replace.ReplaceType.Set(1);
    EXPECT_TRUE(Search(QStringLiteral("Sales"), 0, 2));
    replace.ReplaceType.Set(0);
    for (int index : sales)
        EXPECT_EQ(made->Surname(made->Box(index)), QStringLiteral("Marketing %1").arg(index));
    const std::vector<QString> steps = undoNames(made->project);
    ASSERT_EQ(steps.size(), stepsBefore + 1) << "every replacement in one step";
    EXPECT_EQ(steps.front(), QStringLiteral("Replace all"));
    ASSERT_FALSE(prompter.Prompts().empty());
    EXPECT_EQ(prompter.Prompts().back().text, QStringLiteral("Replace completed"));
    ASSERT_TRUE(made->Model().Undo());
    for (int index : sales)
        EXPECT_EQ(made->Surname(made->Box(index)), QStringLiteral("Sales %1").arg(index));
}

TEST_F(ChartWindowFindEngine, ReplaceGoesOneMatchAtATimeAndSparesRewrittenText)
{
    Open(30);
    Name(5, QStringLiteral("xqxqx"));
    nsFind::ReplaceSettings &replace = holder->GetReplaceSettings();
    replace.SearchArea.Set(1);
    replace.ReplaceWith.Set(QStringLiteral("o"));
    // As the Replace page's buttons search: replacing for the one request only.
    const auto replaceStep = [&](int searchType) {
        replace.ReplaceType.Set(1);
        Search(QStringLiteral("XQX"), searchType, 2);
        replace.ReplaceType.Set(0);
    };
    // The first Replace goes to the first match; the next replaces it and goes on.
    replaceStep(1);
    EXPECT_EQ(Active(), Box(5));
    EXPECT_EQ(made->Surname(made->Box(5)), QStringLiteral("xqxqx"));
    replaceStep(1);
    // "xqxqx" held "xqx" at 0 and 2; once the first is "o" the second is gone.
    EXPECT_EQ(made->Surname(made->Box(5)), QStringLiteral("oqx"));
    replaceStep(1);
    EXPECT_EQ(made->Surname(made->Box(5)), QStringLiteral("oqx"))
        << "the characters that matched no longer are there: nothing rewritten";
    ASSERT_FALSE(prompter.Prompts().empty());
    EXPECT_EQ(prompter.Prompts().back().text, QStringLiteral("Search completed"));
    // Replace All: the later matches of one field move with its text.
    Name(6, QStringLiteral("Xqx Bxqxqxs"));
    replaceStep(0);
    EXPECT_EQ(made->Surname(made->Box(6)), QStringLiteral("o Boqxs"));
    EXPECT_EQ(made->Surname(made->Box(5)), QStringLiteral("oqx"));
}

TEST_F(ChartWindowFindEngine, AChangedChartIsSearchedAnew)
{
    Open(30);
    Name(2, QStringLiteral("Vrexel"));
    EXPECT_TRUE(Search(QStringLiteral("Vrexel"), 1));
    EXPECT_EQ(Active(), Box(2));
    // The box's text changes: its hit goes, a new one comes.
    Name(2, QStringLiteral("Plain"));
    Name(12, QStringLiteral("Vrexel"));
    EXPECT_TRUE(Search(QStringLiteral("Vrexel"), 1));
    EXPECT_EQ(Active(), Box(12));
    EXPECT_TRUE(prompter.Prompts().empty());
}

TEST_F(ChartWindowFindEngine, EveryViewOfAChangedChartSearchesItAnew)
{
    Open(30);
    auto second = openToolView(made->Model(), subChart.Get());
    // The hub tells the holder which view the user works in by its selection changes.
    const auto workIn = [this](CZentrelView &in) { holder->OnSelectionChanged(&in, &in); };
    Name(3, QStringLiteral("Vrexel"));
    workIn(*second);
    EXPECT_TRUE(Search(QStringLiteral("Vrexel"), 1));
    const auto activeIn = [](CZentrelView &in) {
        auto *box = dynamic_cast<CZTGroupBox *>(in.GetSelection()->GetActiveElement());
        return box ? box->GetRecord() : nullptr;
    };
    EXPECT_EQ(activeIn(*second), Box(3));
    // The chart changes while the user works in the first view.
    workIn(*view);
    Name(3, QStringLiteral("Plain"));
    Name(12, QStringLiteral("Vrexel"));
    // Back in the second: its search sees the changed chart, not the box that matched before.
    workIn(*second);
    EXPECT_TRUE(Search(QStringLiteral("Vrexel"), 1));
    EXPECT_EQ(activeIn(*second), Box(12));
    EXPECT_TRUE(prompter.Prompts().empty());
    second.reset(); // its callback leaves the holder
    EXPECT_NE(holder->ActiveFindInfo(), nullptr);
}

TEST_F(ChartWindowFindEngine, AHitInAFieldOpensItForEditingWithTheMatchSelected)
{
    // The in-place editors as the program installs them.
    const bool installed = CZTEditorFactory::IsInstalled();
    CZTEditorFactory::Install();
    const std::shared_ptr<void> uninstall(nullptr, [installed](void *) {
        if (!installed)
            CZTEditorFactory::Uninstall();
    });
    Open(30);
    Name(7, QStringLiteral("de Qwzrt-Vrexel"));
    const struct
    {
        const char *what;
        int start;
        const char *selected;
    } cases[] = {{"qwzrt", 3, "Qwzrt"}, {"VREXEL", 9, "Vrexel"}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(Search(QString::fromLatin1(row.what), 1));
        CTextEditController *tool = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                tool = dynamic_cast<CTextEditController *>(view->Viewport().GetController());
                return tool && tool->GetEditor();
            },
            2000))
            << "the field opened for editing";
        auto *control = dynamic_cast<CXRichEdit *>(tool->GetEditor()->GetControl());
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->textCursor().selectedText(), QString::fromLatin1(row.selected));
        EXPECT_EQ(control->textCursor().selectionStart(), row.start);
    }
    // The next request closes the editor first; nothing was changed, no step was made.
    const std::size_t steps = undoNames(made->project).size();
    view->ClearSelection(true, true, false);
    EXPECT_TRUE(Search(QStringLiteral("Qwzrt"), 0)); // Find All selects the box
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->GetCurrentTool() != CT_TEXT_EDIT; }, 2000));
    EXPECT_EQ(undoNames(made->project).size(), steps);
    EXPECT_EQ(made->Surname(made->Box(7)), QStringLiteral("de Qwzrt-Vrexel"));
    EXPECT_EQ(Selected(), std::set<XChPosition *>({Box(7)}));
}

} // namespace kvx::test::ChartWindowFindEngineTest
