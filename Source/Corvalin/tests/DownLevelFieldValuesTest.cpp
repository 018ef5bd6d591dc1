// The formatting of a box's field values in the down-level body: a link field's link text
// follows its value as link records; values without a look or link of their own are written
// as before.

#include "ChartFileFixture.h"
#include "ChartRecordSink.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartDownLevel/DownLevelWriter.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace kvx::test::DownLevelFieldValuesTest {

using namespace chart_file;

std::uint16_t word(const QByteArray &bytes, int at)
{
    return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

/// The records of a body with the inside of the font groups left out (a new look may add a
/// font) and the attribute lists inside the boxes' field groups counted and left out.
std::vector<CWalked> comparable(const QByteArray &bytes, int &lists)
{
    std::vector<CWalked> out;
    std::vector<std::uint16_t> open;
    lists = 0;
    int skipping = 0;
    for (const CWalked &record : walk(bytes)) {
        const bool marker = record.data.isEmpty() && record.tag >= 0x4000;
        if (skipping > 0) {
            if (marker)
                skipping += record.tag < 0x6000 ? 1 : -1;
            continue;
        }
        const bool inFields = !open.empty() && (open.back() == 0x4008 || open.back() == 0x4017);
        const bool inFonts = !open.empty() && (open.back() == 0x400B || open.back() == 0x4019);
        if (marker && record.tag == 0x4010 && inFields) {
            ++lists;
            skipping = 1;
            continue;
        }
        if (marker && record.tag >= 0x6000 && !open.empty())
            open.pop_back();
        else if (marker)
            open.push_back(record.tag);
        if (!inFonts)
            out.push_back(record);
    }
    return out;
}

class DownLevelFieldValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XProject *made = nullptr;
        ASSERT_EQ(XCreateProject(&made, &host.app, true, nullptr), 0);
        project.Attach(made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr);
        ASSERT_TRUE(project);
        // Boxes bound to persons, so that they show values.
        generator = std::make_unique<COrgGenerator>(*project, 6);
        generator->SetWithPersons(true);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        XPtr<XChSubChart> main;
        ASSERT_TRUE(chart && chart->GetChartSubChart(&main));
        subChart = dynamic_cast<CSubChart *>(main.Get());
        ASSERT_NE(subChart, nullptr);
        box = generator->Boxes().front();
    }
    void TearDown() override
    {
        if (project)
            project->ClearHistory(true, true);
    }

    /// The body of the generated chart; `index` gets the field-list entry of `field`.
    QByteArray body(XObj *field = nullptr, int *index = nullptr)
    {
        XPtr<KeepingFilter> sink = NewFilter();
        ZTX::CRecordStream records(sink.Get());
        ZTX::CDownLevelWriter writer(records, *project, *subChart);
        writer.WriteDownLevelBody();
        EXPECT_TRUE(records.Holds());
        if (field && index)
            *index = writer.GetFieldIndex(field);
        return sink->bytes;
    }
    /// The records after field number `index` in the box's field group, up to the next.
    std::vector<CWalked> entryOf(const QByteArray &bytes, int index)
    {
        const std::vector<CWalked> walked = walk(bytes);
        std::size_t at = 0;
        while (at < walked.size() && !(walked[at].tag == 0x50 && word(walked[at].data, 0) == 1))
            ++at;
        while (at < walked.size() && walked[at].tag != 0x4008)
            ++at;
        while (at < walked.size() &&
               !(walked[at].tag == 0x11 && word(walked[at].data, 0) == index))
            ++at;
        std::vector<CWalked> out;
        for (++at; at < walked.size() && walked[at].tag != 0x11 && walked[at].tag != 0x6008;
             ++at)
            out.push_back(walked[at]);
        return out;
    }

    Host host;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    CSubChart *subChart = nullptr;
    CPosition *box = nullptr;
    XPtr<XObj> held;
};

TEST_F(DownLevelFieldValues, ValuesWithoutALookOrLinkOfTheirOwnAreWrittenAsBefore)
{
    // The generated boxes keep their design's looks: no entry gains a list or link records,
    // and a second body is the same record for record.
    int lists = 0;
    const QByteArray first = body();
    const std::vector<CWalked> plain = comparable(first, lists);
    EXPECT_EQ(lists, 0);
    int links = 0;
    for (const CWalked &record : plain)
        links += record.tag == 0x9D || record.tag == 0x9E;
    EXPECT_EQ(links, 0);
    EXPECT_EQ(body(), first);
}

TEST_F(DownLevelFieldValues, ALinkFieldsLinkTextFollowsItsValue)
{
    XPtr<XChFieldDef> made;
    ASSERT_NE(project->NewFieldDef(&made, -1), -1);
    auto *field = dynamic_cast<CFieldDef *>(made.Get());
    ASSERT_NE(field, nullptr);
    XPropAuto<CFieldDefStyleProp> schema(CFieldDefStyle::mSchema);
    schema.m_schema = 0x101;
    project->ExecuteCommand(XCommand(static_cast<XObj *>(made.Get()), &schema));
    XPropAuto<CFieldDefStyleProp> link(CFieldDefStyle::mLink);
    link.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
    project->ExecuteCommand(XCommand(static_cast<XObj *>(made.Get()), &link));
    ASSERT_TRUE(field->Flags() & 0x8);
    CFieldVal *value = box_field_value::ValueOf(box, made.Get());
    ASSERT_NE(value, nullptr);
    XPropAuto<CFieldValStyleProp> target(CFieldValStyle::mLink);
    target.m_link.SetText(QStringLiteral("http://intranet/people/1\r\nsecond"));
    project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(value), &target));
    ASSERT_NE(value->Link(), nullptr);

    int index = -1;
    const QByteArray bytes = body(static_cast<XObj *>(made.Get()), &index);
    ASSERT_GE(index, 0);
    const std::vector<CWalked> entry = entryOf(bytes, index);
    std::size_t at = 0;
    while (at < entry.size() && entry[at].tag != 0x9E)
        ++at;
    ASSERT_LT(at + 1, entry.size());
    const QByteArray expected("http://intranet/people/1\r\nsecond\0", 33);
    EXPECT_EQ(longAt(entry[at].data, 0), std::uint32_t(expected.size()));
    EXPECT_EQ(entry[at + 1].tag, 0x9D);
    EXPECT_EQ(entry[at + 1].data, expected) << "line breaks kept, with its NUL";
}

} // namespace kvx::test::DownLevelFieldValuesTest
