// The field entries of the boxes the down-level writer writes: values in the order of the
// field list with their texts, and the entries past thirty numbered in 32 bits.

#include "ChartRecordSink.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartDownLevel/DownLevelFieldList.h"
#include "Corvalin/ChartDownLevel/DownLevelText.h"
#include "Corvalin/ChartDownLevel/DownLevelWriter.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "DownLevelBoxTreeFixture.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace kvx::test::DownLevelBoxFieldEntriesTest {

using namespace chart_file;
using namespace DownLevelBoxTreeFixture;

TEST_F(DownLevelBoxTree, FieldValuesFollowTheFieldListWithTheirTexts)
{
    COrgGenerator &org = generate(12, COrgGenerator::EShape::Organisation, true);
    CSubChart *subChart = mainSubChartOf(org);
    ASSERT_NE(subChart, nullptr);
    CPosition *top = org.Boxes().front();
    XPtr<XIterator> defs;
    project->GetFieldDefs(&defs);
    std::vector<XPtr<XObj>> fields;
    XPtr<XObj> next;
    while (defs && defs->Next(next))
        fields.push_back(next);
    ASSERT_GE(fields.size(), 3u);

    XPtr<KeepingFilter> sink = NewFilter();
    ZTX::CRecordStream records(sink.Get());
    ZTX::CDownLevelWriter writer(records, *project, *subChart);
    writer.WriteDownLevelBody();
    ASSERT_TRUE(records.Holds());
    const int entries = writer.FieldList().Count();
    ASSERT_GT(entries, 0);

    // The top box's field group follows its link (number 1) and its fixed records.
    const std::vector<CWalked> walked = walk(sink->bytes);
    std::size_t at = 0;
    while (at < walked.size() && !(walked[at].tag == 0x50 && wordAt(walked[at].data, 0) == 1))
        ++at;
    ASSERT_LT(at, walked.size());
    while (at < walked.size() && walked[at].tag != 0x4008)
        ++at;
    ASSERT_LT(at, walked.size());
    std::map<int, QByteArray> texts;
    int numbers = 0;
    int current = -1;
    for (++at; at < walked.size() && walked[at].tag != 0x6008; ++at) {
        if (walked[at].tag == 0x11) {
            ASSERT_EQ(walked[at].data.size(), 2) << "16 bits in the first group";
            EXPECT_EQ(wordAt(walked[at].data, 0), numbers) << "in field-list order";
            current = numbers++;
        } else if (walked[at].tag == 0x60) {
            texts[current] = walked[at].data;
        }
    }
    EXPECT_EQ(numbers, std::min(entries, 30));
    int compared = 0;
    for (const XPtr<XObj> &field : fields) {
        XVariant scratch;
        const XVariant *stored = box_field_value::StoredValueOf(static_cast<XChPosition *>(top),
                                                                field->AsFieldDef(), scratch);
        if (!stored || stored->GetKind() != xvText)
            continue;
        const XVariant &value = *stored;
        const int index = writer.GetFieldIndex(field.Get());
        ASSERT_GE(index, 0);
        QString expected = value.GetText();
        expected.remove(QLatin1Char('\r'));
        expected.remove(QLatin1Char('\n'));
        EXPECT_EQ(texts[index], ZTX::DownLevelNarrowText(expected) + '\0') << index;
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

TEST_F(DownLevelBoxTree, FieldEntriesPastThirtyContinueWithThirtyTwoBitNumbers)
{
    COrgGenerator &org = generate(3, COrgGenerator::EShape::Flat);
    CSubChart *subChart = mainSubChartOf(org);
    ASSERT_NE(subChart, nullptr);
    // 29 definitions, the most the layout holds, two of them linked pictures with an entry
    // each besides: 31 entries.
    auto fieldCount = [this]() {
        XPtr<XIterator> all;
        project->GetFieldDefs(&all);
        return all ? int(all->Count()) : 0;
    };
    for (int linked = 0; fieldCount() < 29; ++linked) {
        XPtr<XChFieldDef> made;
        ASSERT_NE(project->NewFieldDef(&made, -1), -1);
        XPropAuto<CFieldDefStyleProp> schema(CFieldDefStyle::mSchema);
        schema.m_schema = linked < 2 ? 0x105 : 0x101;
        project->ExecuteCommand(XCommand(static_cast<XObj *>(made.Get()), &schema));
        if (linked < 2) {
            XPropAuto<CFieldDefStyleProp> link(CFieldDefStyle::mLink);
            link.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
            project->ExecuteCommand(XCommand(static_cast<XObj *>(made.Get()), &link));
        }
    }
    XPtr<KeepingFilter> sink = NewFilter();
    ZTX::CRecordStream records(sink.Get());
    ZTX::CDownLevelWriter writer(records, *project, *subChart);
    writer.WriteDownLevelBody();
    ASSERT_TRUE(records.Holds());
    ASSERT_EQ(writer.FieldList().Count(), 31);

    // Every box: numbers 0 to 29 in group 0x4008 (16 bits), 30 in group 0x4017 (32 bits).
    const std::vector<CWalked> walked = walk(sink->bytes);
    int boxes = 0;
    for (std::size_t at = 0; at < walked.size(); ++at) {
        if (walked[at].tag != 0x51 || wordAt(walked[at].data, 2) == 4)
            continue;
        ++boxes;
        std::size_t i = at;
        while (i < walked.size() && walked[i].tag != 0x4008)
            ++i;
        std::vector<std::pair<std::uint16_t, QByteArray>> numbers;
        std::uint16_t group = 0;
        for (; i < walked.size() && walked[i].tag != 0x6017; ++i) {
            if (walked[i].tag == 0x4008 || walked[i].tag == 0x4017)
                group = walked[i].tag;
            if (walked[i].tag == 0x11)
                numbers.emplace_back(group, walked[i].data);
        }
        ASSERT_EQ(numbers.size(), 31u) << "box " << boxes;
        for (std::size_t n = 0; n < numbers.size(); ++n) {
            if (n < 30) {
                EXPECT_EQ(numbers[n].first, 0x4008);
                ASSERT_EQ(numbers[n].second.size(), 2);
                EXPECT_EQ(wordAt(numbers[n].second, 0), n);
            } else {
                EXPECT_EQ(numbers[n].first, 0x4017);
                ASSERT_EQ(numbers[n].second.size(), 4) << "32 bits, as the reader takes them";
                EXPECT_EQ(wordAt(numbers[n].second, 0), n);
                EXPECT_EQ(wordAt(numbers[n].second, 2), 0);
            }
        }
    }
    EXPECT_EQ(boxes, 3);
}

} // namespace kvx::test::DownLevelBoxFieldEntriesTest
