// Box layouts converted by a host in the project's own work: the starting designs of a new
// project get their layouts from its default version-5 layout and survive a trip into the
// other generation and back; a generated chart saved in the version 4.1 layout has its boxes
// name their converted layouts and reads back with the same layouts; name fields show their
// values in their name format through the host's locale.

#include "BoxLayoutConversionSupport.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/Boundary/NameFormat.h"
#include "Corvalin/BoxLayouts/BoxLayoutVersions.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxRecords.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/HolderServices.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "DownLevelOrganisationFixture.h"
#include "FieldTestSupport.h"
#include "OrgFields.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XLocaleInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::BoxLayoutConversionFilesTest {

using namespace BoxLayoutConversionSupport;
using namespace chart_file;

/// The locale of a host that writes names in their name format.
class NameLocale final : public XLocaleInfo
{
public:
    void FormatName(QString &out, const QString &name, int format) const override
    {
        out = name;
        formatname::ZtxFormatName(out, format);
    }
    void FormatMoney(QString &out, std::int64_t amount, CMoneyStyle *) const override
    {
        out = QString::number(amount);
    }
};

class ConvertingHost : public DownLevelOrganisationFixture::DownLevelOrganisation
{
protected:
    void SetUp() override
    {
        convertLayouts(host);
        host.app.locale = &locale;
    }

    /// The layout roots of `of`, in the order its cache holds them.
    static std::vector<XPtr<kvxl6::ILSBoxLayout>> layoutRoots(CProject &of)
    {
        std::vector<XPtr<kvxl6::ILSBoxLayout>> roots;
        if (CDataCacher *cache = of.GetCache())
            for (CDataCached *root : cache->ObjectsOf(ciBoxLayout6))
                roots.emplace_back(CL6Root::Of(static_cast<CDataUnknown *>(root)));
        return roots;
    }

    /// The boxes below `box`, depth first.
    static void collect(CPosition *box, std::vector<CPosition *> &out)
    {
        if (!box)
            return;
        for (const XPtr<CPosition> &child : box->Children()) {
            out.push_back(child.Get());
            collect(child.Get(), out);
        }
    }

    /// What the layout of each box of the shown sub-chart of `of` holds, in tree order.
    static std::vector<std::string> shownLayouts(CProject &of, CSubChart *subChart)
    {
        std::vector<CPosition *> boxes;
        collect(subChart ? subChart->GetLayoutRoot() : nullptr, boxes);
        std::vector<std::string> shown;
        for (CPosition *box : boxes) {
            XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
            const bool given = box->GetProp(&style, false) &&
                               (style.m_members & CL6PosStyle::mBoxLayout) && style.m_boxLayout;
            shown.push_back(given ? describe6(*style.m_boxLayout) : "none");
        }
        (void)of;
        return shown;
    }

    /// A version-5 layout of `org`'s project showing its first name, surname and department
    /// fields and labels above, inside and below the box.
    XPtr<CBoxLayout> richLayout(COrgGenerator &org)
    {
        const std::vector<CFieldDef *> &fields = org.Fields().Fields();
        auto field = [&fields](int index) {
            return static_cast<XObj *>(static_cast<XChFieldDef *>(fields.at(index)));
        };
        XPtr<CBoxLayout> layout = newLayout5(*project, 2, 2);
        if (!layout)
            return {};
        addLabel(*project, *itemsOf(addRow(*layout, -2, 0)), QStringLiteral("Staff"));
        addField(*project, *itemsOf(addRow(*layout, -2, 1)), field(COrgFields::departmentField));
        XPtr<kvxls::ILSRow> names = addRow(*layout, 0, 0);
        addField(*project, *itemsOf(names), field(0));
        addField(*project, *itemsOf(names), field(COrgFields::surnameField));
        addLabel(*project, *itemsOf(addRow(*layout, 0, 0)), QStringLiteral("Title"));
        addLabel(*project, *itemsOf(addRow(*layout, 1, 1)), QStringLiteral("Room"));
        addLabel(*project, *itemsOf(addRow(*layout, -1, 0)), QStringLiteral("End"));
        return layout;
    }

    /// A version-5 layout of `org`'s project with one field in each place: the department
    /// above the box on the right, the first name and the surname side by side in it.
    XPtr<CBoxLayout> fieldsLayout(COrgGenerator &org)
    {
        const std::vector<CFieldDef *> &fields = org.Fields().Fields();
        auto field = [&fields](int index) {
            return static_cast<XObj *>(static_cast<XChFieldDef *>(fields.at(index)));
        };
        XPtr<CBoxLayout> layout = newLayout5(*project, 1, 2);
        if (!layout)
            return {};
        addField(*project, *itemsOf(addRow(*layout, -2, 1)), field(COrgFields::departmentField));
        addField(*project, *itemsOf(addRow(*layout, 0, 0)), field(0));
        addField(*project, *itemsOf(addRow(*layout, 0, 1)), field(COrgFields::surnameField));
        return layout;
    }

    NameLocale locale;
};

// The starting designs take their layouts from the project's default version-5 layout, through
// the host. Each of them converted into the older generation and back shows the same items
// with the same borders, and goes the same way into the older generation again.
TEST_F(ConvertingHost, StartingDesignLayoutsSurviveATripThroughTheOtherGeneration)
{
    project = organisationProject();
    ASSERT_TRUE(project);
    CDataUnknown *empty = project->GetCache()->DefaultOf(ciBoxLayout6);
    int designs = 0;
    for (const XPtr<kvxl6::ILSBoxLayout> &root : layoutRoots(*project)) {
        if (!root || root->AsDataUnknown() == empty)
            continue; // the cache's own empty root, which no design was given
        ++designs;
        const std::string original = describe6(*root);
        SCOPED_TRACE(original);
        XPtr<CBoxLayout> older = newLayout5(*project, 1, 1);
        ASSERT_TRUE(older);
        ConvertLayout6to5(root.Get(), older.Get());
        XPtr<kvxl6::ILSBoxLayout> again = newLayout6(*project);
        ASSERT_TRUE(again);
        ConvertLayout5to6(older.Get(), again.Get());
        EXPECT_EQ(describe6(*again), original);
        XPtr<CBoxLayout> twice = newLayout5(*project, 1, 1);
        ConvertLayout6to5(again.Get(), twice.Get());
        EXPECT_EQ(describe5(*twice), describe5(*older));
    }
    EXPECT_GT(designs, 0) << "the designs show layouts converted by the host";
}

// A layout of both kinds of items, in the areas above and below the box and in rows of the
// body, converted into the other generation and back keeps its items in their order.
TEST_F(ConvertingHost, ALayoutConvertedThereAndBackKeepsItsItems)
{
    COrgGenerator &org = generate(10);
    XPtr<CBoxLayout> layout = richLayout(org);
    ASSERT_TRUE(layout);
    XPtr<kvxl6::ILSBoxLayout> version6 = newLayout6(*project);
    ConvertLayout5to6(layout.Get(), version6.Get());
    XPtr<CBoxLayout> back = newLayout5(*project, 1, 1);
    ConvertLayout6to5(version6.Get(), back.Get());
    // Each items row of a cell is a body row of its own now; the items stay in their order.
    EXPECT_EQ(describe5(*layout), "body 2x2\n"
                                  "H {L:Staff} {F:Department}\n"
                                  "B0 {F:First name F:Surname / L:Title} {}\n"
                                  "B1 {} {L:Room}\n"
                                  "F {L:End} {}\n");
    EXPECT_EQ(describe5(*back), "body 3x2\n"
                                "H {L:Staff} {F:Department}\n"
                                "B0 {F:First name F:Surname} {}\n"
                                "B1 {L:Title} {}\n"
                                "B2 {} {L:Room}\n"
                                "F {L:End} {}\n");
}

TEST_F(ConvertingHost, AGeneratedChartSavedInTheOlderLayoutNamesItsLayoutsAndReadsBack)
{
    COrgGenerator &org = generate(60);
    CSubChart *subChart = showMainSubChart();
    ASSERT_NE(subChart, nullptr);
    // Every box is given one layout, as the format command gives it: fields in places, all
    // that the older layout's records hold.
    XPtr<CBoxLayout> older = fieldsLayout(org);
    ASSERT_TRUE(older);
    XPtr<CDataUnknown> made = project->Creation().MakeTopLevel(ciBoxLayout6, -1);
    XPtr<kvxl6::ILSBoxLayout> layout(CL6Root::Of(made.Get()));
    ASSERT_TRUE(layout);
    box_layout_versions::ConvertToVersion6(host.backing, older.Get(), layout.Get());
    XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
    style.m_boxLayout = layout;
    std::vector<CPosition *> boxes;
    collect(subChart->GetLayoutRoot(), boxes);
    for (CPosition *box : boxes)
        project->ExecuteCommand(XCommand::ForValue(static_cast<XDataUnknown *>(box), &style));
    const std::vector<std::string> original = shownLayouts(*project, subChart);
    ASSERT_GE(original.size(), 60u);
    EXPECT_EQ(original.front(), "header 1 footer 0 body 1x2\n"
                                "H0 [] [F:Department]\n"
                                "B0 [F:First name] [F:Surname]\n");
    for (const std::string &shown : original)
        ASSERT_EQ(shown, original.front());

    const QByteArray bytes = saved(*project, 1);
    ASSERT_FALSE(bytes.isEmpty());
    int named = 0;
    for (const Record &record : ChartFile(bytes).records) {
        if (record.tag == 0x0051 &&
            wordAt(record.data, 2) != ZTX::CDownLevelBoxRecords::lkGroupOwned)
            named += wordAt(record.data, 32) != 0xFFFF ? 1 : 0;
    }
    EXPECT_GE(named, 60) << "the boxes name their converted layout";

    readBack = emptyProject(host);
    ASSERT_EQ(readInto(host, *readBack, bytes), prOk);
    auto *readSubChart = dynamic_cast<CSubChart *>(readBack->Document().OwnSubChart());
    ASSERT_NE(readSubChart, nullptr);
    EXPECT_EQ(shownLayouts(*readBack, readSubChart), original);
}

// The version-6 layout the project's holder services make from its default version-5 layout
// is filled by the host although the project holds it already.
TEST_F(ConvertingHost, TheHoldersNewLayoutIsFilledFromTheDefaultLayout)
{
    project = organisationProject();
    ASSERT_TRUE(project);
    XPtr<kvxls::ILSBoxLayout> older;
    ASSERT_TRUE(project->HolderServices().GetBoxLayout5(&older));
    XPtr<kvxl6::ILSBoxLayout> layout;
    ASSERT_TRUE(project->HolderServices().GetBoxLayout6(&layout));
    EXPECT_EQ(describe5(*older), "body 1x1\nH {} {}\nB0 {}\nF {} {}\n");
    EXPECT_EQ(describe6(*layout), "header 0 footer 0 body 1x1\nB0 []\n");
}

// A name field of a project shows each value in the field's name format, through the host.
TEST_F(ConvertingHost, NameFieldsShowTheirValuesInTheirNameFormat)
{
    project = organisationProject();
    ASSERT_TRUE(project);
    CFieldDef *field = field_test_support::NewFieldDef(*project, 0x702);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->FieldType(), 2);
    struct Case
    {
        int format;
        const char16_t *value;
        const char16_t *shown;
    };
    for (const Case &one : {Case{1, u"smith, john paul", u"John Paul Smith"},
                            Case{15, u"Ludwig van Beethoven", u"Van Beethoven, Ludwig"},
                            Case{26, u"mary st. john", u"ST.JOHN, M."}}) {
        XPropAuto<CNameStyleProp> style(CNameStyle::mNameFormat);
        style.m_nameFormat = one.format;
        project->ExecuteCommand(XCommand::ForValue(static_cast<XChFieldDef *>(field), &style));
        ASSERT_EQ(field->NameFormatCode(), one.format);
        XVariant value;
        value.SetText(one.value);
        ASSERT_TRUE(field->FormatValue(value));
        EXPECT_EQ(value.GetText(), QString::fromUtf16(one.shown)) << one.format;
    }
}

} // namespace kvx::test::BoxLayoutConversionFilesTest
