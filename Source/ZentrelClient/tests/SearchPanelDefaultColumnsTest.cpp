// The Search panel's default definition, as the application makes it for a chart without one:
// the job titles and names get columns, of names that follow each other only the first; the
// field the chart is split by, the identifier field and a chart without names or titles; and
// the definition made in one step "Unnamed" with those columns, in the document of the
// project also when another chart is the active one; the columns' values and headings in
// Verdana 8 points aligned left, the rows white with grid lines.

#include "ChartOpsTestSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/IProjectParameters.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Project/ProjectFields.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Panovex/Panels/PanelObjects.h"
#include "Panovex/Search/SearchDefinition.h"
#include "Smorvale/Model/ProjectCharts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/App/SearchPanelEdit.h"

#include <gtest/gtest.h>

#include <ostream>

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
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Unnamed"));
    EXPECT_EQ(other.UndoCount(), 0);
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_TRUE(columnsOf(*index).empty());
    // An index of another project is refused and makes no step.
    EXPECT_FALSE(edit.EditSearchIndex(other.project, index.Get(), true));
    EXPECT_EQ(other.UndoCount(), 0);
}

/// The face, size and alignment of one of a column's two text looks; empty face without one.
struct SColumnText
{
    QString face;
    int height = 0;
    int alignment = -1;
    bool operator==(const SColumnText &) const = default;
    friend std::ostream &operator<<(std::ostream &out, const SColumnText &text)
    {
        return out << text.face.toStdString() << " " << text.height << " align " << text.alignment;
    }
};

template <class Prop> SColumnText columnText(XObj *column)
{
    XPropAuto<Prop> look(CTextStyle::AllMembers);
    CDataUnknown *own = column ? column->AsDataUnknown() : nullptr;
    if (!own || !own->GetProp(&look, false) ||
        (look.m_members & (CTextStyle::mFaceName | CTextStyle::mHeight | CTextStyle::mAlignment)) !=
            (CTextStyle::mFaceName | CTextStyle::mHeight | CTextStyle::mAlignment))
        return {};
    return {look.FaceName(), look.m_font.lfHeight, look.m_alignment & CTextStyle::alignHorzMask};
}

TEST(SearchPanelDefaultColumns, EachColumnIsVerdanaEightPointsLeftAndTheRowsWhiteWithGridLines)
{
    zt::test::RecordingPrompter prompter;
    CModelTestApp app;
    COrgModel org(app, 12, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    COpenModels models;
    models.open = {&org.Model()};
    models.active = &org.Model();
    CSearchPanelEdit edit(models);
    XPtr<XChIndex> index;
    ASSERT_TRUE(nmSearchDefinition::GetSearchIndex(org.project, &index, true) && index);
    auto *own = dynamic_cast<CIndex *>(index.Get());
    ASSERT_NE(own, nullptr);
    org.project->ClearHistory(true, true);

    ASSERT_TRUE(edit.EditSearchIndex(org.project, index.Get(), true));
    const SColumnText expected{QStringLiteral("Verdana"), -8, CTextStyle::alignLeft};
    XPtr<XIterator> items;
    index->GetItems(&items);
    int columns = 0;
    for (XPtr<XObj> each; items && items->Next(each); ++columns) {
        EXPECT_EQ(columnText<CTextStyleProp>(each.Get()), expected) << "values of column " << columns;
        EXPECT_EQ(columnText<CTextStyle2Prop>(each.Get()), expected) << "heading of column " << columns;
    }
    EXPECT_GE(columns, 2);
    CIndexStyle rows(CIndexStyle::AllMembers);
    ASSERT_TRUE(own->GetStyle(&rows));
    EXPECT_EQ(rows.m_members & CIndexStyle::AllMembers, CIndexStyle::AllMembers);
    EXPECT_EQ(rows.m_oddRows.m_color, 0xFFFFFFu);
    EXPECT_EQ(rows.m_evenRows.m_color, 0xFFFFFFu);
    EXPECT_EQ(rows.m_oddRows.m_type, 1) << "a plain colour";
    EXPECT_EQ(rows.m_evenRows.m_type, 1);
    EXPECT_EQ(rows.m_gridLines, 1);
    EXPECT_EQ(org.UndoCount(), 1) << "the looks are part of the one step";

    // Undo takes the columns and the rows' look back.
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_TRUE(columnsOf(*index).empty());
    CIndexStyle after(CIndexStyle::AllMembers);
    own->GetStyle(&after);
    EXPECT_FALSE((after.m_members & CIndexStyle::mGridLines) && after.m_gridLines == 1 &&
                 (after.m_members & CIndexStyle::mOddRows) && after.m_oddRows.m_color == 0xFFFFFFu &&
                 after.m_oddRows.m_type == 1)
        << "the rows' look goes with the step";
}

} // namespace kvx::test::SearchPanelDefaultColumnsTest
