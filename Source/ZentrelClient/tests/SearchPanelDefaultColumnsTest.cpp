// The Search panel's default definition, as the application makes it for a chart without one:
// the job titles and names get columns, of names that follow each other only the first; the
// field the chart is split by, the identifier field and a chart without names or titles; and
// the definition made in one step "Define Search" with those columns, in the document of the
// project also when another chart is the active one.

#include "ChartOpsTestSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/IProjectParameters.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Project/ProjectFields.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Panovex/Panels/PanelObjects.h"
#include "Panovex/Search/SearchDefinition.h"
#include "Smorvale/Model/ProjectCharts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/App/SearchPanelEdit.h"

#include <gtest/gtest.h>

namespace kvx::test::SearchPanelDefaultColumnsTest {

constexpr std::int32_t kTitle = 0x601;
constexpr std::int32_t kName = 0x702;

/// A field the user adds to the chart: `name` of type word `schema`.
long addField(COrgModel &org, const QString &name, std::int32_t schema)
{
    CDoingScope step(org.project);
    XPtr<XChFieldDef> made;
    org.project->NewFieldDef(&made, -1);
    auto *field = dynamic_cast<CFieldDef *>(made.Get());
    if (!field)
        return -1;
    field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
    XVariant text;
    text.SetText(name);
    field->SetValue(text);
    return field->GetId();
}

/// The id of the generated chart's field `name`; -1 without.
long fieldNamed(COrgModel &org, const QString &name)
{
    XPtr<XIterator> definitions;
    org.project->GetFieldDefs(&definitions);
    if (definitions)
        definitions->xiRestart();
    for (XPtr<XObj> each; definitions && definitions->Next(each);)
        if (XChFieldDef *field = each ? each->AsFieldDef() : nullptr;
            field && PanelObjectName(each.Get()) == name)
            return field->GetId();
    return -1;
}

/// The chart split where `field` changes, as the split dialog stores it.
bool splitBy(COrgModel &org, long field)
{
    XPtr<XObj> definition(static_cast<XObj *>(org.project->Fields().FieldDefById(int(field))));
    const XPtr<XChart> chart = FirstChartOf(org.project);
    if (!definition || !chart)
        return false;
    CDoingScope step(org.project);
    XPropAuto<CSplitStyleProp> split(CSplitStyle::mSplitKind | CSplitStyle::mCriterion);
    split.m_splitKind = skFieldValues;
    split.m_criterion.SetObject(definition.Get());
    return !IsFailureCode(
        org.project->ExecuteCommand(XCommand(static_cast<XObj *>(chart.Get()), &split)));
}

/// `field` as the key of the data the chart was made from, as the import keeps it.
bool identifyBy(COrgModel &org, long field)
{
    XVariant stored;
    stored.SetInt(int(field));
    return org.project->Parameters().SetParamValue(1016, -1, stored);
}

std::vector<int> columnsOf(XChIndex &index)
{
    std::vector<int> columns;
    XPtr<XIterator> items;
    index.GetItems(&items);
    for (XPtr<XObj> each; items && items->Next(each);)
        if (auto *item = dynamic_cast<XChIndexItem *>(each.Get()))
            columns.push_back(item->GetId());
    return columns;
}

class COpenModels final : public IChartModelFinder
{
public:
    CZTModel *ActiveModel() override { return active; }
    CZTModel *ModelOfProject(XProject *project) override
    {
        for (CZTModel *model : open)
            if (model->GetProject() == project)
                return model;
        return nullptr;
    }
    std::vector<CZTModel *> open;
    CZTModel *active = nullptr;
};

TEST(SearchPanelDefaultColumns, NamesAndTitlesTheSplitAndTheIdentifierGiveTheColumns)
{
    // The designed chart's own "Name" and "Title" are a name and a title field; the fields
    // added after its others are "First", "Middle", "Job" and "Last" (name, name, title, name).
    enum EField { eName, eTitle, eFirst, eMiddle, eJob, eLast, eDepartment, eLocation };
    struct Row
    {
        const char *why;
        bool designed;      ///< the designed chart (else the plain one: no names or titles)
        int split;          ///< the field the chart is split by; -1 none
        int identifier;     ///< the identifier field; -1 none
        std::vector<int> columns; ///< EField values; empty: the chart's first fields
    };
    const std::vector<int> shown = {eName, eTitle, eFirst, eJob, eLast};
    const auto with = [&shown](std::initializer_list<int> more) {
        std::vector<int> columns = shown;
        columns.insert(columns.end(), more);
        return columns;
    };
    const Row rows[] = {
        {"name, name, title, name: the first name, the title and the last name", true, -1, -1,
         shown},
        {"the split field in its place among them", true, eDepartment, -1,
         {eName, eTitle, eDepartment, eFirst, eJob, eLast}},
        {"an identifier that is not shown comes last", true, -1, eLocation, with({eLocation})},
        {"an identifier that is a shown name comes once", true, -1, eFirst, shown},
        {"a second name that is the identifier comes last", true, -1, eMiddle, with({eMiddle})},
        {"a split field that is the identifier: two columns", true, eDepartment, eDepartment,
         {eName, eTitle, eDepartment, eFirst, eJob, eLast, eDepartment}},
        {"neither names nor titles: the chart's first fields", false, -1, -1, {}},
        {"neither names nor titles, an identifier among them: once", false, -1, eDepartment, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        CModelTestApp app;
        COrgModel org(app, 12, COrgGenerator::EShape::Organisation,
                      row.designed ? COrgGenerator::EDesign::Default
                                   : COrgGenerator::EDesign::Bare);
        ASSERT_TRUE(org.built);
        ASSERT_LT(org.project->Fields().GetThirdDesignatedField(nullptr, nullptr), 0)
            << "the generated chart designates no field";
        std::map<int, long> ids = {{eDepartment, fieldNamed(org, QStringLiteral("Department"))},
                                   {eLocation, fieldNamed(org, QStringLiteral("Location"))}};
        ASSERT_GE(ids[eDepartment], 0);
        ASSERT_GE(ids[eLocation], 0);
        if (row.designed) {
            ids[eName] = fieldNamed(org, QStringLiteral("Name"));
            ids[eTitle] = fieldNamed(org, QStringLiteral("Title"));
            ids[eFirst] = addField(org, QStringLiteral("First"), kName);
            ids[eMiddle] = addField(org, QStringLiteral("Middle"), kName);
            ids[eJob] = addField(org, QStringLiteral("Job"), kTitle);
            ids[eLast] = addField(org, QStringLiteral("Last"), kName);
        }
        if (row.split >= 0) {
            ASSERT_TRUE(splitBy(org, ids[row.split]));
        }
        if (row.identifier >= 0) {
            ASSERT_TRUE(identifyBy(org, ids[row.identifier]));
        }
        std::vector<int> expected;
        for (int each : row.columns)
            expected.push_back(int(ids[each]));
        if (row.columns.empty()) {
            // The first fields, pictures left out, as many as the definition shows.
            XPtr<XIterator> definitions;
            org.project->GetFieldDefs(&definitions);
            for (XPtr<XObj> each; definitions && definitions->Next(each) &&
                                  int(expected.size()) < CSearchPanelEdit::kDefaultColumns;)
                expected.push_back(int(each->AsFieldDef()->GetId()));
            ASSERT_EQ(int(expected.size()), CSearchPanelEdit::kDefaultColumns);
            ASSERT_NE(std::find(expected.begin(), expected.end(), int(ids[eDepartment])),
                      expected.end());
        }
        EXPECT_EQ(CSearchPanelEdit::DefaultFields(org.project), expected);
    }
}

TEST(SearchPanelDefaultColumns, TheDefinitionIsOneStepInItsOwnDocument)
{
    zt::test::RecordingPrompter prompter;
    CModelTestApp app;
    COrgModel org(app, 12, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default);
    COrgModel other(app, 6, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built && other.built);
    const std::vector<int> expected = {int(fieldNamed(org, QStringLiteral("Name"))),
                                       int(fieldNamed(org, QStringLiteral("Title"))),
                                       int(addField(org, QStringLiteral("Job"), kTitle))};
    org.project->ClearHistory(true, true);
    COpenModels models;
    models.open = {&org.Model(), &other.Model()};
    models.active = &other.Model();
    CSearchPanelEdit edit(models);
    XPtr<XChIndex> index;
    ASSERT_TRUE(nmSearchDefinition::GetSearchIndex(org.project, &index, true) && index);
    org.project->ClearHistory(true, true);

    ASSERT_TRUE(edit.EditSearchIndex(org.project, index.Get(), true));
    EXPECT_EQ(columnsOf(*index), expected);
    EXPECT_EQ(org.UndoCount(), 1);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Define Search"));
    EXPECT_EQ(other.UndoCount(), 0);
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_TRUE(columnsOf(*index).empty());
    // An index of another project is refused and makes no step.
    EXPECT_FALSE(edit.EditSearchIndex(other.project, index.Get(), true));
    EXPECT_EQ(other.UndoCount(), 0);
}

} // namespace kvx::test::SearchPanelDefaultColumnsTest
