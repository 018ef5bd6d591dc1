// The stored form of version 5 box layouts, their cells, rows, items and grid lines: a layout
// of two rows and two columns with margins and settings, a field, labels in a proportional row
// (one of a weight of its own), a separator, a footer label and a grid line switched off, as
// the layout operations leave them, is pinned by digests at every file version; each object
// reads back what it writes and answers a damaged record from outside with its class, tag,
// place and reason while none of its records is stored.

#include "Corvalin/BoxLayouts/L5Cell.h"
#include "Corvalin/BoxLayouts/L5Field.h"
#include "Corvalin/BoxLayouts/L5GridLine.h"
#include "Corvalin/BoxLayouts/L5ItemsRow.h"
#include "Corvalin/BoxLayouts/L5Label.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/BoxLayouts/L5Records.h"
#include "Corvalin/BoxLayouts/L5Separator.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/fuzz/StoredRecordReader.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"
#include "FieldTestSupport.h"
#include "FormatRecords.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XVariant.h"
#include "StoredRecordsSupport.h"
#include "StoredTree.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test::L5LayoutRecordsTest {

namespace {

using stored_records::asRead;
using stored_records::bytesOf;
using stored_records::DamagedRecords;
using stored_records::ExpectRefused;


using Golden = stored_records::GoldenDigest;

// Taken from the writers before their records were described by tables.
const Golden goldenDigests[] = {
#include "L5LayoutGolden.inc"
};

void collectByClass(const StoredTreeNode &node, std::map<int, std::vector<FormatRecord>> &out,
                    std::vector<const StoredTreeNode *> &nodes)
{
    nodes.push_back(&node);
    std::vector<FormatRecord> &records = out[node.classId];
    records.push_back(ValueRecord(-2, node.id));
    for (const StoredTreeRecord &record : node.records)
        records.push_back(
            {record.tag, std::vector<char>(record.data.begin(), record.data.end()), record.count});
    for (const StoredTreeNode &child : node.children)
        collectByClass(child, out, nodes);
}

std::map<int, std::string> digestsAt(CBoxLayout &layout, std::int32_t version)
{
    StoredTreeNode root = WriteStoredTree(layout, version);
    root.classId = layout.GetClassId();
    root.id = 1; // the project numbers layouts itself
    std::map<int, std::vector<FormatRecord>> byClass;
    std::vector<const StoredTreeNode *> nodes;
    collectByClass(root, byClass, nodes);
    std::map<int, std::string> digests;
    for (const auto &[classId, records] : byClass)
        digests[classId] = RecordsDigest(records);
    return digests;
}

class L5LayoutRecords : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = AttachedProject();
        name = field_test_support::NewFieldDef(*project, 0x101);
        ASSERT_TRUE(name);
        {
            CDoingScope step(project.Get());
            name->SetFieldValue(CDataTNamed::nameTag, u"Name", 0);
        }
        XPtr<CDataUnknown> made;
        ASSERT_TRUE(CDataHolder::CreateByClass(project.Get(), ciBoxLayout5,
                                               std::max(project->NextId(ciBoxLayout5), 1), &made));
        layout = XPtr<CBoxLayout>(CBoxLayout::Of(made.Get()));
        ASSERT_TRUE(layout);
        Build();
    }
    void TearDown() override
    {
        layout.Release();
        project->ClearHistory(true, true);
        project->Detach();
    }

    CItemLabel *putLabel(int row, int column, const char16_t *text)
    {
        CRowsCell *cell = layout->CellAt(row, column);
        XPtr<kvxls::ILSRow> placeholder;
        if (!cell || !cell->GetRow(0, &placeholder) || !placeholder)
            return nullptr;
        auto *items = dynamic_cast<kvxls::ILSItemsRow *>(placeholder.Get());
        if (!cell->IsEmpty())
            items = dynamic_cast<CItemsRow *>(cell->Rows().front().Get());
        XPtr<kvxls::ILSItem> item;
        if (!items || !items->InsertItem(99, 1, &item) || !item)
            return nullptr;
        XVariant value;
        value.SetText(text);
        auto *label = dynamic_cast<CItemLabel *>(item.Get());
        if (label)
            label->SetValue(value);
        return label;
    }
    CItemsRow *firstRow(int row, int column) const
    {
        CRowsCell *cell = layout->CellAt(row, column);
        return cell && !cell->Rows().empty() ? CItemsRow::Of(cell->Rows().front().Get()) : nullptr;
    }
    void Build()
    {
        XPropAuto<CLSBoxLayoutStyleProp> shape(CLSBoxLayoutStyle::mRows |
                                               CLSBoxLayoutStyle::mColumns);
        shape.m_rows = 2;
        shape.m_columns = 2;
        layout->SetProp(&shape);
        XPropAuto<CLSBoxLayoutStyleProp> style(
            CLSBoxLayoutStyle::AllMembers &
            ~(CLSBoxLayoutStyle::mRows | CLSBoxLayoutStyle::mColumns));
        style.m_margins = {0.1, 0.2, 0.3, 0.4};
        style.m_setting1 = 1;
        style.m_setting3 = 1;
        layout->SetProp(&style);
        layout->AddField(name);
        for (int r = 0; r < layout->RowCount() && !field; ++r) {
            for (int c = 0; c < layout->ColumnCount() && !field; ++c) {
                for (const auto &line : layout->CellAt(r, c)->Rows()) {
                    if (CItemsRow *items = CItemsRow::Of(line.Get()))
                        for (const auto &item : items->Items())
                            field = field ? field : CItemField::Of(item.Get());
                }
            }
        }
        ASSERT_TRUE(field);
        XPropAuto<CLSItemStyleProp> caption(CLSItemStyle::mOptionB);
        caption.m_options = lioOptionB;
        field->SetProp(&caption);
        ASSERT_TRUE(putLabel(0, 1, u"Left"));
        ASSERT_TRUE(putLabel(0, 1, u""));
        ASSERT_TRUE(putLabel(-1, 1, u"Foot"));
        XPtr<kvxls::ILSRow> separator;
        ASSERT_TRUE(layout->CellAt(0, 1)->InsertRow(1, 0, &separator));
        XPropAuto<CLSItemStyleProp> proportional(CLSItemStyle::mOptionA);
        proportional.m_options = lioOptionA;
        row = firstRow(0, 1);
        ASSERT_TRUE(row && row->Items().size() == 2u);
        label = CItemLabel::Of(row->Items()[0].Get());
        label->SetProp(&proportional);
        XPropAuto<CLSItemStyleProp> weight(CLSItemStyle::mSetting);
        weight.m_setting = 3;
        CItemLabel::Of(row->Items()[1].Get())->SetProp(&weight);
        XVariant off;
        off.SetBool(false);
        line = layout->VertLine(0);
        ASSERT_TRUE(line);
        line->SetValue(off);
    }

    XPtr<CProject> project;
    CFieldDef *name = nullptr;
    XPtr<CBoxLayout> layout;
    CItemField *field = nullptr;
    CItemsRow *row = nullptr;
    CItemLabel *label = nullptr;
    CGridLine *line = nullptr;
};

} // namespace

TEST_F(L5LayoutRecords, EveryClassWritesTheSameRecordsAtEveryVersion)
{
    stored_records::ExpectPinnedDigests(goldenDigests, stored_records::everyFileVersion, [&](std::int32_t version) {
        auto digests = digestsAt(*layout, version);
        EXPECT_GE(digests.size(), 7u) << "every class is written";
        return digests;
    });
}

TEST_F(L5LayoutRecords, EachElementReadsBackWhatItWrites)
{
    std::vector<CDataUnknown *> objects;
    stored_records::ObjectTree(*layout, objects);
    std::vector<int> classes;
    for (CDataUnknown *object : objects) {
        const int classId = object->GetClassId();
        if (classId == ciBoxLayout5 || classId == ciRowsCell)
            continue; // their counts make their children: read into new ones by the layout test
        classes.push_back(classId);
        SCOPED_TRACE(classId);
        const auto written = fuzz_support::WrittenRecords(*object);
        EXPECT_EQ(fuzz_support::ApplyRecords(*project, *object, asRead(written)), std::nullopt)
            << "what a class writes is never damaged";
        EXPECT_TRUE(fuzz_support::WrittenRecords(*object) == written);
    }
    for (int classId :
         {int(ciItemField), int(ciItemLabel), int(ciSeparator), int(ciItemsRow), int(ciGridLine)})
        EXPECT_NE(std::find(classes.begin(), classes.end(), classId), classes.end()) << classId;
}

TEST_F(L5LayoutRecords, APictureRecordIdNamingNoPictureLeavesTheItemsPictureAsItWas)
{
    const struct
    {
        CDataUnknown *item;
        int pictureRecordTag;
        int pictureNumberTag;
        const char *why;
    } items[] = {
        {field, l5records::tagFieldPictureRecord, l5records::tagFieldPictureNumber, "field"},
        {label, l5records::tagLabelPictureRecord, l5records::tagLabelPictureNumber, "label"},
    };
    const std::int32_t pictureNumber = 3;
    for (const auto &item : items) {
        const std::vector<fuzz_support::InputRecord> number = {
            {item.pictureNumberTag, 0, bytesOf(pictureNumber)}};
        ASSERT_EQ(fuzz_support::ApplyRecords(*project, *item.item, number), std::nullopt);
        const auto before = fuzz_support::WrittenRecords(*item.item);
        ASSERT_TRUE(
            std::any_of(before.begin(), before.end(),
                        [&](const auto &record) { return record.tag == item.pictureNumberTag; }))
            << item.why << " keeps its picture number";
        for (const std::int32_t id : {999, 12345, -1}) {
            const std::vector<fuzz_support::InputRecord> read = {
                {item.pictureRecordTag, 0, bytesOf(id)}};
            EXPECT_EQ(fuzz_support::ApplyRecords(*project, *item.item, read), std::nullopt)
                << item.why << " " << id;
            EXPECT_TRUE(fuzz_support::WrittenRecords(*item.item) == before)
                << item.why << " " << id;
        }
        // The project's picture record 0 is found: the item takes it instead of its number.
        const std::int32_t known = 0;
        const std::vector<fuzz_support::InputRecord> read = {
            {item.pictureRecordTag, 0, bytesOf(known)}};
        EXPECT_EQ(fuzz_support::ApplyRecords(*project, *item.item, read), std::nullopt);
        const auto after = fuzz_support::WrittenRecords(*item.item);
        const auto written = [&](int tag) {
            return std::count_if(after.begin(), after.end(),
                                 [&](const auto &record) { return record.tag == tag; });
        };
        EXPECT_EQ(written(item.pictureRecordTag), 1) << item.why;
        EXPECT_EQ(written(item.pictureNumberTag), 0) << item.why;
    }
}

TEST_F(L5LayoutRecords, ADamagedRecordIsAnsweredAndNothingOfTheObjectIsStored)
{
    std::vector<CDataUnknown *> objects;
    stored_records::ObjectTree(*layout, objects);
    const auto first = [&](int classId) -> CDataUnknown * {
        const auto found = std::find_if(objects.begin(), objects.end(), [&](CDataUnknown *o) {
            return o->GetClassId() == classId;
        });
        return found == objects.end() ? nullptr : *found;
    };
    CDataUnknown *separator = first(ciSeparator);
    ASSERT_TRUE(separator);
    const double oneEdge = 1.5;
    const std::vector<DamagedRecords> cases = {
        {layout.Get(),
         {{l5records::tagTopMargin, 0, bytesOf(0.25)}, {l5records::tagLeftMargin, 0, {}}},
         l5records::tagLeftMargin,
         1,
         ERecordFault::NoData,
         "a margin without its value"},
        {layout.Get(),
         {{l5records::tagRowCount, 0, {}}},
         l5records::tagRowCount,
         0,
         ERecordFault::NoData,
         "a row count without its value"},
        {separator,
         {{l5records::tagLineRecord, 0, {}}},
         l5records::tagLineRecord,
         0,
         ERecordFault::NoData,
         "a separator's line without its id"},
        {line,
         {{l5records::tagLineRecord, 0, bytesOf(std::int32_t(-1))}, {l5records::tagLineOn, 0, {}}},
         l5records::tagLineOn,
         1,
         ERecordFault::NoData,
         "a grid line's flag without its byte"},
        {row,
         {{l5records::tagRowProportional, 0, {}}},
         l5records::tagRowProportional,
         0,
         ERecordFault::NoData,
         "a row's flag without its byte"},
        {field,
         {{l5records::tagFieldSize, 1, bytesOf(oneEdge)}},
         l5records::tagFieldSize,
         0,
         ERecordFault::ShortRecord,
         "a field's size of one edge"},
        {field,
         {{l5records::tagFieldFlags, 0, bytesOf(std::int32_t(0))}, {l5records::tagFieldDef, 0, {}}},
         l5records::tagFieldDef,
         1,
         ERecordFault::NoData,
         "a field's definition without its id"},
        {label,
         {{l5records::tagLabelText, -3, QByteArray(6, 'x')}},
         l5records::tagLabelText,
         0,
         ERecordFault::BadCount,
         "a text of negative length"},
        {label,
         {{l5records::tagItemWeight, 0, {}}},
         l5records::tagItemWeight,
         0,
         ERecordFault::NoData,
         "a weight without its byte"},
    };
    ExpectRefused(*project, cases);
    EXPECT_EQ(layout->RowCount(), 2);
}

} // namespace kvx::test::L5LayoutRecordsTest
