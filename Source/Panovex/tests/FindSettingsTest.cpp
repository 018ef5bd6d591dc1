// The find engine's settings over engine-built projects whose boxes show their fields (text,
// number, money, date and picture fields): leaving Replace closes its More part and ends
// replacing, selecting every match moves an entire-chart search to the active sub-chart, any
// field ends replacing blank fields, the text to find goes into the first criteria row; a
// second chart's settings follow the current chart's field and rows, fields carried by name
// (a missing one as any field, a comparison its field does not offer as the first it does).
// The rows chain their And/Or, offer the comparisons of their field's kind and drop a field
// the project no longer has; a field combo box is filled from the project's field list. The
// texts searched for are kept latest first.

#include "FindTestProjects.h"
#include "Panovex/Find/AdvFindExpression.h"
#include "Panovex/Find/AdvancedSettings.h"
#include "Panovex/Find/ComboItemData.h"
#include "Panovex/Find/Binders.h"
#include "Panovex/Find/CommonSettings.h"
#include "Panovex/Find/FieldDefProviderHandler.h"
#include "Panovex/Find/FindInfoSettings.h"
#include "Panovex/Find/ReplaceSettings.h"

#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::FindSettingsTest {

using namespace nsFind;

struct FindSettings : ::testing::Test
{
    CFindTestProjects projects;
    std::shared_ptr<CommonSettings> common = std::make_shared<CommonSettings>();

    /// The settings of a chart of `project`, its field list set as the find holder sets it.
    std::shared_ptr<FindInfoSettings> Chart(XProject *project)
    {
        auto settings = std::make_shared<FindInfoSettings>(common);
        settings->FieldDefs.Set(std::make_shared<CProviderFieldDefs>(project));
        return settings;
    }
    CAdvFindExpression &Row(FindInfoSettings &settings, int row)
    {
        return *settings.Expressions[row];
    }
    static int Count(const std::shared_ptr<IComboInit> &list)
    {
        return list ? list->GetValues(nullptr) : -1;
    }
};

TEST_F(FindSettings, LeavingReplaceClosesItsMorePartAndEndsReplacing)
{
    ReplaceSettings replace(common);
    const struct
    {
        int from;
        int to;
        bool closes;
    } cases[] = {{2, 1, true}, {2, 4, true}, {1, 4, false}, {4, 1, false}, {1, 2, false}};
    for (const auto &row : cases) {
        SCOPED_TRACE(std::to_string(row.from) + " to " + std::to_string(row.to));
        common->FindMode.Set(row.from);
        replace.ShowMore.Set(true);
        replace.ReplaceType.Set(1);
        common->FindMode.Set(row.to);
        EXPECT_EQ(replace.ShowMore.Value(), !row.closes);
        EXPECT_EQ(replace.ReplaceType.Value(), row.closes ? 0 : 1);
    }
}

TEST_F(FindSettings, SelectingEveryMatchMovesAnEntireChartSearchToTheActiveSubChart)
{
    AdvancedSettings advanced(common);
    EXPECT_EQ(advanced.SearchArea.Value(), 1);
    const struct
    {
        int area;
        int type;
        int after;
    } cases[] = {{0, 0, 1}, {2, 0, 2}, {1, 0, 1}, {0, 1, 0}};
    for (const auto &row : cases) {
        SCOPED_TRACE(std::to_string(row.area) + " by type " + std::to_string(row.type));
        common->SearchType.Set(row.type == 0 ? 1 : 0);
        advanced.SearchArea.Set(row.area);
        common->SearchType.Set(row.type);
        EXPECT_EQ(advanced.SearchArea.Value(), row.after);
    }
}

TEST_F(FindSettings, AnyFieldEndsBlankFieldsAndTheTextToFindFillsTheFirstRow)
{
    std::shared_ptr<FindInfoSettings> chart = Chart(projects.first.project.Get());
    XChFieldDef *department = projects.first.Field("Department");
    ASSERT_NE(department, nullptr);
    chart->Field.Set(department);
    chart->ReplaceBlank.Set(1);
    chart->Field.Set(department); // the same field again: nothing changes
    EXPECT_EQ(chart->ReplaceBlank.Value(), 1);
    chart->Field.Set(nullptr);
    EXPECT_EQ(chart->ReplaceBlank.Value(), 0);

    std::shared_ptr<FindInfoSettings> other = Chart(projects.second.project.Get());
    common->FindWhat.Set(QStringLiteral("Qorvex"));
    EXPECT_EQ(Row(*chart, 0).Value.Value(), QStringLiteral("Qorvex"));
    EXPECT_EQ(Row(*other, 0).Value.Value(), QStringLiteral("Qorvex"));
    EXPECT_TRUE(Row(*chart, 1).Value.Value().isEmpty());
}

TEST_F(FindSettings, ASecondChartFollowsTheCurrentOneFieldsCarriedByName)
{
    std::shared_ptr<FindInfoSettings> first = Chart(projects.first.project.Get());
    std::shared_ptr<FindInfoSettings> second = Chart(projects.second.project.Get());
    common->FindInfoSettings.Set(first);
    CFieldProject &one = projects.first;
    CFieldProject &two = projects.second;

    // Department by name: the other chart's row takes its own project's definition.
    Row(*first, 1).Field.Set(one.Field("Department"));
    EXPECT_EQ(Row(*second, 1).Field.Value(), two.Field("Department"));
    first->Field.Set(one.Field("Department"));
    EXPECT_EQ(second->Field.Value(), two.Field("Department"));
    // A field the other project lacks arrives as any field.
    Row(*first, 1).Field.Set(one.Field("Hired"));
    EXPECT_EQ(Row(*second, 1).Field.Value(), nullptr);
    // Rank is a number here and a text there: greater than arrives as contains.
    Row(*first, 0).Field.Set(one.Field("Rank"));
    ASSERT_EQ(Row(*second, 0).Field.Value(), two.Field("Rank"));
    EXPECT_EQ(Count(Row(*second, 0).ComboInit.Value()), 6) << "a text field's list";
    Row(*first, 0).Condition.Set(eCondGreater);
    EXPECT_EQ(Row(*first, 0).Condition.Value(), eCondGreater);
    EXPECT_EQ(Row(*second, 0).Condition.Value(), eCondContains);
    // And/Or and contents follow too; the first row's And/Or never changes.
    Row(*first, 1).Operation.Set(eAdvAnd);
    Row(*first, 2).Value.Set(QStringLiteral("Sales"));
    EXPECT_EQ(Row(*second, 1).Operation.Value(), eAdvAnd);
    EXPECT_TRUE(Row(*second, 2).Enabled.Value());
    EXPECT_EQ(Row(*second, 2).Value.Value(), QStringLiteral("Sales"));
    EXPECT_EQ(Row(*second, 0).Operation.Value(), eAdvFirstRow);

    // The second chart becomes the current one: the first follows it, it follows nobody.
    common->FindInfoSettings.Set(second);
    Row(*first, 3).Value.Set(QStringLiteral("own"));
    EXPECT_TRUE(Row(*second, 3).Value.Value().isEmpty());
    Row(*second, 1).Field.Set(two.Field("Department"));
    EXPECT_EQ(Row(*first, 1).Field.Value(), one.Field("Department"));
    // No current chart: nobody follows.
    common->FindInfoSettings.Set(nullptr);
    Row(*second, 2).Value.Set(QStringLiteral("alone"));
    EXPECT_EQ(Row(*first, 2).Value.Value(), QStringLiteral("Sales"));
}

TEST_F(FindSettings, AFollowerMadeWhileTheOtherChartHasNoFieldCopiesAtOnce)
{
    std::shared_ptr<FindInfoSettings> first = Chart(projects.first.project.Get());
    Row(*first, 2).Field.Set(projects.first.Field("Department"));
    common->FindInfoSettings.Set(first);
    // A chart opened now follows the current one's fields at once, nothing else.
    std::shared_ptr<FindInfoSettings> second = Chart(projects.second.project.Get());
    Row(*first, 2).Value.Set(QStringLiteral("later"));
    EXPECT_EQ(Row(*second, 2).Value.Value(), QStringLiteral("later"));
    // Its field list came after its followers: the field follows at the next change.
    Row(*first, 2).Field.Set(projects.first.Field("Head"));
    EXPECT_EQ(Row(*second, 2).Field.Value(), projects.second.Field("Head"));
}

TEST_F(FindSettings, NewRowsAndTheirChaining)
{
    std::shared_ptr<FindInfoSettings> chart = Chart(projects.first.project.Get());
    const bool enabled[] = {true, true, false, false};
    const EAdvOperation operations[] = {eAdvFirstRow, eAdvNotUsed, eAdvNotUsed, eAdvNotUsed};
    for (int row = 0; row < FindInfoSettings::kRows; ++row) {
        SCOPED_TRACE(row);
        CAdvFindExpression &r = Row(*chart, row);
        EXPECT_EQ(r.Condition.Value(), eCondContains);
        EXPECT_EQ(Count(r.ComboInit.Value()), 12);
        EXPECT_EQ(r.Field.Value(), nullptr);
        EXPECT_TRUE(r.Value.Value().isEmpty());
        EXPECT_EQ(r.Enabled.Value(), enabled[row]);
        EXPECT_EQ(r.Operation.Value(), operations[row]);
    }
    Row(*chart, 1).Operation.Set(eAdvOr);
    EXPECT_TRUE(Row(*chart, 2).Enabled.Value());
    Row(*chart, 2).Operation.Set(eAdvAnd);
    EXPECT_TRUE(Row(*chart, 3).Enabled.Value());
    Row(*chart, 3).Operation.Set(eAdvOr);
    // Emptying the second row's And/Or disables and empties the rows after it.
    Row(*chart, 1).Operation.Set(eAdvNotUsed);
    for (int row = 2; row < FindInfoSettings::kRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(Row(*chart, row).Enabled.Value());
        EXPECT_EQ(Row(*chart, row).Operation.Value(), eAdvNotUsed);
    }
    EXPECT_TRUE(Row(*chart, 1).Enabled.Value());
}

TEST_F(FindSettings, ARowOffersTheComparisonsOfItsFieldsKind)
{
    std::shared_ptr<FindInfoSettings> chart = Chart(projects.first.project.Get());
    CAdvFindExpression &row = Row(*chart, 0);
    const struct
    {
        const char *field;
        ECondition before;
        int offered;
        ECondition after;
    } cases[] = {
        {"Portrait", eCondContains, 5, eCondIsEmpty},
        {"Head", eCondContains, 6, eCondContains},
        {"Head", eCondGreater, 6, eCondContains},
        {"Hired", eCondGreater, 12, eCondGreater},
        {"Rank", eCondLessOrEqual, 12, eCondLessOrEqual},
        {"Pay", eCondEqual, 12, eCondEqual},
        {"Portrait", eCondIsHidden, 5, eCondIsHidden},
        {nullptr, eCondGreater, 12, eCondGreater},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field ? c.field : "any field");
        row.Field.Set(nullptr);
        row.Condition.Set(c.before);
        const std::shared_ptr<IComboInit> former = row.ComboInit.Value();
        row.Field.Set(c.field ? projects.first.Field(c.field) : nullptr);
        EXPECT_EQ(Count(row.ComboInit.Value()), c.offered);
        EXPECT_EQ(row.Condition.Value(), c.after);
        if (c.field) {
            EXPECT_NE(row.ComboInit.Value(), former) << "a new list at every field";
        }
    }
    QString text;
    row.ComboInit.Value()->GetText(eCondGreaterOrEqual, text);
    EXPECT_EQ(text, QStringLiteral("greater than or equal to"));
    row.ComboInit.Value()->GetText(eCondCalcExcluded, text);
    EXPECT_EQ(text, QStringLiteral("excluded from calculation"));
}

TEST_F(FindSettings, AnotherProjectGivesARowWhoseFieldItLacksAnyField)
{
    std::shared_ptr<FindInfoSettings> chart = Chart(projects.first.project.Get());
    Row(*chart, 0).Field.Set(projects.first.Field("Hired"));
    Row(*chart, 1).Field.Set(projects.first.Field("Department"));
    chart->FieldDefs.Set(std::make_shared<CProviderFieldDefs>(projects.second.project.Get()));
    EXPECT_EQ(Row(*chart, 0).Field.Value(), nullptr);
    EXPECT_EQ(Row(*chart, 1).Field.Value(), nullptr) << "another project's Department";
    Row(*chart, 1).Field.Set(projects.second.Field("Department"));
    chart->FieldDefs.Set(std::make_shared<CProviderFieldDefs>(projects.second.project.Get()));
    EXPECT_EQ(Row(*chart, 1).Field.Value(), projects.second.Field("Department"));
}

class CNoPictures final : public nsFind::Utils::IFieldsFilter
{
public:
    bool Accept(XChFieldDef *definition) const override
    {
        return definition->FieldType() != 5;
    }
};

TEST_F(FindSettings, AFieldComboHoldsAnyFieldFirstThenTheFieldsTheFilterAccepts)
{
    nsProp::Property<std::shared_ptr<CProviderFieldDefs>> fields;
    auto combo = std::make_unique<QComboBox>();
    nsFind::Utils::FieldDefProviderHandler filler(&fields, combo.get(), std::make_shared<CNoPictures>());
    EXPECT_EQ(combo->count(), 0) << "no list yet";
    auto list = std::make_shared<CProviderFieldDefs>(projects.first.project.Get());
    fields.Set(list);
    ASSERT_GT(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Any Field"));
    EXPECT_EQ(combo->itemData(0), nsFind::Utils::ComboItemData<XChFieldDef *>(nullptr));
    EXPECT_EQ(combo->findText(QStringLiteral("Portrait")), -1);
    const int salary = combo->findText(QStringLiteral("Rank"));
    ASSERT_GE(salary, 0);
    EXPECT_EQ(combo->itemData(salary), nsFind::Utils::ComboItemData(projects.first.Field("Rank")));
    // In the list's order, every definition but the picture.
    int expected = 1;
    for (XChFieldDef *definition : *list) {
        if (definition && definition->FieldType() != 5) {
            EXPECT_EQ(combo->itemData(expected++), nsFind::Utils::ComboItemData(definition));
        }
    }
    EXPECT_EQ(combo->count(), expected);
    // A combo box that is gone is left alone.
    combo.reset();
    fields.Set(std::make_shared<CProviderFieldDefs>(projects.second.project.Get()));
}

TEST_F(FindSettings, AFieldListIsOutdatedWhenItsProjectsFieldsChange)
{
    CProviderFieldDefs list(projects.second.project.Get());
    EXPECT_EQ(list.front(), nullptr);
    EXPECT_FALSE(list.IsOutdated(projects.second.project.Get()));
    EXPECT_TRUE(list.IsOutdated(projects.first.project.Get()));
    projects.second.Add(QStringLiteral("Office"), 0x101);
    EXPECT_TRUE(list.IsOutdated(projects.second.project.Get()));
    EXPECT_EQ(list.ByName(QStringLiteral("Department")), projects.second.Field("Department"));
    EXPECT_EQ(list.ByName(QStringLiteral("department")), nullptr);
}

TEST_F(FindSettings, TheTextsSearchedForAreKeptLatestFirst)
{
    FindsHistories::ClearAll();
    int told = 0;
    nsFind::Utils::Binders watch;
    watch.React(common->FindsHistories, [&](const auto &) { ++told; }, false);
    const struct
    {
        const char *text;
        QStringList after;
    } cases[] = {
        {"abc", {QStringLiteral("abc")}},
        {"xyz", {QStringLiteral("xyz"), QStringLiteral("abc")}},
        {"abc", {QStringLiteral("abc"), QStringLiteral("xyz")}},
        {"def", {QStringLiteral("def"), QStringLiteral("abc"), QStringLiteral("xyz")}},
        {"ABC",
         {QStringLiteral("ABC"), QStringLiteral("def"), QStringLiteral("abc"),
          QStringLiteral("xyz")}},
        {"xyz",
         {QStringLiteral("xyz"), QStringLiteral("def"), QStringLiteral("abc"),
          QStringLiteral("ABC")}},
    };
    int step = 0;
    for (const auto &row : cases) {
        SCOPED_TRACE(row.text);
        common->FindsHistories.Set(
            common->FindsHistories.Value()->Add(QString::fromLatin1(row.text)));
        EXPECT_EQ(common->FindsHistories.Value()->Texts(), row.after);
        EXPECT_EQ(told, ++step) << "every addition is told";
    }
    FindsHistories::ClearAll();
}

} // namespace kvx::test::FindSettingsTest
