// The sub-charts panel's rename as the application carries it out: one undoable step on the
// active chart, every line break of the name stored as two spaces, the chart windows' titles
// renewed; a sub-chart of a chart that is not the active one, and an empty name, change
// nothing.

#include "ChartOpsTestSupport.h"
#include "Smorvale/Model/XChChart.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/App/SubchartsEdit.h"

#include <gtest/gtest.h>

namespace kvx::test::SubchartsEditTest {

class CTwoDocuments final : public IChartModelFinder
{
public:
    CZTModel *ActiveModel() override { return active ? &active->Model() : nullptr; }
    CZTModel *ModelOfProject(XProject *project) override
    {
        for (COrgModel *org : {first, second})
            if (org && org->Model().GetProject() == project)
                return &org->Model();
        return nullptr;
    }
    COrgModel *first = nullptr;
    COrgModel *second = nullptr;
    COrgModel *active = nullptr;
};

QString NameOf(XChSubChart *subChart)
{
    QString name;
    return subChart && subChart->GetSubChartName(&name) ? name : QString();
}

TEST(SubchartsEdit, ARenameIsOneStepOnTheActiveChartWithLineBreaksAsTwoSpaces)
{
    CModelTestApp app;
    COrgModel org(app, 20, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default);
    COrgModel other(app, 10, COrgGenerator::EShape::Organisation,
                    COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built && other.built);
    CTwoDocuments documents;
    documents.first = &org;
    documents.second = &other;
    documents.active = &org;
    int titlesRenewed = 0;
    CSubchartsEdit edit(documents, [] { return nullptr; }, [&] { ++titlesRenewed; });
    XPtr<XChSubChart> mine = org.FirstSubChart();
    XPtr<XChSubChart> theirs = other.FirstSubChart();
    ASSERT_TRUE(mine && theirs);
    const QString theirName = NameOf(theirs.Get());

    struct Row
    {
        const char *why;
        XChSubChart *subChart;
        const char *name;
        bool answer;
        const char *stored; ///< the active sub-chart's name afterwards
    };
    const Row rows[] = {
        {"line breaks of every kind", mine.Get(), "North\r\nSales\rTeam\nA", true,
         "North  Sales  Team  A"},
        {"an empty name", mine.Get(), "", false, "North  Sales  Team  A"},
        {"a sub-chart of the chart that is not active", theirs.Get(), "Moved", false,
         "North  Sales  Team  A"},
        {"no sub-chart", nullptr, "Nothing", false, "North  Sales  Team  A"},
        {"a plain name", mine.Get(), "Board", true, "Board"},
    };
    int renewed = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const long before = org.UndoCount();
        const long otherBefore = other.UndoCount();
        EXPECT_EQ(edit.RenameSubchart(row.subChart, QString::fromUtf8(row.name)), row.answer);
        renewed += row.answer ? 1 : 0;
        EXPECT_EQ(titlesRenewed, renewed);
        EXPECT_EQ(org.UndoCount(), before + (row.answer ? 1 : 0));
        EXPECT_EQ(other.UndoCount(), otherBefore);
        EXPECT_EQ(NameOf(mine.Get()), QString::fromUtf8(row.stored));
        EXPECT_EQ(NameOf(theirs.Get()), theirName);
    }
    // Org-unit charts are offered once the program says how it makes them.
    EXPECT_FALSE(edit.CanCreateOrgUnitChart());
    int asked = -1;
    edit.SetOrgUnitChart([&](int level, bool) { return (asked = level) >= 0; });
    EXPECT_TRUE(edit.CanCreateOrgUnitChart());
    EXPECT_TRUE(edit.CreateOrgUnitChart(QString(), 2, true));
    EXPECT_EQ(asked, 2);
}

} // namespace kvx::test::SubchartsEditTest
