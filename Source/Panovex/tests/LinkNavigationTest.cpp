// Link navigation over a generated project of two charts that show the same organisation: a
// table of queries (chart keys in any case and as prefixes, a key that only ends in "chart",
// escapes, a field name held by two field definitions, case-sensitive names and values, no
// conditions) and what the navigator is handed; a navigator that refuses the first position
// gets the next sub-chart's.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/ChartView/LinkNavigation.h"
#include "Tessarin/tests/ChartTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kvx::test::LinkNavigationTest {

using nmNavigate::CNavigateInfo;
using nmNavigate::INavigatePosition;

/// Records what it is handed; refuses the first `refusals` positions.
class CRecordingNavigator final : public INavigatePosition
{
public:
    bool NavigatePosition(XChPosition *position, XChart *chart) override
    {
        calls.push_back({position, chart});
        return int(calls.size()) > refusals;
    }
    struct SCall
    {
        XChPosition *position;
        XChart *chart;
    };
    std::vector<SCall> calls;
    int refusals = 0;
};

/// The record a position shows.
CRecord *recordOf(XChPosition *position)
{
    auto *own = position ? dynamic_cast<CPosition *>(position) : nullptr;
    return own ? own->Record() : nullptr;
}

class LinkNavigation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        ASSERT_EQ(org.generator->Charts().size(), 2u);
        for (CDataUnknown *data : org.generator->Charts())
            charts.push_back(dynamic_cast<CChart *>(data));
        ASSERT_TRUE(charts[0] && charts[1]);
        {
            CDoingScope step(org.project.Get());
            code = org.NewFieldDef(1, "Code");
            twinA = org.NewFieldDef(1, "Twin");
            twinB = org.NewFieldDef(1, "Twin");
            xchart = org.NewFieldDef(1, "xchart");
            name(charts[0], "Sales");
            name(charts[1], "Other");
        }
        ASSERT_TRUE(code > 0 && twinA > 0 && twinB > 0 && xchart > 0);
        setValue(7, code, QStringLiteral("K7"));
        setValue(11, code, QStringLiteral("K 7"));
        setValue(12, code, QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
        setValue(13, twinA, QStringLiteral("A"));
        setValue(13, twinB, QStringLiteral("B"));
        setValue(14, twinA, QStringLiteral("A"));
        setValue(14, twinB, QStringLiteral("A"));
        setValue(9, xchart, QStringLiteral("Other"));
    }
    void name(CChart *chart, const char *text)
    {
        XVariant value;
        value.SetText(QString::fromLatin1(text));
        chart->SetValue(value);
    }
    void setValue(int box, int fieldDefId, const QString &text)
    {
        CRecord *record = org.generator->Boxes()[std::size_t(box)]->Record();
        XPtr<XChPerson> person;
        ASSERT_TRUE(record && record->GetPerson(&person) && person);
        CDoingScope step(org.project.Get());
        XVariant value;
        value.SetText(text);
        ASSERT_NE(dynamic_cast<CPerson *>(person.Get())->SetValueOf(fieldDefId, value),
                  CPerson::ESetValue::NoField);
    }
    bool translate(const QString &text, CRecordingNavigator &navigator)
    {
        QString query = text;
        nmPars::tagParserSettings settings;
        return nmNavigate::TranslateQuery(query, settings, org.project.Get(), &navigator);
    }

    CGeneratedChart org{30, COrgGenerator::EShape::Organisation, true};
    std::vector<CChart *> charts;
    int code = -1, twinA = -1, twinB = -1, xchart = -1;
};

TEST_F(LinkNavigation, EachQueryFindsThePositionItNames)
{
    constexpr int none = -1;
    const struct
    {
        const char *query;
        int chart; ///< the chart of the accepted position; none: nothing found
        int box;   ///< the box (of the first chart) whose record it shows
    } cases[] = {
        {"chart=Sales&Code=K7", 0, 7},
        {"CHART=Other&Code=K7", 1, 7},
        {"chartname=Other&Code=K7", 1, 7},
        {"Chart=Other", 1, 0},            // no conditions: the top box
        {"Code=K7", 0, 7},                // no chart key: every chart, in order
        {"xchart=Other", 0, 9},           // a field name, not the chart
        {"Code=K%207", 0, 11},            // an escaped space
        {"Code=%C3%A9t%C3%A9", 0, 12},    // the bytes of one character come out whole
        {"Twin=A", 0, 14},                // both definitions of the name must hold
        {"chart=sales&Code=K7", none, 0}, // chart names compare case-sensitively
        {"Code=k7", none, 0},             // values too
        {"code=K7", 0, 0},                // and field names: no such field, no condition
        {"subchart=Nowhere", none, 0},
        {"Code=K7&Twin=B", none, 0},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.query);
        CRecordingNavigator navigator;
        const bool found = translate(QString::fromUtf8(row.query), navigator);
        if (row.chart == none) {
            EXPECT_FALSE(found);
            EXPECT_TRUE(navigator.calls.empty());
            continue;
        }
        ASSERT_TRUE(found);
        ASSERT_EQ(navigator.calls.size(), 1u);
        EXPECT_EQ(navigator.calls[0].chart, static_cast<XChart *>(charts[std::size_t(row.chart)]));
        EXPECT_EQ(recordOf(navigator.calls[0].position),
                  org.generator->Boxes()[std::size_t(row.box)]->Record());
    }
}

TEST_F(LinkNavigation, TheSubChartKeyNamesTheSubChartByItsName)
{
    XPtr<XChSubChart> main;
    ASSERT_TRUE(charts[1]->GetChartSubChart(&main) && main);
    QString name;
    main->GetSubChartName(&name);
    ASSERT_FALSE(name.isEmpty());
    CRecordingNavigator navigator;
    EXPECT_TRUE(translate(QStringLiteral("chart=Other&SubChart=") + name + "&Code=K7", navigator));
    ASSERT_EQ(navigator.calls.size(), 1u);
    EXPECT_EQ(navigator.calls[0].chart, static_cast<XChart *>(charts[1]));
}

TEST_F(LinkNavigation, ANavigatorThatRefusesTheFirstHitGetsTheNextSubChartsHit)
{
    CRecordingNavigator navigator;
    navigator.refusals = 1;
    EXPECT_TRUE(translate(QStringLiteral("Code=K7"), navigator));
    ASSERT_EQ(navigator.calls.size(), 2u);
    EXPECT_EQ(navigator.calls[0].chart, static_cast<XChart *>(charts[0]));
    EXPECT_EQ(navigator.calls[1].chart, static_cast<XChart *>(charts[1]));
    EXPECT_NE(navigator.calls[0].position, navigator.calls[1].position);
    EXPECT_EQ(recordOf(navigator.calls[1].position), org.generator->Boxes()[7]->Record());

    CRecordingNavigator refusing;
    refusing.refusals = 2;
    EXPECT_FALSE(translate(QStringLiteral("Code=K7"), refusing)) << "nothing accepted";
    EXPECT_EQ(refusing.calls.size(), 2u);
}

TEST_F(LinkNavigation, WithoutProjectNavigatorOrPairsNothingIsNavigated)
{
    CRecordingNavigator navigator;
    QString query = QStringLiteral("Code=K7");
    nmPars::tagParserSettings settings;
    EXPECT_FALSE(nmNavigate::TranslateQuery(query, settings, nullptr, &navigator));
    EXPECT_FALSE(nmNavigate::TranslateQuery(query, settings, org.project.Get(), nullptr));
    CNavigateInfo info;
    EXPECT_FALSE(nmNavigate::NavigateLinkObject(&info));
    info.m_pProject = org.project.Get();
    EXPECT_FALSE(nmNavigate::NavigateLinkObject(&info)) << "no navigator";
    info.m_pNavigator = &navigator;
    info.m_conditions.push_back({987654, QStringLiteral("K7")});
    EXPECT_FALSE(nmNavigate::NavigateLinkObject(&info)) << "a field that does not exist";
    EXPECT_TRUE(navigator.calls.empty());
}

} // namespace kvx::test::LinkNavigationTest
