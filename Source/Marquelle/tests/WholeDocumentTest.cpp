// A chart using every section a chart document carries: a generated organisation with its
// headers and footers, lines between boxes, an index, a profile, the viewer's switches and
// export commands, written, validated, read back into a new project equal and written again
// the same.
#include "TitledChart.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Marquelle/Writer/FieldValueAccess.h"
#include "ProjectComparer.h"
#include "Smorvale/Model/XChIndex.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

namespace WholeDocumentTest {

using namespace ZTML::test;
using kvx::test::CComparerDrops;
using kvx::test::CComparerPairing;
using kvx::test::CProjectComparer;

/// What a chart document holds of a project, for the comparer: boxes, records, persons and
/// their values, field definitions (a date comes back as the text of a text field).
CComparerPairing pairing(const std::vector<kvx::CFieldDef *> &fields)
{
    CComparerPairing out;
    out.classes = {kvx::ciFieldDef, kvx::ciPosition, kvx::ciPerson, kvx::ciRecord};
    out.through = {{kvx::ciRecord, kvx::ciPosition, -1}, {kvx::ciPerson, kvx::ciRecord, 26}};
    out.keyed = {kvx::ciFieldVal};
    out.references = {{kvx::ciRecord, 26, kvx::ciPerson}};
    for (kvx::CFieldDef *field : fields)
        if (field->FieldType() == kvx::CFieldValueText::ftDate)
            out.absent.emplace_back(kvx::ciFieldVal, int(field->GetId()));
    return out;
}

CComparerDrops drops()
{
    CComparerDrops out;
    out.fields = {
        {kvx::ciFieldDef, kvx::CFieldDef::tagSchema},
        {kvx::ciFieldDef, kvx::CFieldDef::tagDateFormat},
        {kvx::ciFieldDef, kvx::CFieldDef::tagFont},
        {kvx::ciFieldDef, kvx::CFieldDef::tagTextFormat},
        {kvx::ciFieldDef, kvx::CFieldDef::tagFormatValue},
        {kvx::ciPerson, kvx::CDataTNamed::keyNumberTag},
    };
    return out;
}

/// The element of a section, whole; empty when the document has none.
std::string sectionOf(const QByteArray &document, const char *name)
{
    const QByteArray open = QByteArray("<ztml:") + name;
    const QByteArray close = QByteArray("</ztml:") + name + ">";
    const qsizetype start = document.indexOf(open + ">") >= 0 ? document.indexOf(open + ">")
                                                              : document.indexOf(open + "/>");
    if (start < 0)
        return {};
    const qsizetype end = document.indexOf(close, start);
    return (end < 0 ? document.mid(start, open.size() + 2)
                    : document.mid(start, end + close.size() - start))
        .toStdString();
}

/// A line drawn between two boxes, as the user draws one.
bool drawLine(kvx::CProject &project, kvx::CPosition *from, kvx::CPosition *to)
{
    kvx::CSubChart *subChart = ZTX::DownLevelSubChartOf(&project);
    kvx::XPtr<kvx::XChart> owner;
    if (subChart)
        subChart->GetChart(&owner);
    auto *chart = dynamic_cast<kvx::CChart *>(owner.Get());
    kvx::XPtr<kvx::XObj> line;
    if (!chart || !chart->NewAuxLine(&line) || !line)
        return false;
    kvx::XPropAuto<kvx::CAuxLineStyleProp> ends(
        kvx::CAuxLineStyle::mFirstEnd | kvx::CAuxLineStyle::mSecondEnd |
        kvx::CAuxLineStyle::mFirstPosition | kvx::CAuxLineStyle::mSecondPosition);
    ends.m_firstEnd = 1;
    ends.m_secondEnd = 3;
    ends.m_firstPosition = kvx::XPtr<kvx::XObj>(static_cast<kvx::XDataUnknown *>(from->Record()));
    ends.m_secondPosition = kvx::XPtr<kvx::XObj>(static_cast<kvx::XDataUnknown *>(to->Record()));
    return project.ExecuteCommand(kvx::XCommand::ForValue(line.Get(), &ends)) == 0;
}

/// The whole chart: every section filled by the project's own edits.
struct EverySection : TitledChart
{
    explicit EverySection(int count = 300)
        : TitledChart(count)
    {
        if (!built)
            return;
        built = false;
        const char *texts[] = {"Page {F0} of {F1}", "{F2} – {F4}", "{F9} {F10}",
                               "{F7}\n{F8}", "", "Printed {F6}"};
        for (int number = 1; number <= 6; ++number)
            if (SetFont(number, QStringLiteral("Arial"), 0) != 0 ||
                SetText(number, QString::fromUtf8(texts[number - 1])) != 0)
                return;
        const std::vector<kvx::CPosition *> &boxes = generator->Boxes();
        if (boxes.size() < 20 || !drawLine(*project, boxes[3], boxes[17]) ||
            !drawLine(*project, boxes[11], boxes[5]))
            return;
        std::vector<int> fields;
        for (kvx::CFieldDef *field : generator->Fields().Fields())
            if (!ZT4::IsPictureField(field))
                fields.push_back(int(field->GetId()));
        kvx::XPtr<kvx::XChIndex> index;
        kvx::XPtr<kvx::XChProfile> profile;
        if (fields.size() < 4 || project->NewIndex(&index) == -1 || !index ||
            project->NewProfile(&profile) == -1 || !profile)
            return;
        for (int at : {2, 0, 3}) {
            kvx::XPtr<kvx::XChIndexItem> column;
            kvx::XPtr<kvx::XChProfileItem> row;
            if (!index->AddField(&column, fields[at], nullptr) ||
                !profile->AddItem(&row, fields[at], nullptr))
                return;
            project->ExecuteCommand(
                kvx::XCommand::ForText(row.Get(), QStringLiteral("Item %1").arg(at)));
        }
        kvx::XVariant on;
        on.SetInt(1);
        kvx::XVariant off;
        off.SetInt(0);
        project->Parameters().SetParamValue(1055, -1, on);
        project->Parameters().SetParamValue(1056, -1, off);
        project->ClearHistory(true, true);
        built = true;
    }
};

TEST(WholeDocument, AChartUsingEverySectionComesBackWhole)
{
    EverySection chart;
    ASSERT_TRUE(chart.built);
    int result = -1;
    const QByteArray bytes = WrittenDocument(*chart.project, &result);
    ASSERT_EQ(result, 0);
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
    for (const char *present :
         {"<ztml:leftHeader ", "<ztml:rightFooter ", "<ztml:auxLine ", "paramID=\"1081\"",
          "paramID=\"1071\"", "paramID=\"1082\"", "paramID=\"1072\"",
          "<ztml:parameter paramID=\"1055\">1</ztml:parameter>",
          "<ztml:parameter paramID=\"1056\">0</ztml:parameter>", "<ztml:extcmd type=\"Excel\"/>"})
        EXPECT_TRUE(bytes.contains(present)) << present;
    EXPECT_FALSE(bytes.contains("<ztml:centerFooter "));

    HostedProject read;
    ASSERT_EQ(ReadInto(*read.project, bytes), 0);
    const std::vector<std::string> differences = CProjectComparer::Differences(
        *chart.project, *read.project, drops(), pairing(chart.generator->Fields().Fields()), 20);
    std::string joined;
    for (const std::string &line : differences)
        joined += line + "\n";
    EXPECT_TRUE(differences.empty()) << joined;
    for (int number = 1; number <= 6; ++number)
        EXPECT_EQ(read.RichText(number), chart.RichText(number)) << number;

    // Written again, the sections this chart fills come out the same.
    const QByteArray again = WrittenDocument(*read.project, &result);
    ASSERT_EQ(result, 0);
    for (const char *section : {"parameters", "hierarchy", "titles"})
        EXPECT_EQ(sectionOf(again, section), sectionOf(bytes, section)) << section;
}

} // namespace WholeDocumentTest
