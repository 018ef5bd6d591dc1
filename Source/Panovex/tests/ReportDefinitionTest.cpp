// Report definition texts read into predefined reports over a designed organisation: the
// edge cases of the format a row each (empty sections, the report level without fields, keys
// compared as text, placeholders in document order, groups of three or five summaries,
// level bounds, criteria that do not parse), a definition in the canonical form read back
// value by value, and definition files in UTF-8 and in UTF-16 with a byte-order mark.
// The texts are the files of tests/reports.

#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Expressions/IdentifyFields.h"
#include "Panovex/Reports/PreReport.h"
#include "Panovex/Reports/ReportsFactory.h"
#include "Panovex/Reports/ReportUtils.h"
#include "Panovex/Reports/XMLReportCreator.h"
#include "ReportTestChart.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <QtCore/QStringConverter>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace kvx::test::ReportDefinitionTest {

using Report::CPreReport;

struct SFrame
{
    const char *fieldDefs = "";
    const char *selected = "";
    const char *groups = "";
    const char *sort = "";
    const char *style = "";
};

QString FrameText(const SFrame &frame)
{
    QString text = ReportDefinitionText("frame.ztxr");
    text.replace(QStringLiteral("@FIELDDEFS@"), QString::fromUtf8(frame.fieldDefs));
    text.replace(QStringLiteral("@SELECTED@"), QString::fromUtf8(frame.selected));
    text.replace(QStringLiteral("@GROUPS@"), QString::fromUtf8(frame.groups));
    text.replace(QStringLiteral("@SORT@"), QString::fromUtf8(frame.sort));
    text.replace(QStringLiteral("@STYLE@"), QString::fromUtf8(frame.style));
    return text;
}

QString FieldDef(const char *key, const QString &name)
{
    return QStringLiteral("<fielddef><name>%1</name><id>%2</id><textstyle/></fielddef>")
        .arg(name, QString::fromUtf8(key));
}

/// A group on `key` with `summaries` summaries of no fields.
QString Group(const char *key, int summaries)
{
    QString list;
    for (int type = 0; type < summaries; ++type)
        list += QStringLiteral("<summary><type>%1</type><textstyle/><fields/></summary>")
                    .arg(type % 4);
    return QStringLiteral("<group id=\"%1\"><textstyle/><style/><summaries>%2</summaries></group>")
        .arg(QString::fromUtf8(key), list);
}

class ReportDefinition : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(chart.built);
        host = chart.AddStandardReport(QStringLiteral("Host"));
        ASSERT_TRUE(host);
        nmIdentifyFields::CRoleMap roles;
        GetIdentifyFieldMap(chart.project.Get(), roles, nullptr, -1);
        ASSERT_TRUE(roles.count(1) && roles.count(2)) << "the designed chart's name and title";
        nameField = roles.at(1);
        titleField = roles.at(2);
        nameRole = GetIdentifyFieldName(1);
        titleRole = GetIdentifyFieldName(2);
    }
    /// A predefined report of the host filled by one read of `text`; `read` its answer.
    std::unique_ptr<CPreReport> Read(const QString &text, bool &read)
    {
        auto report = std::make_unique<CPreReport>(host, QString());
        Report::CXMLReportCreator creator(chart.project.Get(), report.get());
        read = creator.Create(text);
        return report;
    }
    std::vector<long> ColumnIds(const CPreReport &report)
    {
        std::vector<Report::SelectedItemPtr> columns;
        report.GetSelectedItems(columns);
        std::vector<long> ids;
        for (const Report::SelectedItemPtr &column : columns)
            ids.push_back(column->GetFieldDef(nullptr));
        return ids;
    }
    std::vector<long> GroupIds(const CPreReport &report)
    {
        std::vector<Report::GroupPtr> groups;
        report.GetGroups(groups);
        std::vector<long> ids;
        for (const Report::GroupPtr &group : groups)
            ids.push_back(group->GetFieldDef(nullptr));
        return ids;
    }
    std::vector<long> SortIds(const CPreReport &report)
    {
        std::vector<Report::SortItemPtr> sorts;
        report.GetSortItems(sorts);
        std::vector<long> ids;
        for (const Report::SortItemPtr &sort : sorts)
            ids.push_back(sort->GetFieldDef(nullptr));
        return ids;
    }

    CReportTestChart chart;
    XChReport *host = nullptr;
    long nameField = -1;
    long titleField = -1;
    QString nameRole;
    QString titleRole;
};

TEST_F(ReportDefinition, TheEdgeCasesOfTheFormatReadAsItSays)
{
    const QString name = FieldDef("3", nameRole);
    const QString title = FieldDef("5", titleRole);
    const QString title05 = FieldDef("05", titleRole);
    const QString shoe = FieldDef("7", QStringLiteral("Shoe Size"));
    const QString band = FieldDef("2", GetIdentifyFieldName(27)); // a role the chart lacks
    const QString relation = FieldDef("-2", QStringLiteral("Relationship"));
    const struct
    {
        const char *what;
        QString text;
        bool read;
        std::vector<long> columns, groups, sorts;
    } rows[] = {
        {"empty sections: nothing, and no failure", FrameText({}), true, {}, {}, {}},
        {"the report level needs no fielddef",
         FrameText({.groups = "<group id=\"-1\"><textstyle/><style/><summaries>"
                              "<summary><type>0</type><textstyle/><fields/></summary>"
                              "<summary><type>1</type><textstyle/><fields/></summary>"
                              "<summary><type>2</type><textstyle/><fields/></summary>"
                              "<summary><type>3</type><textstyle/><fields/></summary>"
                              "</summaries></group>"}),
         true, {}, {-1}, {}},
        {"keys are texts: 05 and 5 differ, a later 5 replaces the earlier",
         FrameText({.fieldDefs = "", .selected = "<field id=\"5\"/><field id=\"05\"/>"})
             .replace(QStringLiteral("<fielddefs></fielddefs>"),
                      QStringLiteral("<fielddefs>%1%2%3</fielddefs>")
                          .arg(FieldDef("5", QStringLiteral("Shoe Size")), title05, title)),
         true, {titleField, titleField}, {}, {}},
        {"placeholders -4, -5 in document order; references still make items",
         FrameText({.selected = "<field id=\"2\"/><field id=\"7\"/><field id=\"3\"/>",
                    .sort = "<sortitem id=\"2\"><descend>1</descend></sortitem>"})
             .replace(QStringLiteral("<fielddefs></fielddefs>"),
                      QStringLiteral("<fielddefs>%1%2%3</fielddefs>").arg(shoe, band, name))
             .replace(QStringLiteral("<groups></groups>"),
                      QStringLiteral("<groups>%1</groups>").arg(Group("7", 4))),
         true, {-5, -4, nameField}, {-4}, {-5}},
        {"a reference to no fielddef adds nothing; the columns around it stay in order",
         FrameText({.selected = "<field id=\"3\"/><field id=\"99\"/><field id=\"-2\"/>"})
             .replace(QStringLiteral("<fielddefs></fielddefs>"),
                      QStringLiteral("<fielddefs>%1%2</fielddefs>").arg(name, relation)),
         true, {nameField, -2}, {}, {}},
        {"a group of three summaries ends the read; the groups before stay",
         FrameText({}).replace(QStringLiteral("<groups></groups>"),
                               QStringLiteral("<groups>%1%2%3</groups>")
                                   .arg(Group("-1", 4), Group("-1", 3), Group("-1", 4))),
         false, {}, {-1}, {}},
        {"a group of five summaries ends the read as well",
         FrameText({.sort = "<sortitem id=\"-1\"><descend>0</descend></sortitem>"})
             .replace(QStringLiteral("<groups></groups>"),
                      QStringLiteral("<groups>%1</groups>").arg(Group("-1", 5))),
         false, {}, {}, {}},
        {"a missing sort section ends the read after the groups",
         FrameText({}).replace(QStringLiteral("<sort></sort>"), QString()), false, {}, {}, {}},
        {"a sort key without its descend child ends the read",
         FrameText({.sort = "<sortitem id=\"-1\"/>"}), false, {}, {}, {}},
        {"text that is not XML reads nothing", QStringLiteral("<report><fielddefs>"), false, {},
         {}, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        bool read = false;
        std::unique_ptr<CPreReport> report = Read(row.text, read);
        EXPECT_EQ(read, row.read);
        EXPECT_EQ(ColumnIds(*report), row.columns);
        EXPECT_EQ(GroupIds(*report), row.groups);
        EXPECT_EQ(SortIds(*report), row.sorts);
    }
}

TEST_F(ReportDefinition, StyleValuesSetTheirBitsAndUnreadCriteriaStillMarkTheirs)
{
    const QString name = FieldDef("3", nameRole);
    const struct
    {
        const char *what;
        const char *style;
        std::int32_t members;
        std::int32_t lowLevel, lowRange;
        bool criteria;
    } rows[] = {
        {"no child: an empty mask", "", 0, 0, 0, false},
        {"lolevel 2 and lorange 5", "<lolevel>2</lolevel><lorange>5</lorange>", 0x100, 2, 5,
         false},
        {"lorange alone: the bit, the level at its default", "<lorange>5</lorange>", 0x100, 0, 5,
         false},
        {"criteria over a listed field", "<Expression>[Name] LIKE 'A%'</Expression>", 0x8, 0, 0,
         true},
        {"criteria that do not parse: none, the bit all the same",
         "<Expression>[Name] LIKE (</Expression>", 0x8, 0, 0, false},
        {"criteria naming a field that is not listed", "<Expression>[Title] = 'x'</Expression>",
         0x8, 0, 0, false},
        {"integers read as the C library does", "<lolevel>  -7xyz</lolevel><hirange>abc</hirange>",
         0x300, -7, 0, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        QString text = FrameText({.style = row.style});
        text.replace(QStringLiteral("<fielddefs></fielddefs>"),
                     QStringLiteral("<fielddefs>%1</fielddefs>").arg(name));
        text.replace(QStringLiteral("[Name]"), QStringLiteral("[%1]").arg(nameRole));
        bool read = false;
        std::unique_ptr<CPreReport> report = Read(text, read);
        EXPECT_TRUE(read);
        CReportStyle style(0);
        ASSERT_TRUE(report->GetReportStyle(style));
        EXPECT_EQ(style.m_members, row.members);
        EXPECT_EQ(style.m_lowLevel, row.lowLevel);
        EXPECT_EQ(style.m_lowRange, row.lowRange);
        XPtr<CExpression> criteria;
        EXPECT_EQ(report->GetCriteria(criteria), row.criteria);
        EXPECT_EQ(static_cast<bool>(criteria), row.criteria);
    }
}

/// The text style members of `style` as (mask, face, height, weight, italic, underline,
/// strike-out, colour, alignment, word wrap).
struct STextValues
{
    std::int32_t members;
    QString face;
    std::int32_t height, weight;
    int italic, underline, strikeOut;
    std::uint32_t color;
    int alignment, wordWrap;
    bool operator==(const STextValues &) const = default;
};

STextValues ValuesOf(const CTextStyle &style)
{
    return {style.m_members,         style.FaceName(),        style.m_font.lfHeight,
            style.m_font.lfWeight,   style.m_font.lfItalic,   style.m_font.lfUnderline,
            style.m_font.lfStrikeOut, style.m_color,          style.m_alignment,
            style.m_wordWrap};
}

void PrintTo(const STextValues &v, std::ostream *out)
{
    *out << "{" << std::hex << v.members << std::dec << " " << v.face.toStdString() << " "
         << v.height << " " << v.weight << " " << v.italic << v.underline << v.strikeOut << " "
         << v.color << " " << v.alignment << " " << v.wordWrap << "}";
}

std::vector<long> IdsOf(const std::vector<Report::FieldDefPtr> &fields)
{
    std::vector<long> ids;
    for (const Report::FieldDefPtr &field : fields)
        ids.push_back(field ? field->GetFieldDefId() : -100);
    return ids;
}

/// Checks the report read from canonical.ztxr value by value.
void ExpectCanonical(Report::IReportWrap &report, long nameField, long titleField)
{
    EXPECT_TRUE(report.IsPredefined());
    std::vector<Report::SelectedItemPtr> columns;
    ASSERT_TRUE(report.GetSelectedItems(columns));
    ASSERT_EQ(columns.size(), 3u);
    const struct
    {
        long id;
        const char *name;
        STextValues style;
    } expectedColumns[] = {
        {nameField, "Name", {0x3BF, QStringLiteral("Arial"), -10, 700, 1, 0, 1, 255, 8, 1}},
        {-2, "Relationship", {0x3, QStringLiteral("Verdana"), -8, 0, 0, 0, 0, 0, 0, 0}},
        {-4, "Shoe Size", {0x84, QString(), 0, 400, 0, 0, 0, 0xFF000000u, 0, 0}},
    };
    for (std::size_t at = 0; at < columns.size(); ++at) {
        SCOPED_TRACE(at);
        Report::FieldDefPtr field;
        EXPECT_EQ(columns[at]->GetFieldDef(&field), expectedColumns[at].id);
        EXPECT_EQ(static_cast<bool>(field), expectedColumns[at].id != -2)
            << "a held relationship column hands out no field";
        QString name;
        columns[at]->GetName(name);
        EXPECT_EQ(name, QString::fromUtf8(expectedColumns[at].name));
        CTextStyle style(0);
        EXPECT_TRUE(columns[at]->GetTextStyle(style));
        EXPECT_EQ(ValuesOf(style), expectedColumns[at].style);
    }
    std::vector<Report::GroupPtr> groups;
    ASSERT_TRUE(report.GetGroups(groups));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->GetFieldDef(nullptr), titleField);
    QString groupName;
    groups[0]->GetName(groupName);
    EXPECT_EQ(groupName, QStringLiteral("Job Title"));
    CTextStyle groupText(0);
    groups[0]->GetTextStyle(groupText);
    EXPECT_EQ(ValuesOf(groupText),
              (STextValues{0x5, QStringLiteral("Georgia"), 0, 700, 0, 0, 0, 0, 0, 0}));
    CRepGroupStyle groupStyle(0);
    ASSERT_TRUE(groups[0]->GetRepGroupStyle(groupStyle));
    EXPECT_EQ(groupStyle.m_members, 0xF);
    EXPECT_EQ(std::vector<int>({groupStyle.m_groupFlags, groupStyle.m_groupType,
                                groupStyle.m_groupOptions, groupStyle.m_groupWidth}),
              std::vector<int>({1, 2, 3, 120}));
    std::vector<Report::SummaryPtr> summaries;
    ASSERT_EQ(groups[0]->GetSummaries(summaries), 4);
    std::vector<Report::FieldDefPtr> summed;
    EXPECT_EQ(summaries[0]->GetType(), stTotals);
    summaries[0]->GetFieldDefs(summed);
    EXPECT_EQ(IdsOf(summed), std::vector<long>({-4, nameField}));
    CTextStyle summaryText(0);
    summaries[0]->GetTextStyle(summaryText);
    EXPECT_EQ(summaryText.m_members, CTextStyle::mItalic);
    Report::SummaryPtr maximum;
    ASSERT_TRUE(groups[0]->GetSummary(stMaximum, maximum));
    maximum->GetFieldDefs(summed);
    EXPECT_EQ(IdsOf(summed), std::vector<long>({-4}));
    EXPECT_EQ(groups[1]->GetFieldDef(nullptr), -1);
    groups[1]->GetRepGroupStyle(groupStyle);
    EXPECT_EQ(groupStyle.m_members, CRepGroupStyle::mGroupType);
    EXPECT_EQ(groupStyle.m_groupType, 1);
    groups[1]->GetSummaries(summaries);
    ASSERT_EQ(summaries.size(), 4u);
    summaries[0]->GetFieldDefs(summed);
    EXPECT_EQ(IdsOf(summed), std::vector<long>({-4})) << "the report level and relationship left out";

    std::vector<Report::SortItemPtr> sorts;
    ASSERT_TRUE(report.GetSortItems(sorts));
    ASSERT_EQ(sorts.size(), 2u);
    EXPECT_EQ(sorts[0]->GetFieldDef(nullptr), titleField);
    EXPECT_TRUE(sorts[0]->IsDescending());
    EXPECT_EQ(sorts[1]->GetFieldDef(nullptr), nameField);
    EXPECT_FALSE(sorts[1]->IsDescending());

    CReportStyle style(0);
    ASSERT_TRUE(report.GetReportStyle(style));
    EXPECT_EQ(style.m_members, 0x3FF);
    EXPECT_EQ(std::vector<int>({style.m_expand, style.m_percentage, style.m_landscape,
                                style.m_showGrid, style.m_includePeers}),
              std::vector<int>({1, 0, 1, 1, 0}));
    EXPECT_EQ(style.m_oddBackground.m_type, bkSimple);
    EXPECT_EQ(style.m_oddBackground.m_color, 0xFF000000u);
    EXPECT_EQ(style.m_evenBackground.m_type, bkSimple);
    EXPECT_EQ(style.m_evenBackground.m_color, 15790320u);
    EXPECT_EQ(std::vector<int>({style.m_totalWidth, style.m_countWidth, style.m_fieldWidth,
                                style.m_lowRange, style.m_lowLevel, style.m_highRange,
                                style.m_highLevel}),
              std::vector<int>({300, 40, 90, 5, 2, 2, 65537}));
    EXPECT_TRUE(report.IsShowGrid());
    EXPECT_TRUE(report.IsExpand());
    XPtr<CExpression> criteria;
    ASSERT_TRUE(report.GetCriteria(criteria));
    XPtr<CExpression> again;
    report.GetCriteria(again);
    EXPECT_NE(criteria.Get(), again.Get()) << "each call hands out a copy of its own";

    CTextStyle text(0);
    report.GetHeaderStyle(text);
    EXPECT_EQ(ValuesOf(text),
              (STextValues{0x7, QStringLiteral("Arial"), -12, 700, 0, 0, 0, 0, 0, 0}));
    report.GetColumnStyle(text);
    EXPECT_EQ(ValuesOf(text), (STextValues{0x1, QStringLiteral("Tahoma"), 0, 0, 0, 0, 0, 0, 0, 0}));
    report.GetCountStyle(text);
    EXPECT_EQ(ValuesOf(text), (STextValues{0x80, QString(), 0, 0, 0, 0, 0, 128, 0, 0}));
    report.GetTotalCountStyle(text);
    EXPECT_EQ(ValuesOf(text), (STextValues{0x100, QString(), 0, 0, 0, 0, 0, 0, 6, 0}));
}

TEST_F(ReportDefinition, ACanonicalDefinitionReadsBackValueByValue)
{
    bool read = false;
    std::unique_ptr<CPreReport> report = Read(ReportDefinitionText("canonical.ztxr"), read);
    EXPECT_TRUE(read);
    ExpectCanonical(*report, nameField, titleField);
}

TEST_F(ReportDefinition, DefinitionFilesInUtf8AndUtf16WithAMarkGiveTheSameReport)
{
    const QByteArray utf8 = ReportDefinitionBytes("canonical.ztxr");
    QString text = QString::fromUtf8(utf8);
    text.replace(QStringLiteral("<name>Head count</name>"), QStringLiteral("<name>Wide</name>"));
    text.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"UTF-16\""));
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray utf16 = encoder.encode(text);
    ASSERT_EQ(utf16.left(2), QByteArray("\xFF\xFE", 2));
    chart.WriteDefinition(QStringLiteral("narrow.ztxr"), utf8);
    chart.WriteDefinition(QStringLiteral("wide.ztxr"), utf16);
    chart.UseCache();

    ReportUtils::UpdateReportsList(chart.project.Get(), false);
    int predefined = 0;
    for (XChReport *report : chart.Reports()) {
        Report::ReportWrapPtr wrap = Report::CReportsFactory::GetReportWrap(report);
        ASSERT_TRUE(wrap);
        if (!wrap->IsPredefined())
            continue;
        ++predefined;
        SCOPED_TRACE(predefined);
        ExpectCanonical(*wrap, nameField, titleField);
    }
    EXPECT_EQ(predefined, 2);
}

} // namespace kvx::test::ReportDefinitionTest
