// Label layouts read from the older record layouts: the label byte code parsed into lines of
// items with their columns, and each label-layout record built into a version 5 box layout
// kept by its key while the read runs.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/BoxLayouts/L5Cell.h"
#include "Corvalin/BoxLayouts/L5GridLine.h"
#include "Corvalin/BoxLayouts/L5ItemsRow.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartLegacy/LabelLayoutGroup.h"
#include "Corvalin/ChartLegacy/LabelLayoutParse.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/LineStyle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kvx::test::LegacyLabelLayoutTest {

using namespace chart_file;

QByteArray code(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(char(b));
    return out;
}

/// One line as the tests write it down: "a" or "b" or "i" (area above, below, inside), then
/// per item "field@column:width".
std::string describe(const ZTX::CLabelLine &line)
{
    std::string text = line.flags & ZTX::CLabelLine::fAbove   ? "a"
                       : line.flags & ZTX::CLabelLine::fBelow ? "b"
                                                              : "i";
    if (line.flags & ZTX::CLabelLine::fWidths)
        text += "w";
    if (line.rowRule)
        text += "r" + std::to_string(line.rowRule);
    for (const ZTX::CLabelItem &item : line.items) {
        text += " " + std::to_string(item.fieldIndex) + "@" + std::to_string(item.column);
        if (item.width)
            text += ":" + std::to_string(item.width);
        if (item.firstMark)
            text += "f" + std::to_string(item.firstMark);
        if (item.secondMark)
            text += "s" + std::to_string(item.secondMark);
    }
    return text;
}

class LegacyLabels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = emptyProject(host);
        for (int id : {1, 2, 3, 4, 5}) {
            XPtr<XChFieldDef> made;
            project->NewFieldDef(&made, id);
        }
    }
    void TearDown() override { project->ClearHistory(true, true); }

    std::vector<std::string> parse(const QByteArray &bytes)
    {
        std::vector<std::string> out;
        for (const ZTX::CLabelLine &line :
             ZTX::ParseLabelLayout(int(bytes.size()),
                                   reinterpret_cast<const unsigned char *>(bytes.constData()),
                                   project.Get()))
            out.push_back(describe(line));
        return out;
    }

    Host host;
    XPtr<CProject> project;
};

TEST_F(LegacyLabels, ByteCodesParseIntoLines)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        std::vector<std::string> lines;
        int columns;
    };
    const std::vector<Case> cases = {
        {"above, then two inside lines of two items",
         code({1, 1, 4, 1, 2, 1, 3, 6, 1, 4, 1, 5, 6}),
         {"a 1@0", "i 2@0 3@1", "i 4@0 5@1"},
         2},
        {"inside lines of 2 and 3 items share column 0",
         code({4, 1, 1, 1, 2, 6, 1, 3, 1, 4, 1, 5, 6}),
         {"i 1@0 2@0", "i 3@0 4@0 5@0"},
         1},
        {"widths, marks and rules", code({4, 8, 2, 30, 70, 1, 1, 2, 1, 3, 7, 1, 2, 3, 0, 6}),
         {"iwr1 1@0:30f3s2 2@1:70"},
         2},
        {"a width list too short for the line is dropped", code({4, 8, 1, 50, 1, 1, 1, 2, 6}),
         {"i 1@0 2@1"},
         2},
        {"a count larger than the bytes that follow leaves no widths",
         code({4, 8, 6, 1, 1, 1, 2, 6}),
         {"i 1@0 2@1"},
         2},
        {"unknown fields drop at the line's end, an empty line disappears",
         code({4, 1, 1, 1, 9, 1, 255, 6, 1, 77, 6}),
         {"i 1@0"},
         1},
        {"only lines above: no columns", code({1, 1, 1, 2, 6, 1, 3}), {"a 1@0 2@1", "a 3@0"}, 0},
        {"the area below: first item column 0, the rest column 1",
         code({4, 1, 1, 5, 1, 2, 1, 3, 1, 4, 6}),
         {"b 1@0", "b 2@0 3@1 4@1"},
         0},
        {"opcode 0 ends the parse", code({4, 1, 1, 0, 1, 2, 6}), {"i 1@0"}, 1},
        {"opcode 10 ends the parse", code({4, 1, 1, 10, 1, 2}), {"i 1@0"}, 1},
        {"an operand missing at the end", code({4, 1, 1, 2}), {"i 1@0"}, 1},
        {"second marks 0, 1, 2", code({4, 1, 1, 2, 0, 1, 2, 2, 1, 1, 3, 2, 2, 6}),
         {"i 1@0s1 2@1s2 3@2s3"},
         3},
        {"empty", QByteArray(), {}, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(parse(c.bytes), c.lines) << c.name;
        const auto lines = ZTX::ParseLabelLayout(
            int(c.bytes.size()), reinterpret_cast<const unsigned char *>(c.bytes.constData()),
            project.Get());
        EXPECT_EQ(ZTX::LabelColumnCount(lines), c.columns) << c.name;
    }
}

// ---- label-layout records built into layouts ----

/// A handler of a group no file uses: in the second pass it describes the layouts of the
/// keys its records name, as the label-layout group of the same read built them.
constexpr std::uint16_t lookingGroup = probe_group::labelLayouts;

std::vector<std::string> &lookingLog()
{
    static std::vector<std::string> log;
    return log;
}

std::string describeCell(CRowsCell *cell)
{
    std::string text;
    if (!cell)
        return "-";
    for (const auto &row : cell->Rows()) {
        CItemsRow *items = CItemsRow::Of(row.Get());
        if (!items)
            continue;
        text += "[";
        for (const auto &element : items->Items()) {
            XPtr<kvxls::ILSField> field(static_cast<XObj *>(static_cast<XObject *>(element.Get())));
            XChFieldDef *def = nullptr;
            const int id = field ? field->GetFieldDef(&def) : -1;
            if (def)
                def->Release();
            CLSItemStyle look(0);
            text += std::to_string(id);
            if (field && field->GetItemStyle(look))
                text += ":" + std::to_string(look.m_setting);
            CLineStyle first(0);
            if (field && field->GetFirstLineStyle(first) && first.m_pattern == 0x12000)
                text += "f";
            CLineStyle second(0);
            if (field && field->GetSecondLineStyle(second) && second.m_pattern == 0x12000)
                text += "s";
            text += " ";
        }
        text += "]";
    }
    return text;
}

class CLookingGroup final : public ZTX::IGroupHandler
{
public:
    void OnRecord(ZTX::CReader &reader, std::uint16_t, std::uint16_t length,
                  const char *data) override
    {
        if (reader.Pass() != 1 || length != 2)
            return;
        const int key = std::uint8_t(data[0]) | std::uint8_t(data[1]) << 8;
        CBoxLayout *layout = ZTX::CLabelLayoutGroup::LayoutOf(reader, key);
        if (!layout) {
            lookingLog().push_back(std::to_string(key) + " none");
            return;
        }
        CLSBoxLayoutStyle style(0);
        layout->GetStyle(style);
        std::string text = std::to_string(key) + " " + std::to_string(layout->RowCount()) + "x" +
                           std::to_string(layout->ColumnCount()) + " margins " +
                           std::to_string(int(style.m_margins.left * 1440 + 0.5)) + "," +
                           std::to_string(int(style.m_margins.top * 1440 + 0.5)) + "," +
                           std::to_string(int(style.m_margins.right * 1440 + 0.5)) + "," +
                           std::to_string(int(style.m_margins.bottom * 1440 + 0.5));
        text += " above " + describeCell(layout->CellAt(-2, 0)) + describeCell(layout->CellAt(-2, 1));
        for (int row = 0; row < layout->RowCount(); ++row) {
            text += " row" + std::to_string(row);
            for (int column = 0; column < layout->ColumnCount(); ++column)
                text += " " + describeCell(layout->CellAt(row, column));
        }
        for (int n = 0; n < layout->HorzLineCount(); ++n) {
            CLineStyle line(0);
            text += " h" + std::to_string(n) +
                    (layout->HorzLine(n)->IsActive() ? "on" : "off") +
                    (layout->HorzLine(n)->GetLineStyle(line) && line.m_pattern == 0x12000 ? "ruled"
                                                                                          : "");
        }
        for (int n = 0; n < layout->VertLineCount(); ++n) {
            CLineStyle line(0);
            text += " v" + std::to_string(n) +
                    (layout->VertLine(n)->IsActive() ? "on" : "off") +
                    (layout->VertLine(n)->GetLineStyle(line) && line.m_pattern == 0x12000 ? "ruled"
                                                                                          : "");
        }
        lookingLog().push_back(text);
    }
};

const ZTX::CGroupHandlerRegistration lookingRegistration(lookingGroup, []() {
    return std::unique_ptr<ZTX::IGroupHandler>(new CLookingGroup);
});

QByteArray labelRecord(int key, const QByteArray &byteCode, int margin = 144)
{
    return record(0x23, u16(key) + u16(margin) + u16(-margin) + u16(margin) + u16(margin) +
                            byteCode);
}

QByteArray withFields(const QByteArray &labels, const QByteArray &looks)
{
    QByteArray fields = marker(0x4005);
    for (int id : {1, 2, 3, 4})
        fields += marker(0x4008) + record(0x11, u16(id)) + marker(0x6008);
    fields += marker(0x6005);
    return stream(documentRecords(fields + marker(0x400A) + labels + marker(0x600A) +
                                  marker(lookingGroup) + looks + marker(lookingGroup | 0x2000)));
}

TEST(LegacyLabelLayouts, ALabelByteCodeBecomesAVersion5Layout)
{
    Host host;
    lookingLog().clear();
    // Above: field 1. Inside: fields 2 (30 %, second mark 1) and 3 (70 %) with rule 0 below
    // (144 file units of margin: an inch),
    // then fields 4 and 1 without widths.
    const QByteArray label =
        code({1, 1, 4, 8, 2, 30, 70, 1, 2, 2, 0, 1, 3, 3, 0, 6, 1, 4, 1, 1, 6});
    const QByteArray bytes =
        withFields(labelRecord(7, label) + labelRecord(7, code({4, 1, 4, 6})) +
                       labelRecord(8, code({1, 2, 1, 3, 6})),
                   record(0x01, u16(7)) + record(0x01, u16(8)) + record(0x01, u16(9)));
    ASSERT_EQ(readDirect(host, bytes), prOk);
    ASSERT_EQ(lookingLog().size(), 3u);
    EXPECT_EQ(lookingLog()[0],
              "7 2x2 margins 1440,1440,1440,1440 above [1:1 ] row0 [2:30 ] [3:70 ] row1 [4:1 ] "
              "[1:1 ] h0onruled v0onruled")
        << "a second record of key 7 is passed over";
    // A label of the area above alone asks for no columns; the layout keeps its one.
    EXPECT_EQ(lookingLog()[1], "8 1x1 margins 1440,1440,1440,1440 above [2:1 ][3:1 ] row0 ");
    EXPECT_EQ(lookingLog()[2], "9 none");
}

TEST(LegacyLabelLayouts, ARecordShorterThanItsHeadFailsTheRead)
{
    Host host;
    const QByteArray bytes = withFields(record(0x23, u16(1) + u16(0) + u16(0)), QByteArray());
    EXPECT_EQ(readDirect(host, bytes), prBrokenRecords);
}

} // namespace kvx::test::LegacyLabelLayoutTest

namespace kvx::test::LegacyLabelLayoutTest {

TEST(LegacyLabelLayouts, ALabelAsLongAsARecordHoldsIsBuilt)
{
    Host host;
    lookingLog().clear();
    QByteArray label = code({4});
    while (label.size() + 3 <= 65535 - 10)
        label += code({1, 1, 6});
    const QByteArray bytes = withFields(labelRecord(3, label), record(0x01, u16(3)));
    ASSERT_EQ(readDirect(host, bytes), prOk);
    ASSERT_EQ(lookingLog().size(), 1u);
    EXPECT_EQ(lookingLog()[0].substr(0, 8), "3 21841x");
}

} // namespace kvx::test::LegacyLabelLayoutTest
