// A chart using every section a chart document carries: a generated organisation with its
// headers and footers, number and money formats and field looks, lines between boxes,
// drawings, an index, a profile, the viewer's switches, export commands and report
// definitions, written, validated, read back into a new project equal and written again the
// same, byte for byte.
#include "FreeObjectsSupport.h"
#include "LayoutShape.h"
#include "TitledChart.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/BoxLayouts/BoxLayoutCopy.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Marquelle/Writer/FieldValueAccess.h"
#include "ProjectComparer.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Expression/ExprFieldMap.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XIFHolder.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

namespace WholeDocumentTest {

using namespace ZTML::test;
using kvx::test::CComparerDrops;
using kvx::test::CComparerPairing;
using kvx::test::CProjectComparer;

/// A host's report service for a chart that knows reports only by their names: the block is a
/// line of each report's name, then a space and the number the field map gives the field of
/// `numbered`; reading makes a report of each line's name.
class ReportNamesBacking final : public kvx::XBacking
{
public:
    int GetHostKind() const override { return 0; }
    bool IsAutoDeletePerson() const override { return false; }
    bool IsAutoCreatePerson() const override { return true; }
    void ConvertBoxLayout(kvxls::ILSBoxLayout *, kvxl6::ILSBoxLayout *, bool) override {}
    int GetPreview(void *, long &, int &, int &, kvx::XObj *) const override { return 0; }
    void ConvertReports(kvx::XProject *host, kvx::XVariant &value) override
    {
        kvx::CProject *project = kvx::ProjectObject(host);
        if (!project || value.GetKind() != kvx::xvBytes || !value.GetBytes())
            return;
        read = QByteArray(reinterpret_cast<const char *>(value.GetBytes()),
                          qsizetype(value.GetBytesLength()));
        for (const QByteArray &line : read.split('\n')) {
            kvx::XPtr<kvx::XChReport> report;
            if (line.isEmpty() || project->NewReport(&report) == -1 || !report)
                continue;
            project->ExecuteCommand(kvx::XCommand::ForText(report.Get(),
                                                      QString::fromUtf8(line.left(line.indexOf(' ')))));
        }
    }
    void ConvertReports(kvx::XProject *host, kvx::XVariant &value,
                        expression::IFieldMap *fieldMap) override
    {
        kvx::XPtr<kvx::XIterator> reports;
        if (kvx::CProject *project = kvx::ProjectObject(host))
            project->GetReports(&reports);
        QByteArray block;
        kvx::XPtr<kvx::XObj> next;
        while (reports && reports->Next(next) && next)
            block += ZT4::GetObjectName(next.Get()).toUtf8() + ' ' +
                     QByteArray::number(fieldMap->GetFieldIndex(numbered)) + '\n';
        value.SetBytes(std::uint32_t(block.size()), block.constData());
    }

    kvx::XObj *numbered = nullptr;
    QByteArray read;
};

/// What a chart document holds of a project, for the comparer: boxes, records, persons and
/// their values, field definitions (a date comes back as the text of a text field), the lines
/// between boxes and drawings (reports are what the host's service makes of its block).
CComparerPairing pairing(const std::vector<kvx::CFieldDef *> &fields)
{
    CComparerPairing out;
    out.classes = {kvx::ciFieldDef, kvx::ciPosition, kvx::ciPerson, kvx::ciRecord,
                   kvx::ciAuxLine,  kvx::ciAuxFmt,   kvx::ciDrawing};
    out.through = {{kvx::ciRecord, kvx::ciPosition, -1}, {kvx::ciPerson, kvx::ciRecord, 26}};
    out.keyed = {kvx::ciFieldVal};
    out.references = {{kvx::ciRecord, 26, kvx::ciPerson},
                      {kvx::ciAuxFmt, kvx::CAuxFmt::tagBox1, kvx::ciRecord},
                      {kvx::ciAuxFmt, kvx::CAuxFmt::tagBox2, kvx::ciRecord},
                      {kvx::ciDrawing, kvx::CDrawing::tagBoundBox, kvx::ciPosition}};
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
        // The looks of lines and drawings are shared format objects, made anew by the read;
        // the document shows they are the same when it is written again.
        {kvx::ciAuxLine, kvx::CAuxLine::tagArrow1},
        {kvx::ciAuxLine, kvx::CAuxLine::tagArrow2},
        {kvx::ciAuxLine, kvx::CAuxLine::tagLineFmt},
        {kvx::ciAuxLine, kvx::CAuxLine::tagShadow},
        {kvx::ciDrawing, kvx::CDrawing::tagFmt1},
        {kvx::ciDrawing, kvx::CDrawing::tagFmt2},
        {kvx::ciDrawing, kvx::CDrawing::tagFmt3},
        {kvx::ciDrawing, kvx::CDrawing::tagFmt4},
        {kvx::ciDrawing, kvx::CDrawing::tagFmt5},
        {kvx::ciDrawing, kvx::CDrawing::tagFmt6},
        {kvx::ciDrawing, kvx::CDrawing::tagPicture},
        // A box's layout of its own is a record of its project, made anew by the read (the
        // layouts are compared by their shape).
        {kvx::ciPosition, kvx::CPositionFields::tagLayout},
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

/// A line drawn between two boxes, as the user draws one and moves its segments.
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
        kvx::CAuxLineStyle::mFirstPosition | kvx::CAuxLineStyle::mSecondPosition |
        kvx::CAuxLineStyle::mDisplacement);
    ends.m_firstEnd = 1;
    ends.m_secondEnd = 3;
    ends.m_firstPosition = kvx::XPtr<kvx::XObj>(static_cast<kvx::XDataUnknown *>(from->Record()));
    ends.m_secondPosition = kvx::XPtr<kvx::XObj>(static_cast<kvx::XDataUnknown *>(to->Record()));
    // The line as the user moved its segments.
    const double displacement[] = {0.5, -0.25, 1.0};
    ends.m_displacement.SetNumbers(3, displacement);
    return project.ExecuteCommand(kvx::XCommand::ForValue(line.Get(), &ends)) == 0;
}

/// A field definition's format or look, set as its properties dialog sets it.
template <std::size_t size>
std::array<char16_t, size> textOf(const char16_t *text)
{
    std::array<char16_t, size> out{};
    for (std::size_t at = 0; at + 1 < size && text[at]; ++at)
        out[at] = text[at];
    return out;
}

template <class Prop>
bool setOnField(kvx::CProject &project, kvx::CFieldDef &field, Prop &property)
{
    return project.ExecuteCommand(kvx::XCommand::ForValue(
               static_cast<kvx::XObj *>(static_cast<kvx::XDataUnknown *>(&field)), &property)) == 0;
}

/// The host's report service, made before the project that asks it.
struct ReportsHost
{
    ReportNamesBacking reports;
};

/// The whole chart: every section filled by the project's own edits.
struct EverySection : ReportsHost, TitledChart
{
    explicit EverySection(int count = 300)
        : TitledChart(count, &reports)
    {
        if (!built)
            return;
        built = false;
        const char *texts[] = {"Page {F0} of {F1}", "{F2} – {F4}", "{F9} {F10}",
                               "{F7}\n{F8}", "{F3}", "Printed {F6}"};
        for (int number = 1; number <= 6; ++number)
            if (SetFont(number, QStringLiteral("Arial"), 0) != 0 ||
                SetText(number, QString::fromUtf8(texts[number - 1])) != 0)
                return;
        if (!formatFields() || !layOut())
            return;
        const std::vector<kvx::CPosition *> &boxes = generator->Boxes();
        if (boxes.size() < 20 || !drawLine(*project, boxes[3], boxes[17]) ||
            !drawLine(*project, boxes[11], boxes[5]))
            return;
        namespace drawn = ZTML::test::free_objects;
        const auto boxObject = [&](int at) {
            return static_cast<kvx::XObj *>(static_cast<kvx::XChBox *>(boxes[at]));
        };
        for (const drawn::Drawn &drawing :
             {drawn::Drawn(kvx::dkBox, {1.0, 1.0, 2.5, 1.75}).Colour(0x33CC99),
              drawn::Drawn(kvx::dkLine, {3.0, 0.5, 6.0, 1.0}).Line(2, 0.03),
              drawn::Drawn(kvx::dkText, {8.0, 4.0, 9.5, 4.5}, boxObject(7))
                  .Text(QStringLiteral("Moved in May")),
              drawn::Drawn(kvx::dkPicture, {2.0, 4.0, 3.0, 4.5}, boxObject(12)).Picture()})
            if (!drawn::Draw(*project, drawing))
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
        for (const char *name : {"Payroll", "Sites"}) {
            kvx::XPtr<kvx::XChReport> report;
            if (project->NewReport(&report) == -1 || !report ||
                project->ExecuteCommand(kvx::XCommand::ForText(report.Get(), QString::fromLatin1(name))) != 0)
                return;
        }
        reports.numbered = static_cast<kvx::XDataUnknown *>(generator->Fields().Fields()[10]);
        project->ClearHistory(true, true);
        built = true;
    }

    /// Every fifth box drawn with a layout of its own, as the layout editor builds one: two
    /// rows of two fields with margins of its own.
    bool layOut()
    {
        const std::vector<kvx::CFieldDef *> &fields = generator->Fields().Fields();
        kvx::XPtr<kvxl6::ILSBoxLayout> own;
        {
            kvx::CDoingScope step(project.Get());
            kvx::XPtr<kvx::CDataUnknown> made;
            if (!kvx::CDataHolder::CreateByClass(project.Get(), kvx::ciBoxLayout6,
                                                 std::max(project->NextId(kvx::ciBoxLayout6), 1),
                                                 &made))
                return false;
            kvx::XPtr<kvx::CL6Root> root(dynamic_cast<kvx::CL6Root *>(made.Get()));
            if (!root)
                return false;
            kvx::XPropAuto<kvx::CL6BoxLayoutStyleProp> grid(0xFF);
            grid.m_rowCount = 2;
            grid.m_columnCount = 1;
            grid.m_margins = {0.25, 0.125, 0.375, 0.0625};
            root->SetProp(&grid);
            for (int row = 0; row < 2; ++row) {
                kvx::XPtr<kvxl6::ILSItem> entry;
                root->GetItemByKey(int(fields[std::size_t(row)]->GetId()), &entry);
                kvx::CL6Cell *cell = root->CellAt(row, 0);
                kvx::XPtr<kvxl6::ILSItem> placed;
                if (!entry || !cell || !cell->InsertItem(0, entry.Get(), &placed))
                    return false;
            }
            own = kvx::box_layout_copy::NewCopy(*project, root.Get(), nullptr);
        }
        if (!own)
            return false;
        const std::vector<kvx::CPosition *> &boxes = generator->Boxes();
        for (std::size_t at = 5; at < boxes.size(); at += 5) {
            kvx::XPropAuto<kvx::CL6PosStyleProp> layout(kvx::CL6PosStyle::mBoxLayout);
            layout.m_boxLayout = own;
            if (project->ExecuteCommand(kvx::XCommand(
                    static_cast<kvx::XObj *>(static_cast<kvx::XChBox *>(boxes[at])), &layout)) != 0)
                return false;
        }
        return !SameDrawnLayout(*boxes[5], *boxes[1]);
    }

    /// The field "Title" renamed (a field of that name is read as the title field), every
    /// number field given a whole number format and every value a look of its own.
    bool formatFields()
    {
        for (kvx::CFieldDef *field : generator->Fields().Fields()) {
            if (ZT4::GetObjectName(static_cast<kvx::XDataUnknown *>(field)) == QLatin1String("Title") &&
                project->ExecuteCommand(kvx::XCommand::ForText(
                    static_cast<kvx::XObj *>(static_cast<kvx::XDataUnknown *>(field)),
                    QStringLiteral("Job title"))) != 0)
                return false;
            const int type = field->FieldType();
            if (type == kvx::CFieldValueText::ftAmount) {
                kvx::XPropAuto<kvx::CAmountStyleProp> number(
                    kvx::CAmountStyle::mThousandsSeparator | kvx::CAmountStyle::mDecimals |
                    kvx::CAmountStyle::mDecimalSeparator | kvx::CAmountStyle::mLeadingDigits);
                number.m_thousandsSeparator = textOf<4>(u" ");
                number.m_decimals = 1;
                number.m_decimalSeparator = textOf<4>(u".");
                number.m_leadingDigits = 1;
                if (!setOnField(*project, *field, number))
                    return false;
            }
        }
        // Every value shown in a box in a look of its own, as the format of the selected
        // boxes' fields sets it.
        for (kvx::CPosition *box : generator->Boxes())
            for (kvx::CFieldDef *field : generator->Fields().Fields()) {
                kvx::XPtr<kvx::XObj> shown;
                if (ZT4::IsPictureField(field) || !box->FindField(int(field->GetId()), &shown) ||
                    !shown)
                    continue;
                kvx::XPropAuto<kvx::CTextStyleProp> look(kvx::CTextStyle::AllMembers);
                look.SetFaceName(QStringLiteral("Calibri"));
                look.m_font.lfHeight = -11;
                look.m_font.lfWeight = 400;
                look.m_alignment = 24;
                look.m_color = 0x202020;
                if (project->ExecuteCommand(kvx::XCommand::ForValue(shown.Get(), &look)) != 0)
                    return false;
            }
        return true;
    }
};

/// The names of the project's reports, in order.
std::vector<QString> reportNames(kvx::CProject &project)
{
    std::vector<QString> names;
    kvx::XPtr<kvx::XIterator> reports;
    project.GetReports(&reports);
    kvx::XPtr<kvx::XObj> next;
    while (reports && reports->Next(next) && next)
        names.push_back(ZT4::GetObjectName(next.Get()));
    return names;
}

/// A project to read into, whose host has the same report service.
struct ReadBack
{
    ReportNamesBacking reports;
    HostedProject hosted{&reports};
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
          "<ztml:parameter paramID=\"1056\">0</ztml:parameter>", "<ztml:extcmd type=\"Excel\"/>",
          "paramID=\"1125\"", "<ztml:freeObject ", "<ztml:freeText ", "<ztml:anchor ",
          "format=\"1E\" iDigits=\"1\"", "<ztml:boxLayout "})
        EXPECT_TRUE(bytes.contains(present)) << present;

    ReadBack read;
    ASSERT_EQ(ReadInto(*read.hosted.project, bytes), 0);
    const std::vector<std::string> differences = CProjectComparer::Differences(
        *chart.project, *read.hosted.project, drops(), pairing(chart.generator->Fields().Fields()), 20);
    std::string joined;
    for (const std::string &line : differences)
        joined += line + "\n";
    EXPECT_TRUE(differences.empty()) << joined;
    for (int number = 1; number <= 6; ++number)
        EXPECT_EQ(read.hosted.RichText(number), chart.RichText(number)) << number;
    // Every box is drawn with a layout of the same shape, its own or its chart's.
    const std::vector<kvx::CPosition *> readBoxes = ZTML::test::free_objects::BoxesOf(*read.hosted.project);
    const std::vector<kvx::CPosition *> boxes = ZTML::test::free_objects::BoxesOf(*chart.project);
    ASSERT_EQ(readBoxes.size(), boxes.size());
    int own = 0;
    for (std::size_t at = 0; at < boxes.size(); ++at) {
        EXPECT_TRUE(SameDrawnLayout(*boxes[at], *readBoxes[at])) << at;
        if (boxes[at]->Format(kvx::CPosition::fsLayout))
            ++own;
        EXPECT_EQ(readBoxes[at]->Format(kvx::CPosition::fsLayout) != nullptr,
                  boxes[at]->Format(kvx::CPosition::fsLayout) != nullptr)
            << at;
    }
    EXPECT_GT(own, 50);

    // The reports went to the host as its block and came back from it.
    EXPECT_EQ(chart.reports.read, QByteArray());
    const QByteArray salary = QByteArray::number(chart.generator->Fields().Fields()[10]->GetId());
    EXPECT_EQ(read.reports.read, "Payroll " + salary + "\nSites " + salary + "\n");
    EXPECT_EQ(reportNames(*read.hosted.project), reportNames(*chart.project));
    kvx::XChFieldDef *readSalary = nullptr;
    ASSERT_TRUE(read.hosted.project->GetFieldDef(salary.toInt(), &readSalary) && readSalary);
    read.reports.numbered = readSalary;
    readSalary->Release(); // the project holds it

    // Written again, the document comes out the same, byte for byte, but for one format: a
    // money format holding only its currency and orders is read completed from the design's
    // money format, which is the format's reading rule, and is written so from then on.
    const QByteArray again = WrittenDocument(*read.hosted.project, &result);
    ASSERT_EQ(result, 0);
    QByteArray expected = bytes;
    const QByteArray partial = "format=\"1\" sCurrency=\"$\" cyBefore=\"true\"/>";
    ASSERT_EQ(expected.count(partial), 1);
    expected.replace(partial, "format=\"1F\" iDigits=\"2\" sDecimal=\".\" sThousand=\",\" "
                              "sCurrency=\"$\" cyBefore=\"true\"/>");
    for (const char *section :
         {"parameters", "fieldDefs", "hierarchy", "people", "titles", "layouts", "styles"})
        EXPECT_EQ(sectionOf(again, section), sectionOf(expected, section)) << section;
    EXPECT_TRUE(again == expected);

    // Read and written once more, not a byte changes.
    ReadBack third;
    ASSERT_EQ(ReadInto(*third.hosted.project, again), 0);
    kvx::XChFieldDef *thirdSalary = nullptr;
    ASSERT_TRUE(third.hosted.project->GetFieldDef(salary.toInt(), &thirdSalary) && thirdSalary);
    third.reports.numbered = thirdSalary;
    thirdSalary->Release();
    EXPECT_TRUE(WrittenDocument(*third.hosted.project, &result) == again);
}

} // namespace WholeDocumentTest
