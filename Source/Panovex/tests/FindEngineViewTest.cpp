// The find engine over extended chart views offscreen (the organisation in the new chart's
// design: every box shows its person's name, title and department): which view a request runs
// on as the views' selections change, a view that closes, a selection of a sub-chart no view
// searches, the selection kept by its boxes and not their order, an emptied selection giving
// the Replace page the active sub-chart, the engine's messages through the prompter, the
// selection walked from its last box to its first, and money and numbers matched in the form
// the user types them.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "ExtViewTestSupport.h"
#include "Panovex/Find/FProcFind.h"
#include "Panovex/Find/FindInfo.h"
#include "Panovex/Find/FindInfoSettings.h"
#include "Panovex/Find/FindSelector.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::FindEngineViewTest {

namespace {

XChPosition *activeBox(CZTExtView &view)
{
    auto *box = dynamic_cast<CZTGroupBox *>(view.GetSelection()->GetActiveElement());
    return box ? box->GetRecord() : nullptr;
}

/// Selects `boxes` as one selection of the view, in that order, and tells the engine as the
/// application's hub does.
void select(CExtViewChart &shown, CZTExtView &view, const std::vector<int> &boxes)
{
    view.ClearSelection(false, true, false);
    CXPositionArray positions;
    for (int index : boxes)
        positions.AddItem(shown.Box(index));
    if (!positions.IsEmpty())
        view.DoSelectPosition(positions);
    shown.finder->OnSelectionChanged(&view, &view);
}

/// A second view of the generated organisation's `chart`th chart, searching it too.
std::unique_ptr<CZTExtView> secondView(CExtViewChart &shown, std::size_t chart,
                                       bool searching = true)
{
    XPtr<XChSubChart> subChart;
    auto *made =
        dynamic_cast<XChart *>(static_cast<XDataUnknown *>(shown.generator->Charts().at(chart)));
    if (!made || !made->GetChartSubChart(&subChart))
        return nullptr;
    std::unique_ptr<CZTExtView> view =
        searching ? std::unique_ptr<CZTExtView>(std::make_unique<CFindingExtView>())
                  : std::make_unique<CZTExtView>();
    view->resize(600, 400);
    view->SetFitOnNavigate(false);
    view->show();
    view->OnInitialUpdate();
    view->Init(subChart.Get());
    return view;
}

bool findNext(nsFind::FindHolder &holder, const QString &text, int step = 0)
{
    holder.FindModeProp().Set(1);
    holder.GetCommonSettings().SearchType.Set(1);
    holder.FindWhatProp().Set(text);
    return holder.DoFind(step);
}

} // namespace

TEST(FindEngineView, TheViewWorkedInLastIsSearchedAndOneThatClosesLeavesNoSettings)
{
    zt::test::RecordingPrompter prompter;
    CExtViewChart shown(20, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    nsFind::FindHolder &holder = *shown.finder;
    std::unique_ptr<CZTExtView> second = secondView(shown, 1);
    ASSERT_TRUE(second);
    ASSERT_EQ(shown.SetTitle(6, QStringLiteral("Vrexel")), 0);
    // The second chart draws the same organisation: its view holds a box of the same record.
    select(shown, *shown.view, {});
    select(shown, *second, {});
    ASSERT_EQ(holder.ActiveFindInfo(), holder.AddFindInfoCallback(second->GetFindCallback().get()));
    EXPECT_EQ(holder.GetCommonSettings().FindInfoSettings.Value(),
              holder.ActiveFindInfo()->GetSettings());
    EXPECT_TRUE(findNext(holder, QStringLiteral("Vrexel")));
    EXPECT_NE(activeBox(*second), nullptr) << "the second view searched";
    EXPECT_EQ(activeBox(*shown.view), nullptr);
    // Back in the first view: its find state is the current one.
    select(shown, *shown.view, {});
    EXPECT_TRUE(findNext(holder, QStringLiteral("Vrexel")));
    EXPECT_EQ(activeBox(*shown.view), shown.Box(6));
    // The view worked in goes: nobody's settings are current; the view left is searched.
    select(shown, *second, {});
    second.reset();
    EXPECT_EQ(holder.GetCommonSettings().FindInfoSettings.Value(), nullptr);
    EXPECT_TRUE(findNext(holder, QStringLiteral("Vrexel")));
    EXPECT_EQ(activeBox(*shown.view), shown.Box(6));
    EXPECT_TRUE(prompter.Prompts().size() <= 2u) << "at most the far end's questions";
}

TEST(FindEngineView, ASubChartNoViewSearchesLeavesNoFindStateCurrent)
{
    CExtViewChart shown(20, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    nsFind::FindHolder &holder = *shown.finder;
    select(shown, *shown.view, {3});
    ASSERT_NE(holder.GetCommonSettings().FindInfoSettings.Value(), nullptr);
    std::unique_ptr<CZTExtView> plain = secondView(shown, 1, false); // makes no callback
    ASSERT_TRUE(plain);
    holder.OnSelectionChanged(plain.get(), plain.get());
    EXPECT_EQ(holder.GetCommonSettings().FindInfoSettings.Value(), nullptr);
}

TEST(FindEngineView, TheSelectionCountsAsChangedByItsBoxesNotTheirOrder)
{
    CExtViewChart shown(20, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    nsFind::FindHolder &holder = *shown.finder;
    nsFind::ReplaceSettings &replace = holder.GetReplaceSettings();
    const struct
    {
        std::vector<int> boxes;
        bool changed;
        int state;
    } cases[] = {
        {{2, 5}, true, 1}, {{5, 2}, false, 1}, {{5, 2, 8}, true, 1},
        {{8, 2}, true, 1}, {{}, true, 0},      {{}, false, 0},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(::testing::PrintToString(row.boxes));
        replace.SearchArea.Set(2);
        nsFind::FindInfo *info = holder.ActiveFindInfo();
        ASSERT_NE(info, nullptr);
        info->GetSettings()->SelectionChanged.Set(false); // as a collection leaves it
        select(shown, *shown.view, row.boxes);
        EXPECT_EQ(info->GetSettings()->SelectionChanged.Value(), row.changed);
        EXPECT_EQ(info->GetSettings()->SelectionState.Value(), row.state);
        EXPECT_EQ(replace.SelectionState.Value(), row.state);
        EXPECT_EQ(replace.SearchArea.Value(), row.state ? 2 : 1)
            << "an empty selection searches the active sub-chart";
    }
}

TEST(FindEngineView, TheMessagesGoThroughThePrompter)
{
    zt::test::RecordingPrompter prompter;
    CExtViewChart shown(10, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    nsFind::IFindCallback &callback = *shown.view->GetFindCallback();
    const struct
    {
        int type;
        int answer;
        bool result;
        const char *text;
        const char *caption;
    } cases[] = {
        {0, zt::platform::IDOK, true, "No boxes matching the search criteria were found.", "Find"},
        {1, zt::platform::IDYES, true,
         "You have reached the bottom of the chart. Do you want to continue from the top?", "Find"},
        {1, zt::platform::IDNO, false,
         "You have reached the bottom of the chart. Do you want to continue from the top?", "Find"},
        {2, zt::platform::IDOK, true, "Search completed", "Replace"},
        {3, zt::platform::IDOK, true, "Replace completed", "Replace"},
        {7, zt::platform::IDOK, false, nullptr, nullptr},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.type);
        const std::size_t before = prompter.Prompts().size();
        prompter.Script({row.answer});
        EXPECT_EQ(callback.ShowMessage(row.type), row.result);
        if (!row.text) {
            EXPECT_EQ(prompter.Prompts().size(), before) << "nothing shown";
            continue;
        }
        ASSERT_EQ(prompter.Prompts().size(), before + 1);
        EXPECT_EQ(prompter.Prompts().back().text, QString::fromLatin1(row.text));
        EXPECT_EQ(prompter.Prompts().back().caption, QString::fromLatin1(row.caption));
        EXPECT_EQ(prompter.Prompts().back().buttons,
                  row.type == 1 ? zt::platform::MB_YESNO : zt::platform::MB_OK);
    }
}

TEST(FindEngineView, TheSelectionIsWalkedFromItsLastBoxToItsFirst)
{
    CExtViewChart shown(20, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    nsFind::IFindCallback &callback = *shown.view->GetFindCallback();
    select(shown, *shown.view, {4, 9, 2, 13});
    std::vector<XChPosition *> listed;
    CXObjList boxes;
    ASSERT_TRUE(shown.view->GetSelection()->GetBoxList(boxes, false));
    for (XObj *box : boxes)
        if (auto *position = dynamic_cast<XChPosition *>(box))
            listed.insert(listed.begin(), position);
    ASSERT_EQ(listed.size(), 4u);
    std::vector<XChPosition *> walked;
    callback.EnumeratePosition(nsFind::IFindCallback::eSelection,
                               [&walked](XChPosition *position) { walked.push_back(position); });
    EXPECT_EQ(walked, listed) << "the selection's box list from its last entry to its first";
    // Find All over the selection: every selected box that holds the text, nothing else.
    ASSERT_EQ(shown.SetTitle(9, QStringLiteral("Qorvex")), 0);
    ASSERT_EQ(shown.SetTitle(10, QStringLiteral("Qorvex")), 0);
    select(shown, *shown.view, {4, 9, 2, 13});
    nsFind::FindHolder &holder = *shown.finder;
    holder.FindModeProp().Set(2);
    holder.GetReplaceSettings().SearchArea.Set(2);
    holder.GetCommonSettings().SearchType.Set(0);
    holder.FindWhatProp().Set(QStringLiteral("qorvex"));
    EXPECT_TRUE(holder.DoFind(0));
    std::vector<XChPosition *> selected;
    for (CZTElement *element : shown.view->GetSelection()->GetSelectionList())
        if (auto *box = dynamic_cast<CZTGroupBox *>(element))
            selected.push_back(box->GetRecord());
    EXPECT_EQ(selected, std::vector<XChPosition *>({shown.Box(9)}));
}

TEST(FindEngineView, MoneyAndNumbersAreSearchedInTheFormTheyAreTyped)
{
    CExtViewChart shown(20, true, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.view);
    // The person's money and number fields, which no box shows yet.
    int money = -1;
    int amount = -1;
    const std::vector<CFieldDef *> &fields = shown.generator->Fields().Fields();
    for (std::size_t at = 0; at < fields.size(); ++at) {
        const int type = dynamic_cast<XChFieldDef *>(fields[at])->FieldType();
        if (type == CFieldValueText::ftMoney && money < 0)
            money = int(at);
        if (type == CFieldValueText::ftAmount && amount < 0)
            amount = int(at);
    }
    ASSERT_GE(money, 0);
    ASSERT_GE(amount, 0);
    int index = 1;
    while (index < 20 && !(shown.FieldValue(index, money) && shown.FieldValue(index, amount)))
        ++index;
    ASSERT_LT(index, 20) << "a person holding both";
    // The box shows both fields (its layout given them as the design places a field), and
    // holds 1234.5678 and 1234.5, as an edit writes them.
    CPosition *box = CPosition::Of(shown.Box(index));
    for (int field : {money, amount}) {
        XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
        ASSERT_TRUE(box->GetProp(&style, true) && style.m_boxLayout);
        int placed = -1;
        const int changed = UpdatePositionLayouts(
            style, static_cast<XObject *>(fields[std::size_t(field)]), true, &placed, nullptr);
        ASSERT_TRUE(changed & CL6PosStyle::mBoxLayout);
        style.SetMembers(changed);
        XVariant value;
        if (field == money)
            value.SetMoney(12345678);
        else
            value.SetAmount(1234.5);
        CZTEditStep step(shown.project.Get(), EZTEditAction::ChangeText);
        ASSERT_EQ(step.Execute(XCommand(static_cast<XObj *>(box), &style)), 0);
        ASSERT_EQ(step.Execute(XCommand::ForVariant(shown.FieldValue(index, field), value)), 0);
        step.End();
    }
    // Shown: money "$1,234.57" (two decimals), the number "1,235" (none); typed, every
    // significant decimal.
    nsFind::FindHolder &holder = *shown.finder;
    const struct
    {
        const char *what;
        bool found;
    } cases[] = {
        {"$1,234.5678", true}, {"1,234.5678", true}, {"1,234.57", false},
        {"1,234.5", true},     {"1,235", false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        shown.view->ClearSelection(true, true, false);
        holder.FindModeProp().Set(1);
        holder.GetCommonSettings().SearchType.Set(0); // Find All: the active sub-chart
        holder.FindWhatProp().Set(QString::fromLatin1(row.what));
        EXPECT_EQ(holder.DoFind(0), row.found);
        if (row.found) {
            EXPECT_EQ(activeBox(*shown.view), shown.Box(index));
            EXPECT_GE(holder.ActiveFindInfo()->HitCount(), 1u);
        }
    }
}

} // namespace kvx::test::FindEngineViewTest
