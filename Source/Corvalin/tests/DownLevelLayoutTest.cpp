// Version 5 box layouts written as the layout programs of the version 4.1 layout: a layout
// without fields, programs read by the older readers and written back the same, fields the
// program cannot name, and inside rows of different shapes.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/BoxLayouts/L5Cell.h"
#include "Corvalin/BoxLayouts/L5ItemsRow.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/ChartDownLevel/DownLevelFieldList.h"
#include "Corvalin/ChartDownLevel/DownLevelLayoutProgram.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/GroupHandler.h"
#include "Corvalin/ChartLegacy/LabelLayoutGroup.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::DownLevelLayoutTest {

using namespace chart_file;
using Program = std::vector<int>;

QByteArray bytesOf(const Program &program)
{
    QByteArray bytes;
    for (int code : program)
        bytes.append(char(std::uint8_t(code)));
    return bytes;
}

QByteArray u16(int value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(value & 0xFF);
    bytes[1] = char((value >> 8) & 0xFF);
    return bytes;
}

/// The programs of the layouts read so far, written back by the down-level writer.
std::vector<Program> &readBack()
{
    static std::vector<Program> programs;
    return programs;
}

/// Looks, in the second pass, at the layout of the key its record names.
class CWritingBackGroup final : public ZTX::IGroupHandler
{
public:
    void OnRecord(ZTX::CReader &reader, std::uint16_t, std::uint16_t length,
                  const char *data) override
    {
        if (reader.Pass() != 1 || length != 2 || !reader.Project())
            return;
        CBoxLayout *layout =
            ZTX::CLabelLayoutGroup::LayoutOf(reader, std::uint8_t(data[0]) | std::uint8_t(data[1]) << 8);
        if (!layout)
            return;
        ZTX::CDownLevelFieldList list;
        list.Collect(*reader.Project());
        const QByteArray bytes = ZTX::CDownLevelLayoutProgram(*layout, list).Program();
        Program program;
        for (char byte : bytes)
            program.push_back(std::uint8_t(byte));
        readBack().push_back(program);
    }
};

const ZTX::CGroupHandlerRegistration writingBackRegistration(
    probe_group::downLevelLayouts,
    []() -> std::unique_ptr<ZTX::IGroupHandler> { return std::make_unique<CWritingBackGroup>(); });

class DownLevelLayout : public ::testing::Test
{
protected:
    void SetUp() override { project = emptyProject(host); }
    void TearDown() override
    {
        if (project)
            project->ClearHistory(true, true);
    }

    /// `count` text fields, numbered 0, 1, ... in the field list.
    std::vector<CFieldDef *> fields(int count)
    {
        std::vector<CFieldDef *> made;
        for (int i = 0; i < count; ++i) {
            XPtr<XChFieldDef> def;
            project->NewFieldDef(&def, -1);
            auto *field = dynamic_cast<CFieldDef *>(def.Get());
            if (!field)
                break;
            CDoingScope step(project.Get());
            const std::int32_t schema = 0x101;
            field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
            made.push_back(field);
        }
        return made;
    }

    XPtr<CBoxLayout> newLayout(int rows, int columns)
    {
        XPtr<CDataUnknown> made;
        EXPECT_TRUE(CDataHolder::CreateByClass(project.Get(), ciBoxLayout5,
                                               std::max(project->NextId(ciBoxLayout5), 1), &made));
        XPtr<CBoxLayout> layout(CBoxLayout::Of(made.Get()));
        if (layout) {
            XPropAuto<CLSBoxLayoutStyleProp> style(CLSBoxLayoutStyle::mRows |
                                                   CLSBoxLayoutStyle::mColumns);
            style.m_rows = rows;
            style.m_columns = columns;
            layout->SetProp(&style);
        }
        return layout;
    }

    /// A field item of `def` at the end of the first items row of a cell.
    static bool put(CBoxLayout &layout, int row, int column, CFieldDef *def)
    {
        CRowsCell *cell = layout.CellAt(row, column);
        if (!cell)
            return false;
        kvxls::ILSItemsRow *items = nullptr;
        for (const auto &line : cell->Rows()) {
            if ((items = CItemsRow::Of(line.Get())))
                break;
        }
        XPtr<kvxls::ILSRow> made;
        if (!items && cell->InsertRow(0, 1, &made) && made)
            items = dynamic_cast<kvxls::ILSItemsRow *>(made.Get());
        XPtr<kvxls::ILSField> field;
        layout.CreateField(&field, def);
        XPtr<kvxls::ILSItem> placed;
        if (!items || !field || !items->InsertItem(items->GetItemCount(), 0, &placed) || !placed)
            return false;
        placed->CopyFrom(field.Get());
        return true;
    }

    Program programOf(CBoxLayout &layout)
    {
        ZTX::CDownLevelFieldList list;
        list.Collect(*project);
        const QByteArray bytes = ZTX::CDownLevelLayoutProgram(layout, list).Program();
        Program program;
        for (char byte : bytes)
            program.push_back(std::uint8_t(byte));
        return program;
    }

    Host host;
    XPtr<CProject> project;
};

TEST_F(DownLevelLayout, ALayoutWithoutFieldsIsSixBytesInARecordOfSixteen)
{
    XPtr<CBoxLayout> layout = newLayout(1, 1);
    ASSERT_TRUE(layout);
    EXPECT_EQ(programOf(*layout), (Program{4, 1, 255, 6, 5, 0}));

    CLSBoxLayoutStyle margins(CLSBoxLayoutStyle::AllMembers);
    ASSERT_TRUE(layout->GetStyle(margins));
    margins.m_margins = {0.25, 0.5, 0.75, 1.0}; // left, top, right, bottom
    XPropAuto<CLSBoxLayoutStyleProp> set(CLSBoxLayoutStyle::mTopMargin | CLSBoxLayoutStyle::mLeftMargin |
                                         CLSBoxLayoutStyle::mRightMargin | CLSBoxLayoutStyle::mBottomMargin);
    set.m_margins = margins.m_margins;
    layout->SetProp(&set);
    XPtr<KeepingFilter> sink = NewFilter();
    ZTX::CRecordStream stream(sink.Get());
    ZTX::CDownLevelFieldList list;
    list.Collect(*project);
    ASSERT_TRUE(ZTX::CDownLevelLayoutProgram(*layout, list).Write(stream, 3));
    // Number, then the top, left, bottom and right margins in 1/144 inch.
    EXPECT_EQ(sink->bytes, hex("23 00 10 00 03 00 48 00 24 00 90 00 6c 00") +
                               bytesOf({4, 1, 255, 6, 5, 0}));
}

TEST_F(DownLevelLayout, AProgramReadByTheOlderReaderIsWrittenBackAsItWas)
{
    // Field 0 above the box; two inside rows of two columns, a drawn rule below the first;
    // below the box an empty left place and field 7 on the right.
    const Program program = {1, 0, 6, 4, 1, 1, 3, 0, 1, 2, 6, 1, 3, 1, 5, 6, 5,
                             1, 255, 1, 7, 6, 0};
    QByteArray defs = record(0x10, u16(8));
    for (int i = 0; i < 8; ++i)
        defs += marker(0x4008) + record(0x11, u16(i)) + record(0x12, u16(2)) + marker(0x6008);
    const QByteArray layoutRecord =
        record(0x23, u16(0) + u16(14) + u16(29) + u16(43) + u16(58) + bytesOf(program));
    const QByteArray file = stream(documentRecords(
        marker(0x4005) + defs + marker(0x6005) + marker(0x400A) + layoutRecord +
        marker(0x600A) + marker(probe_group::downLevelLayouts) + record(0x0001, u16(0)) +
        marker(std::uint16_t(probe_group::downLevelLayouts | 0x2000))));
    readBack().clear();
    ASSERT_EQ(readInto(host, *project, file), prOk);
    ASSERT_EQ(readBack().size(), 1u);
    EXPECT_EQ(readBack().front(), program);
}

TEST_F(DownLevelLayout, FieldsPastTheThirtiethAreLeftOut)
{
    const std::vector<CFieldDef *> made = fields(32);
    ASSERT_EQ(made.size(), 32u);
    XPtr<CBoxLayout> layout = newLayout(2, 1);
    ASSERT_TRUE(layout);
    ASSERT_TRUE(put(*layout, -2, 0, made[30]));  // a line of such fields alone: no line
    ASSERT_TRUE(put(*layout, -1, 0, made[31]));
    ASSERT_TRUE(put(*layout, -1, 1, made[29]));  // the other place still counts
    ASSERT_TRUE(put(*layout, 0, 0, made[30]));   // an inside row of such fields: empty
    ASSERT_TRUE(put(*layout, 1, 0, made[4]));
    EXPECT_EQ(programOf(*layout), (Program{4, 1, 4, 6, 5, 1, 255, 1, 29, 6, 0}));
}

TEST_F(DownLevelLayout, RowsOfDifferentLengthsLoseTheirTrailingEmptyColumns)
{
    const std::vector<CFieldDef *> made = fields(6);
    ASSERT_EQ(made.size(), 6u);
    XPtr<CBoxLayout> layout = newLayout(2, 3);
    ASSERT_TRUE(layout);
    ASSERT_TRUE(put(*layout, 0, 0, made[1]));
    ASSERT_TRUE(put(*layout, 0, 0, made[2]));
    ASSERT_TRUE(put(*layout, 0, 2, made[3]));
    ASSERT_TRUE(put(*layout, 1, 0, made[5]));
    EXPECT_EQ(programOf(*layout),
              (Program{4, 1, 1, 1, 2, 1, 255, 1, 3, 6, 1, 5, 6, 5, 0}));

    // Rows of one length keep their empty places.
    XPtr<CBoxLayout> even = newLayout(2, 3);
    ASSERT_TRUE(even);
    ASSERT_TRUE(put(*even, 0, 0, made[1]));
    ASSERT_TRUE(put(*even, 0, 2, made[3]));
    ASSERT_TRUE(put(*even, 1, 0, made[5]));
    EXPECT_EQ(programOf(*even),
              (Program{4, 1, 1, 1, 255, 1, 3, 6, 1, 5, 1, 255, 1, 255, 6, 5, 0}));
}

} // namespace kvx::test::DownLevelLayoutTest
