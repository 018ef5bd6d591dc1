// The report model over a designed organisation: a standard report read item by item as the
// report wizard saved it, held items, and the predefined reports kept in step with the
// definition files of the application's cache (removed when their file is gone, added
// hidden, shown again on request, charts moved off reports that are gone or hidden; nothing
// changed by a host without a cache), and report names made from file names.

#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Expressions/IdentifyFields.h"
#include "Panovex/Reports/ReportsFactory.h"
#include "Panovex/Reports/ReportUtils.h"
#include "ReportTestChart.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XCommand.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kvx::test::ReportModelTest {

/// A definition file whose report is named `name` (the canonical one, renamed).
QByteArray NamedDefinition(const QString &name)
{
    QString text = ReportDefinitionText("canonical.ztxr");
    text.replace(QStringLiteral("<name>Head count</name>"),
                 QStringLiteral("<name>%1</name>").arg(name));
    return text.toUtf8();
}

class ReportModel : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(chart.built); }

    XChFieldDef *Field(int role)
    {
        nmIdentifyFields::CRoleMap roles;
        GetIdentifyFieldMap(chart.project.Get(), roles, nullptr, -1);
        XChFieldDef *raw = nullptr;
        if (!roles.count(role) || !chart.project->GetFieldDef(roles.at(role), &raw))
            return nullptr;
        XPtr<XChFieldDef> held;
        held.Attach(raw);
        return raw;
    }
    std::vector<CChart *> Charts()
    {
        std::vector<CChart *> charts;
        XPtr<XIterator> scenarios;
        chart.project->GetScenarios(&scenarios);
        XPtr<XObj> scenario;
        for (scenarios->Reset(); scenarios->Next(scenario);) {
            XPtr<XIterator> list;
            dynamic_cast<XChScenario *>(scenario.Get())->GetCharts(&list);
            XPtr<XObj> next;
            for (list->Reset(); list->Next(next);)
                if (auto *own = dynamic_cast<CChart *>(next->AsDataUnknown()))
                    charts.push_back(own);
        }
        return charts;
    }
    XObj *CurrentReport(CChart *of)
    {
        XPtr<XObj> report;
        of->GetReport(&report);
        return report.Get();
    }
    void SetCurrentReport(CChart *of, XChReport *report)
    {
        ASSERT_EQ(chart.project->ExecuteCommand(
                      XCommand(ckMoveTo, report, static_cast<XObject *>(of))),
                  0);
    }
    /// The names of the project's predefined reports with whether each is hidden.
    std::map<QString, bool> Predefined()
    {
        std::map<QString, bool> names;
        for (XChReport *report : chart.Reports()) {
            auto *own = dynamic_cast<CReport *>(report);
            if (!own || !own->IsPredefined())
                continue;
            XPropAuto<CReportStyleProp> style(CReportStyle::mExtraValue);
            own->GetProp(&style, false);
            names[style.m_extraValue.GetText()] = own->IsHidden();
        }
        return names;
    }
    std::set<QString> StandardNames()
    {
        std::set<QString> names;
        for (XChReport *report : chart.Reports())
            if (auto *own = dynamic_cast<CReport *>(report); own && !own->IsPredefined())
                names.insert(own->NameText());
        return names;
    }
    void Show(XChReport *report, bool shown)
    {
        XPropAuto<CReportStyleProp> style(CReportStyle::mExtraFlag);
        style.m_extraFlag = shown ? 0 : 1;
        ASSERT_EQ(chart.project->ExecuteCommand(XCommand(report, &style)), 0);
    }
    XChReport *PredefinedReport(const QString &name)
    {
        for (XChReport *report : chart.Reports())
            if (auto *own = dynamic_cast<CReport *>(report); own && own->IsPredefined()) {
                XPropAuto<CReportStyleProp> style(CReportStyle::mExtraValue);
                own->GetProp(&style, false);
                if (style.m_extraValue.GetText() == name)
                    return report;
            }
        return nullptr;
    }

    CReportTestChart chart;
};

TEST_F(ReportModel, AStandardReportIsReadItemByItemAsTheWizardSavedIt)
{
    XChFieldDef *name = Field(1);
    XChFieldDef *title = Field(2);
    ASSERT_TRUE(name && title);
    XPtr<CReportWrap> wrap(new CReportWrap(chart.project.Get(), QStringLiteral("People")));
    CRepSelWrap named;
    named.m_field = name;
    named.m_caption = QStringLiteral("Who");
    named.m_font.SetFaceName(QStringLiteral("Georgia"));
    named.m_font.m_members = CTextStyle::mFaceName;
    CRepSelWrap related;
    related.m_caption = QStringLiteral("Reports to");
    wrap->m_selected = {named, related};
    XPtr<CRepGroupWrap> group(new CRepGroupWrap(chart.project.Get(), rftField));
    group->m_field = title;
    group->m_summaries[stTotals].Add(name);
    wrap->m_groups.push_back(group);
    wrap->m_sorts = {CRepSortWrap{title, true}};
    wrap->Save(chart.project.Get());
    XChReport *report = wrap->GetOriginalReport();

    Report::ReportWrapPtr view = Report::CReportsFactory::GetReportWrap(report);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->IsPredefined());
    EXPECT_EQ(view->GetReport(), report);
    std::vector<Report::SelectedItemPtr> columns;
    ASSERT_TRUE(view->GetSelectedItems(columns));
    ASSERT_EQ(columns.size(), 2u);
    Report::FieldDefPtr field;
    EXPECT_EQ(columns[0]->GetFieldDef(&field), name->GetId());
    ASSERT_TRUE(field);
    EXPECT_EQ(field->GetDefinition(), name);
    QString caption;
    columns[0]->GetName(caption);
    EXPECT_EQ(caption, QStringLiteral("Who"));
    CTextStyle font(0);
    EXPECT_TRUE(columns[0]->GetTextStyle(font));
    EXPECT_EQ(font.FaceName(), QStringLiteral("Georgia"));
    // The relationship column over the model hands out an id-only field, the same each time.
    Report::FieldDefPtr relation, again;
    EXPECT_EQ(columns[1]->GetFieldDef(&relation), -2);
    columns[1]->GetFieldDef(&again);
    ASSERT_TRUE(relation);
    EXPECT_EQ(relation->GetFieldDefId(), -2);
    EXPECT_EQ(relation, again);
    QString relationName;
    relation->GetName(relationName);
    EXPECT_EQ(relationName, QStringLiteral("--invalid name--"));

    std::vector<Report::GroupPtr> groups;
    ASSERT_TRUE(view->GetGroups(groups));
    ASSERT_EQ(groups.size(), 2u) << "the field's level and the report level";
    EXPECT_EQ(groups[0]->GetFieldDef(nullptr), title->GetId());
    EXPECT_EQ(groups[1]->GetFieldDef(nullptr), -1);
    Report::SummaryPtr totals;
    ASSERT_TRUE(groups[0]->GetSummary(stTotals, totals));
    std::vector<Report::FieldDefPtr> summed;
    ASSERT_EQ(totals->GetFieldDefs(summed), 1);
    EXPECT_TRUE(summed[0]->Eq(Report::CFieldDef(name)));
    EXPECT_FALSE(summed[0]->Eq(Report::CFieldDef(title)));
    std::vector<Report::SortItemPtr> sorts;
    ASSERT_TRUE(view->GetSortItems(sorts));
    ASSERT_EQ(sorts.size(), 1u);
    EXPECT_TRUE(sorts[0]->IsDescending());
    EXPECT_EQ(sorts[0]->GetFieldDef(nullptr), title->GetId());
    XPtr<CExpression> criteria;
    EXPECT_FALSE(view->GetCriteria(criteria));
    EXPECT_FALSE(criteria);
}

TEST_F(ReportModel, HeldItemsAnswerWhatTheyWereGiven)
{
    const auto relation = std::make_shared<Report::CFieldDef>(-2L);
    Report::CSelectedItem column(relation, QStringLiteral("Relationship"), CTextStyle(0));
    Report::FieldDefPtr untouched = std::make_shared<Report::CFieldDef>(7L);
    EXPECT_EQ(column.GetFieldDef(&untouched), -2);
    EXPECT_EQ(untouched->GetFieldDefId(), 7) << "a held relationship column leaves out alone";

    const auto totals = std::make_shared<Report::CSummary>(stTotals, CTextStyle(0),
                                                           std::vector<Report::FieldDefPtr>{});
    const Report::CGroup group(std::make_shared<Report::CFieldDef>(-1L), QString(),
                               CTextStyle(0), CRepGroupStyle(0), {totals});
    Report::SummaryPtr found;
    EXPECT_FALSE(group.GetSummary(stMaximum, found));
    EXPECT_FALSE(found) << "no summary of the type asked: out stays empty";
    EXPECT_TRUE(group.GetSummary(stTotals, found));
    EXPECT_EQ(found, totals);
    EXPECT_EQ(Report::CFieldDef(-4L).GetFieldType(), 1);
    EXPECT_TRUE(Report::CFieldDef(-4L).Eq(Report::CFieldDef(-4L)));
    EXPECT_FALSE(Report::CFieldDef(-4L).Eq(Report::CFieldDef(-5L)));
}

TEST_F(ReportModel, PredefinedReportsFollowTheDefinitionFiles)
{
    chart.AddStandardReport(QStringLiteral("Own"));
    chart.WriteDefinition(QStringLiteral("a.ztxr"), NamedDefinition(QStringLiteral("Alpha")));
    Report::PredefinedReportCache &cache = chart.UseCache();
    const struct
    {
        const char *what;
        const char *add;    // a file added before the step, or none
        const char *remove; // a file removed before the step, or none
        bool showAll;
        std::map<QString, bool> expected; // name to hidden
    } rows[] = {
        {"a new one arrives hidden", nullptr, nullptr, false, {{"Alpha", true}}},
        {"show-all un-hides the old, the new one still arrives hidden", "b.ztxr", nullptr, true,
         {{"Alpha", false}, {"Beta", true}}},
        {"a step without show-all keeps what is shown", nullptr, nullptr, false,
         {{"Alpha", false}, {"Beta", true}}},
        {"a file gone removes its report", nullptr, "a.ztxr", false, {{"Beta", true}}},
        {"no names at all remove every predefined report", nullptr, "b.ztxr", false, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        if (row.add)
            chart.WriteDefinition(QString::fromUtf8(row.add), NamedDefinition(QStringLiteral("Beta")));
        if (row.remove) {
            ASSERT_TRUE(QFile::remove(chart.folder.filePath(QString::fromUtf8(row.remove))));
        }
        cache.Update();
        ReportUtils::UpdateReportsList(chart.project.Get(), row.showAll);
        EXPECT_EQ(Predefined(), row.expected);
        EXPECT_EQ(StandardNames(), std::set<QString>{QStringLiteral("Own")})
            << "standard reports are kept";
    }
}

TEST_F(ReportModel, ChartsLeaveOnlyAReportThatIsGoneOrHidden)
{
    XChReport *own = chart.AddStandardReport(QStringLiteral("Own"));
    XChReport *second = chart.AddStandardReport(QStringLiteral("Second"));
    chart.WriteDefinition(QStringLiteral("a.ztxr"), NamedDefinition(QStringLiteral("Alpha")));
    Report::PredefinedReportCache &cache = chart.UseCache();
    ReportUtils::UpdateReportsList(chart.project.Get(), false);
    XChReport *alpha = PredefinedReport(QStringLiteral("Alpha"));
    ASSERT_TRUE(alpha);
    std::vector<CChart *> charts = Charts();
    ASSERT_GE(charts.size(), 2u);

    // One chart on the hidden predefined report, one on a visible standard one.
    SetCurrentReport(charts[0], alpha);
    SetCurrentReport(charts[1], second);
    ReportUtils::UpdateReportsList(chart.project.Get(), false);
    EXPECT_EQ(CurrentReport(charts[0]), static_cast<XObj *>(own)) << "hidden: the first shown";
    EXPECT_EQ(CurrentReport(charts[1]), static_cast<XObj *>(second)) << "visible: kept";

    // A shown predefined report stays until its file is gone.
    Show(alpha, true);
    SetCurrentReport(charts[0], alpha);
    ReportUtils::UpdateReportsList(chart.project.Get(), false);
    EXPECT_EQ(CurrentReport(charts[0]), static_cast<XObj *>(alpha));
    ASSERT_TRUE(QFile::remove(chart.folder.filePath(QStringLiteral("a.ztxr"))));
    cache.Update();
    ReportUtils::UpdateReportsList(chart.project.Get(), false);
    EXPECT_EQ(CurrentReport(charts[0]), static_cast<XObj *>(own)) << "removed: the first shown";

    // With every report hidden the charts keep what they have.
    Show(own, false);
    Show(second, false);
    ReportUtils::UpdateReportsList(chart.project.Get(), false);
    EXPECT_EQ(CurrentReport(charts[0]), static_cast<XObj *>(own));
    EXPECT_EQ(CurrentReport(charts[1]), static_cast<XObj *>(second));
}

TEST_F(ReportModel, AHostWithoutACacheChangesNothingAnEmptyCacheRemoves)
{
    chart.WriteDefinition(QStringLiteral("a.ztxr"), NamedDefinition(QStringLiteral("Alpha")));
    chart.UseCache();
    ReportUtils::UpdateReportsList(chart.project.Get(), false);
    XChReport *alpha = PredefinedReport(QStringLiteral("Alpha"));
    ASSERT_TRUE(alpha);
    Show(alpha, true);
    std::vector<CChart *> charts = Charts();
    ASSERT_FALSE(charts.empty());
    SetCurrentReport(charts[0], alpha);

    chart.app.cache = nullptr; // a host that answers no cache
    ReportUtils::UpdateReportsList(chart.project.Get(), true);
    EXPECT_EQ(Predefined(), (std::map<QString, bool>{{QStringLiteral("Alpha"), false}}));
    EXPECT_EQ(CurrentReport(charts[0]), static_cast<XObj *>(alpha));
    EXPECT_FALSE(Report::CReportsFactory::GetReportWrap(alpha))
        << "no cache: no view of a predefined report";

    QTemporaryDir empty;
    Report::PredefinedReportCache none(empty.path());
    chart.app.cache = &none;
    ReportUtils::UpdateReportsList(chart.project.Get(), false);
    EXPECT_TRUE(Predefined().empty()) << "an empty cache lists no names";
    chart.app.cache = nullptr;
}

TEST_F(ReportModel, APredefinedNameTheCacheLacksOrAnEmptyNameGivesNoContent)
{
    chart.UseCache(); // an empty folder
    XChReport *report = chart.AddStandardReport(QStringLiteral("Keyed"));
    const struct
    {
        const char *what;
        const char *name;
        bool predefined;
    } rows[] = {
        {"a name the cache lacks: a predefined view with empty lists", "Nowhere", true},
        {"an empty name: the engine keeps none, a standard report", "", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        XPropAuto<CReportStyleProp> style(CReportStyle::mExtraValue);
        style.m_extraValue.SetText(QString::fromUtf8(row.name));
        ASSERT_EQ(chart.project->ExecuteCommand(XCommand(report, &style)), 0);
        Report::ReportWrapPtr view = Report::CReportsFactory::GetReportWrap(report);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->IsPredefined(), row.predefined);
        std::vector<Report::SelectedItemPtr> columns;
        EXPECT_EQ(view->GetSelectedItems(columns), false);
        std::vector<Report::GroupPtr> groups;
        EXPECT_EQ(view->GetGroups(groups), !row.predefined) << "a standard report's level";
    }
    EXPECT_FALSE(Report::CReportsFactory::GetReportWrap(nullptr));
}

TEST(ReportFileNames, EscapesAreDecodedAndThePrefixAdded)
{
    const struct
    {
        const char *path;
        bool predefined;
        const char *name;
    } rows[] = {
        {"Head-1count.ztxr", true, "[Zentrel] Head/count"},
        {"/home/u/Reports/Head-1count.ztxr", false, "Head/count"},
        {"C:\\Reports\\Cost-0centre.ztxr", false, "Cost-centre"},
        {"a-xb.ztxr", false, "axb"},
        {"a--b.ztxr", false, "a-b"},
        {"trailing-", false, "trailing"},
        {"Upper.ZTXR", false, "Upper.ZTXR"},
        {"two.ztxr.ztxr", false, "two"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(ReportUtils::ConvertFileToReport(QString::fromUtf8(row.path), row.predefined),
                  QString::fromUtf8(row.name))
            << row.path;
}

} // namespace kvx::test::ReportModelTest
