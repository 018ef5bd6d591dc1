// The parameters a chart document carries: the first index and profile with their fields and
// looks, the viewer's switches, the export commands and the report definitions, written from
// a project's own edits and read back into a new project.
#include "TitledChart.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Marquelle/Writer/FieldValueAccess.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Marquelle/Reader/ParametersReader.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/ModelAccess.h"
#include "Marquelle/Writer/ParametersWriter.h"
#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

namespace ParametersTest {

using namespace ZTML::test;

/// A switch is kept as the whole number 0 or 1.
bool switchOf(kvx::CProject &project, int id)
{
    kvx::XVariant value;
    project.Parameters().GetParamValue(id, -1, value);
    return value.GetKind() == kvx::xvInt && value.GetInt() != 0;
}

kvx::XVariant parameterOf(kvx::CProject &project, int id, int index = -1)
{
    kvx::XVariant value;
    project.Parameters().GetParamValue(id, index, value);
    return value;
}

void setParameter(kvx::CProject &project, int id, const kvx::XVariant &value)
{
    project.Parameters().SetParamValue(id, -1, value);
}

/// The items itemsOf listed last.
std::vector<kvx::XPtr<kvx::XObj>> itemObjects;

/// The items of the last index or profile (the one a read adds): their field identifiers and
/// names.
std::vector<std::pair<int, QString>> itemsOf(kvx::CProject &project, bool profile)
{
    std::vector<std::pair<int, QString>> out;
    itemObjects.clear();
    kvx::XPtr<kvx::XIterator> holders;
    if (profile)
        project.GetProfiles(&holders);
    else
        project.GetIndexes(&holders);
    kvx::XPtr<kvx::XObj> holder;
    for (kvx::XPtr<kvx::XObj> next; holders && holders->Next(next) && next;)
        holder = next;
    if (!holder)
        return out;
    kvx::XPtr<kvx::XIterator> items;
    if (auto *p = dynamic_cast<kvx::XChProfile *>(holder.Get()))
        p->GetItems(&items);
    else if (auto *i = dynamic_cast<kvx::XChIndex *>(holder.Get()))
        i->GetItems(&items);
    kvx::XPtr<kvx::XObj> item;
    while (items && items->Next(item) && item) {
        int id = -1;
        if (auto *p = dynamic_cast<kvx::XChProfileItem *>(item.Get()))
            id = p->GetId();
        else if (auto *i = dynamic_cast<kvx::XChIndexItem *>(item.Get()))
            id = i->GetId();
        out.emplace_back(id, ZT4::GetObjectName(item.Get()));
        itemObjects.push_back(item);
    }
    return out;
}

/// The text look of kind `Prop` an item holds of its own.
template <class Prop> kvx::CTextStyle lookOf(kvx::XObj *item)
{
    kvx::XPropAuto<Prop> look(kvx::CTextStyle::AllMembers);
    item->AsDataUnknown()->GetProp(&look, false);
    return look;
}

/// An organisation with an index and a profile made by the project's own edits.
struct ParameterChart : TitledChart
{
    std::vector<int> fields;
    ParameterChart()
    {
        for (kvx::CFieldDef *field : generator->Fields().Fields())
            if (!ZT4::IsPictureField(field))
                fields.push_back(int(field->GetId()));
    }
    void AddIndex(const std::vector<int> &ids, const QString &face)
    {
        kvx::XPtr<kvx::XChIndex> index;
        ASSERT_NE(project->NewIndex(&index), -1);
        for (int id : ids) {
            kvx::XPtr<kvx::XChIndexItem> item;
            ASSERT_TRUE(index->AddField(&item, id, nullptr));
            look(item.Get(), face);
        }
    }
    void AddProfile(const std::vector<std::pair<int, QString>> &items, const QString &face)
    {
        kvx::XPtr<kvx::XChProfile> profile;
        ASSERT_NE(project->NewProfile(&profile), -1);
        for (const auto &[id, name] : items) {
            kvx::XPtr<kvx::XChProfileItem> item;
            ASSERT_TRUE(profile->AddItem(&item, id, nullptr));
            project->ExecuteCommand(kvx::XCommand::ForText(item.Get(), name));
            look(item.Get(), face);
        }
    }
    /// A new field definition of the project, of the kind `schema`.
    int NewField(std::int32_t schema)
    {
        kvx::XPtr<kvx::XChFieldDef> made;
        if (project->NewFieldDef(&made, -1) == -1 || !made)
            return -1;
        kvx::XPropAuto<kvx::CFieldDefStyleProp> style(kvx::CFieldDefStyle::mSchema);
        style.m_schema = schema;
        project->ExecuteCommand(kvx::XCommand(static_cast<kvx::XObj *>(made.Get()), &style));
        return int(made->GetId());
    }
    void look(kvx::XObj *item, const QString &face)
    {
        kvx::XPropAuto<kvx::CTextStyle2Prop> style(kvx::CTextStyle::mFaceName |
                                                   kvx::CTextStyle::mHeight);
        style.SetFaceName(face);
        style.m_font.lfHeight = -13;
        project->ExecuteCommand(kvx::XCommand::ForValue(item, &style));
    }
};

TEST(Parameters, AnIndexAndAProfileAreWrittenAndComeBack)
{
    ParameterChart chart;
    ASSERT_TRUE(chart.built);
    ASSERT_GE(chart.fields.size(), 4u);
    const int a = chart.fields[2], b = chart.fields[0], c = chart.fields[3], d = chart.fields[1];
    // The switches as a read leaves them, so that the document written again is the same.
    kvx::XVariant off;
    off.SetInt(0);
    setParameter(*chart.project, 1055, off);
    setParameter(*chart.project, 1056, off);
    chart.AddIndex({a, b, c}, QStringLiteral("Index Face"));
    // A name holding a backslash before an escape letter is saved like any other.
    chart.AddProfile({{b, QStringLiteral("Phone")},
                      {c, QStringLiteral("Mobile Phone")},
                      {d, QStringLiteral("C:\\new\\tables")}},
                     QStringLiteral("Profile Face"));
    const QByteArray bytes = WrittenDocument(*chart.project);
    ASSERT_FALSE(bytes.isEmpty());
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
    const QByteArray list = QByteArray::number(a) + "\\n" + QByteArray::number(b) + "\\n" +
                            QByteArray::number(c) + "\\n";
    EXPECT_TRUE(bytes.contains("<ztml:parameter paramID=\"1071\" filter=\"tab\">" + list +
                               "</ztml:parameter>"))
        << bytes.left(1500).toStdString();
    EXPECT_TRUE(bytes.contains(QByteArray::number(c) + "\\sMobile\\sPhone\\n"));
    EXPECT_TRUE(bytes.contains(QByteArray::number(d) + "\\sC:\\\\new\\\\tables\\n"));
    // In the section: the index's, the profile's, the targets, then the switches.
    EXPECT_LT(bytes.indexOf("paramID=\"1081\""), bytes.indexOf("paramID=\"1071\""));
    EXPECT_LT(bytes.indexOf("paramID=\"1071\""), bytes.indexOf("paramID=\"1082\""));
    EXPECT_LT(bytes.indexOf("paramID=\"1072\""), bytes.indexOf("<ztml:extcmd"));

    HostedProject read;
    ASSERT_EQ(ReadInto(*read.project, bytes), 0);
    const auto index = itemsOf(*read.project, false);
    ASSERT_EQ(index.size(), 3u);
    EXPECT_EQ(index[0].first, a);
    EXPECT_EQ(index[1].first, b);
    EXPECT_EQ(index[2].first, c);
    for (const kvx::XPtr<kvx::XObj> &column : itemObjects) {
        EXPECT_EQ(lookOf<kvx::CTextStyle2Prop>(column.Get()).FaceName(), QStringLiteral("Index Face"));
        EXPECT_EQ(lookOf<kvx::CTextStyle2Prop>(column.Get()).m_font.lfHeight, -13);
    }
    const auto profile = itemsOf(*read.project, true);
    ASSERT_EQ(profile.size(), 3u);
    EXPECT_EQ(profile[0], std::make_pair(b, QStringLiteral("Phone")));
    EXPECT_EQ(profile[1], std::make_pair(c, QStringLiteral("Mobile Phone")));
    EXPECT_EQ(profile[2], std::make_pair(d, QStringLiteral("C:\\new\\tables")));
    for (const kvx::XPtr<kvx::XObj> &row : itemObjects)
        EXPECT_EQ(lookOf<kvx::CTextStyle2Prop>(row.Get()).FaceName(), QStringLiteral("Profile Face"));
    // Written again, the section is the same.
    const QByteArray again = WrittenDocument(*read.project);
    const auto section = [](const QByteArray &text) {
        return text.mid(text.indexOf("<ztml:parameters>"),
                        text.indexOf("</ztml:parameters>") - text.indexOf("<ztml:parameters>"));
    };
    EXPECT_EQ(section(again).toStdString(), section(bytes).toStdString());
}

TEST(Parameters, ADeletedFieldsItemIsLeftOut)
{
    ParameterChart chart;
    ASSERT_TRUE(chart.built);
    const int a = chart.fields[0], b = chart.fields[1], c = chart.fields[2];
    chart.AddIndex({a, b, c}, QStringLiteral("Index Face"));
    kvx::XChFieldDef *raw = nullptr;
    ASSERT_TRUE(chart.project->GetFieldDef(b, &raw) && raw);
    kvx::XPtr<kvx::XChFieldDef> field;
    field.Assign(raw);
    raw->Release();
    chart.project->ExecuteCommand(kvx::XCommand::ForObject(field.Get()));
    const QByteArray bytes = WrittenDocument(*chart.project);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.contains("paramID=\"1071\" filter=\"tab\">" + QByteArray::number(a) +
                               "\\n" + QByteArray::number(c) + "\\n<"));
    // An index and no profile: the profile's two parameters are not written.
    EXPECT_TRUE(bytes.contains("paramID=\"1081\""));
    EXPECT_FALSE(bytes.contains("paramID=\"1082\""));
    EXPECT_FALSE(bytes.contains("paramID=\"1072\""));
}

TEST(Parameters, TheSwitchesAreKeptWhenReadAndWrittenAgain)
{
    const struct
    {
        const char *name;
        kvx::XVariant value;
        const char *written;
        bool read;
    } cases[] = {
        {"whole number 0", [] { kvx::XVariant v; v.SetInt(0); return v; }(), "0", false},
        {"whole number 2", [] { kvx::XVariant v; v.SetInt(2); return v; }(), "1", true},
        {"switch on", [] { kvx::XVariant v; v.SetBool(true); return v; }(), "1", true},
        {"switch off", [] { kvx::XVariant v; v.SetBool(false); return v; }(), "0", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TitledChart chart;
        ASSERT_TRUE(chart.built);
        setParameter(*chart.project, 1055, c.value);
        const QByteArray bytes = WrittenDocument(*chart.project);
        EXPECT_TRUE(bytes.contains(QByteArray("<ztml:parameter paramID=\"1055\">") + c.written +
                                   "</ztml:parameter>"));
        EXPECT_FALSE(bytes.contains("paramID=\"1056\""));
        HostedProject read;
        ASSERT_EQ(ReadInto(*read.project, bytes), 0);
        EXPECT_EQ(parameterOf(*read.project, 1055).GetKind(), kvx::xvInt);
        EXPECT_EQ(switchOf(*read.project, 1055), c.read);
        EXPECT_FALSE(switchOf(*read.project, 1056));
        const QByteArray again = WrittenDocument(*read.project);
        EXPECT_TRUE(again.contains(QByteArray("<ztml:parameter paramID=\"1055\">") + c.written +
                                   "</ztml:parameter>"));
        EXPECT_TRUE(again.contains("<ztml:parameter paramID=\"1056\">0</ztml:parameter>"));
    }
}

TEST(Parameters, SwitchesTargetsAndReportsAreReadFromTheirElements)
{
    const QByteArray reports("report block \0\1\2", 16);
    const QByteArray twice = ZTML::CValueForms::EncodeA85(ZTML::CValueForms::EncodeA85(reports));
    kvx::test::BackingDouble backing;
    HostedProject read(&backing);
    ASSERT_EQ(ReadInto(*read.project,
                       Skeleton("<ztml:parameter paramID=\"1055\">1</ztml:parameter>"
                                "<ztml:parameter paramID=\"1056\"/>"
                                "<ztml:extcmd type=\"PDF\"/><ztml:extcmd type=\"Word\"/>"
                                "<ztml:parameter paramID=\"1125\" filter=\"A85\"><![CDATA[" +
                                twice + "]]></ztml:parameter>")),
              0);
    EXPECT_TRUE(switchOf(*read.project, 1055));
    EXPECT_TRUE(switchOf(*read.project, 1056));
    EXPECT_EQ(parameterOf(*read.project, 1126, 4).GetKind(), kvx::xvText);
    EXPECT_TRUE(switchOf(*read.project, 1131));
    EXPECT_EQ(parameterOf(*read.project, 1126, 2).GetKind(), kvx::xvText);
    EXPECT_TRUE(switchOf(*read.project, 1128));
    EXPECT_EQ(parameterOf(*read.project, 1126, 5).GetKind(), kvx::xvEmpty);
    EXPECT_EQ(parameterOf(*read.project, 1130).GetKind(), kvx::xvEmpty);
    ASSERT_EQ(backing.reportConversions.size(), 1u);
    EXPECT_EQ(backing.reportConversions[0].bytes, reports);

    HostedProject none;
    ASSERT_EQ(ReadInto(*none.project, Skeleton()), 0);
    EXPECT_EQ(parameterOf(*none.project, 1055).GetKind(), kvx::xvInt);
    EXPECT_FALSE(switchOf(*none.project, 1055));
    EXPECT_FALSE(switchOf(*none.project, 1056));
    EXPECT_TRUE(itemsOf(*none.project, false).empty());
    EXPECT_TRUE(itemsOf(*none.project, true).empty());
}

/// A field definition the user adds and names, which no box shows.
kvx::XPtr<kvx::XChFieldDef> newField(kvx::CProject &project, const QString &name)
{
    kvx::XPtr<kvx::XChFieldDef> made;
    if (project.NewFieldDef(&made, -1) == -1 || !made)
        return {};
    project.ExecuteCommand(kvx::XCommand::ForText(made.Get(), name));
    return made;
}

TEST(Parameters, ReportDefinitionsGoOutAsTheHostsBlockAndComeBackToIt)
{
    // A block long enough to be cut into pieces, holding zeros and what Ascii85 turns into "]]".
    QByteArray block;
    for (int i = 0; i < 300; ++i)
        block.append(char(i % 7 == 0 ? 0 : (i * 37 + 11) & 0xFF));
    block.append(QByteArray(8, '\xFF'));

    kvx::test::BackingDouble backing;
    backing.reportsBlock = block;
    TitledChart chart(6, &backing);
    ASSERT_TRUE(chart.built);
    // Without reports the host is not asked and nothing is written.
    int result = -1;
    QByteArray bytes = WrittenDocument(*chart.project, &result);
    ASSERT_EQ(result, 0);
    EXPECT_FALSE(bytes.contains("paramID=\"1125\""));
    EXPECT_TRUE(backing.reportExports.empty());

    kvx::XPtr<kvx::XChReport> report;
    ASSERT_NE(chart.project->NewReport(&report), -1);
    const kvx::XPtr<kvx::XChFieldDef> unseen = newField(*chart.project, QStringLiteral("Cost code"));
    ASSERT_TRUE(unseen);
    kvx::CFieldDef *shown = chart.generator->Fields().Fields()[2];
    backing.numberedFields = {static_cast<kvx::XObj *>(unseen.Get()),
                              static_cast<kvx::XObj *>(shown->AsFieldDef()), nullptr};
    chart.project->ClearHistory(true, true);
    bytes = WrittenDocument(*chart.project, &result);
    ASSERT_EQ(result, 0);
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
    ASSERT_EQ(backing.reportExports.size(), 1u);
    // Fields are named by their identifiers, which a read gives the fields it makes, a field no
    // box shows included.
    EXPECT_EQ(backing.reportExports[0].numbers,
              (std::vector<int>{int(unseen->GetId()), int(shown->GetId()), -1}));
    EXPECT_TRUE(bytes.contains("<ztml:fieldDef id=\"FldDef_" + QByteArray::number(unseen->GetId()) +
                               "\" uid=\"" + QByteArray::number(unseen->GetId()) + "\""));
    EXPECT_TRUE(bytes.contains("<ztml:parameter paramID=\"1125\" filter=\"A85\"><![CDATA[\n    "));
    EXPECT_LT(bytes.indexOf("<ztml:parameter paramID=\"1056\""), bytes.indexOf("paramID=\"1125\""));

    kvx::test::BackingDouble reading;
    HostedProject read(&reading);
    ASSERT_EQ(ReadInto(*read.project, bytes), 0);
    ASSERT_EQ(reading.reportConversions.size(), 1u);
    EXPECT_EQ(reading.reportConversions[0].bytes, block);
    kvx::XChFieldDef *back = nullptr;
    ASSERT_TRUE(read.project->GetFieldDef(int(unseen->GetId()), &back) && back);
    EXPECT_EQ(ZT4::GetObjectName(back), QStringLiteral("Cost code"));
    back->Release();

    // A host that makes no block, or no backing services at all, writes no reports.
    backing.reportsBlock = QByteArray();
    EXPECT_FALSE(WrittenDocument(*chart.project, &result).contains("paramID=\"1125\""));
    TitledChart unserved(6);
    ASSERT_TRUE(unserved.built);
    ASSERT_NE(unserved.project->NewReport(&report), -1);
    unserved.project->ClearHistory(true, true);
    EXPECT_FALSE(WrittenDocument(*unserved.project, &result).contains("paramID=\"1125\""));
    EXPECT_EQ(result, 0);
}

QByteArray listParameter(int id, const QString &list)
{
    bool escaped = false;
    return "<ztml:parameter paramID=\"" + QByteArray::number(id) + "\" filter=\"tab\">" +
           ZTML::CValueForms::EscapeTab(list, escaped).toLatin1() + "</ztml:parameter>";
}

QByteArray recordParameter(int id, const QString &face, std::int32_t height, int size = 64)
{
    kvx::CTextStyle style(kvx::CTextStyle::AllMembers);
    style.SetFaceName(face);
    style.m_font.lfHeight = height;
    return "<ztml:parameter paramID=\"" + QByteArray::number(id) + "\" filter=\"A85\"><![CDATA[" +
           ZT4::CParametersWriter::FontRecordText(ZT4::CParametersWriter::FontRecord(style).left(size)) +
           "]]></ztml:parameter>";
}

TEST(Parameters, ListsSkipWhatNamesNoFieldAndPictureFieldsFollowTheirOwnRule)
{
    ParameterChart chart;
    ASSERT_TRUE(chart.built);
    const int a = chart.fields[0], c = chart.fields[1];
    const int p = chart.NewField(0x105);
    ASSERT_GT(p, 0);
    const QString list = QStringLiteral("%1\n%2 Photo of them\n99999\n%3   Mobile Phone  \n")
                             .arg(a)
                             .arg(p)
                             .arg(c);
    const QByteArray parameters =
        recordParameter(1081, QStringLiteral("First"), 12) +
        recordParameter(1081, QStringLiteral("Second"), 12) + listParameter(1071, list) +
        recordParameter(1082, QStringLiteral("Profile"), -9) + listParameter(1072, list);
    ASSERT_EQ(ReadInto(*chart.project, Skeleton(parameters)), 0);

    // The index leaves the picture field out; its items take the first record's look.
    ASSERT_EQ(itemsOf(*chart.project, false),
              (std::vector<std::pair<int, QString>>{{a, QString()}, {c, QStringLiteral("Mobile Phone")}}));
    const std::vector<kvx::XPtr<kvx::XObj>> columns = itemObjects;
    for (const kvx::XPtr<kvx::XObj> &column : columns) {
        const kvx::CTextStyle second = lookOf<kvx::CTextStyle2Prop>(column.Get());
        EXPECT_EQ(second.FaceName(), QStringLiteral("First"));
        EXPECT_EQ(second.m_font.lfHeight, -12);
    }
    // The profile keeps it: a picture item takes only the second look.
    const auto profile = itemsOf(*chart.project, true);
    ASSERT_EQ(profile.size(), 3u);
    EXPECT_EQ(profile[0].first, a); // named as the model names it
    EXPECT_EQ(profile[1], std::make_pair(p, QStringLiteral("Photo of them")));
    EXPECT_EQ(profile[2], std::make_pair(c, QStringLiteral("Mobile Phone")));
    EXPECT_EQ(lookOf<kvx::CTextStyleProp>(itemObjects[0].Get()).FaceName(), QStringLiteral("Profile"));
    EXPECT_NE(lookOf<kvx::CTextStyleProp>(itemObjects[1].Get()).FaceName(), QStringLiteral("Profile"));
    EXPECT_EQ(lookOf<kvx::CTextStyle2Prop>(itemObjects[1].Get()).FaceName(), QStringLiteral("Profile"));
    EXPECT_EQ(lookOf<kvx::CTextStyle2Prop>(itemObjects[1].Get()).m_font.lfHeight, -9);
}

TEST(Parameters, ListsWithoutAnyFieldMakeNothingAndShortRecordsGiveNoLook)
{
    ParameterChart chart;
    ASSERT_TRUE(chart.built);
    const int a = chart.fields[0];
    const auto indexesBefore = itemsOf(*chart.project, false);
    ASSERT_EQ(ReadInto(*chart.project,
                       Skeleton(listParameter(1071, QStringLiteral("99999\n99998\n")) +
                                recordParameter(1082, QStringLiteral("Short"), 12, 63) +
                                listParameter(1072, QString::number(a)))),
              0);
    EXPECT_EQ(itemsOf(*chart.project, false), indexesBefore);
    ASSERT_EQ(itemsOf(*chart.project, true).size(), 1u);
    EXPECT_EQ(itemsOf(*chart.project, true)[0].first, a);
    EXPECT_NE(lookOf<kvx::CTextStyle2Prop>(itemObjects[0].Get()).FaceName(), QStringLiteral("Short"));
}

TEST(Parameters, FontRecordsKeepTheirSixtyFourBytes)
{
    kvx::CTextStyle style(kvx::CTextStyle::AllMembers);
    style.SetFaceName(QStringLiteral("Short"));
    style.m_font.lfHeight = 12;
    style.m_color = 0x00123456;
    const QByteArray record = ZT4::CParametersWriter::FontRecord(style);
    ASSERT_EQ(record.size(), 64);
    EXPECT_EQ(record.mid(28, 32), QByteArray("Short") + QByteArray(27, '\0'));
    kvx::CTextStyle back(0);
    ASSERT_TRUE(ZT4::CParametersReader::LookOfRecord(record, back));
    EXPECT_EQ(back.FaceName(), QStringLiteral("Short"));
    EXPECT_EQ(back.m_font.lfHeight, -12);
    EXPECT_EQ(back.m_color, 0x00123456u);
    EXPECT_EQ(back.m_members, kvx::CTextStyle::AllMembers);
    EXPECT_FALSE(ZT4::CParametersReader::LookOfRecord(record.left(63), back));
    style.m_font.lfHeight = -12;
    ASSERT_TRUE(ZT4::CParametersReader::LookOfRecord(ZT4::CParametersWriter::FontRecord(style), back));
    EXPECT_EQ(back.m_font.lfHeight, -12);

    // A face that needs more than 32 bytes in a double-byte code page is cut before the
    // character that no longer fits.
    ASSERT_TRUE(zt::platform::setAnsiCodePage(QStringLiteral("windows-936")));
    style.SetFaceName(QString(31, QChar(0x5B8B)));
    const QByteArray wide = ZT4::CParametersWriter::FontRecord(style);
    zt::platform::setAnsiCodePage(QString());
    ASSERT_EQ(wide.size(), 64);
    EXPECT_EQ(wide.mid(28, 32).count('\0'), 0);
    EXPECT_EQ(wide.mid(28, 32), zt::platform::unicodeToCodePage(QString(16, QChar(0x5B8B)), 936));

    // Sixteen "z" and then twenty characters, whole; a record without a group of zeros in
    // pieces of 72 and 28.
    EXPECT_EQ(ZT4::CParametersWriter::FontRecordText(QByteArray(64, '\0')).size(), 20);
    const QByteArray pieces = ZT4::CParametersWriter::FontRecordText(QByteArray(64, '\x01'));
    EXPECT_TRUE(pieces.startsWith("\n    "));
    EXPECT_TRUE(pieces.endsWith("\n    "));
    EXPECT_EQ(pieces.count("\n    "), 3);
    EXPECT_EQ(pieces.size(), 100 + 3 * 5);
}

} // namespace ParametersTest
