// The stored form of version 6 box layouts, their cells and items: a layout with rows above
// and below, a merged block, column widths, an alignment and record columns of its own, a field
// item with a caption and a prefix, a label with a text and a border, a picture item, an item
// naming a profile and a criteria, and a sub-box with a grid of its own, as the layout
// operations leave them, is pinned by digests at every file version; each object reads back
// what it writes and answers a damaged record from outside with its class, tag, place and
// reason while none of its records is stored.

#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6Records.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/fuzz/StoredRecordReader.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"
#include "FieldTestSupport.h"
#include "FormatRecords.h"
#include "L6RecordTree.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XChCriteria.h"
#include "StoredRecordsSupport.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kvx::test::L6LayoutRecordsTest {

namespace {

using stored_records::asRead;
using stored_records::bytesOf;
using stored_records::DamagedRecords;
using stored_records::ExpectRefused;


using Golden = stored_records::GoldenDigest;

// Taken from the writers before their records were described by tables.
const Golden goldenDigests[] = {
#include "L6LayoutGolden.inc"
};

void collectByClass(const L6RecordNode &node, std::map<int, std::vector<FormatRecord>> &out)
{
    std::vector<FormatRecord> &records = out[node.classId];
    records.push_back(ValueRecord(-2, node.id));
    for (const fuzz_support::StoredRecord &record : node.records)
        records.push_back(
            {record.tag, std::vector<char>(record.data.begin(), record.data.end()), record.count});
    for (const L6RecordNode &child : node.children)
        collectByClass(child, out);
}

std::map<int, std::string> digestsAt(CL6Root &root, std::int32_t version)
{
    L6RecordNode tree = WriteL6Tree(root, version);
    tree.id = 1; // the project numbers layouts itself
    std::map<int, std::vector<FormatRecord>> byClass;
    collectByClass(tree, byClass);
    std::map<int, std::string> digests;
    for (const auto &[classId, records] : byClass)
        digests[classId] = RecordsDigest(records);
    return digests;
}

class L6LayoutRecords : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = AttachedProject();
        name = NewField(u"Name");
        title = NewField(u"Title");
        ASSERT_TRUE(name && title);
        ASSERT_NE(project->NewProfile(&profile), -1);
        ASSERT_EQ(project->NewCriteria(&criteria, 1), 1);
        XPtr<CDataUnknown> made;
        ASSERT_TRUE(CDataHolder::CreateByClass(project.Get(), ciBoxLayout6,
                                               std::max(project->NextId(ciBoxLayout6), 1), &made));
        root = XPtr<CL6Root>(CL6Root::Of(made.Get()));
        ASSERT_TRUE(root);
        Build();
    }
    void TearDown() override
    {
        root.Release();
        profile.Release();
        criteria.Release();
        project->ClearHistory(true, true);
        project->Detach();
    }

    CFieldDef *NewField(const char16_t *text)
    {
        CFieldDef *field = field_test_support::NewFieldDef(*project, 0x101);
        if (field) {
            CDoingScope step(project.Get());
            field->SetFieldValue(CDataTNamed::nameTag, text, 0);
        }
        return field;
    }
    static void Shape(CL6Root &layout, int above, int below, int rows, int columns)
    {
        XPropAuto<CL6BoxLayoutStyleProp> style(0xF0);
        style.m_firstExtraRows = above;
        style.m_secondExtraRows = below;
        style.m_rowCount = rows;
        style.m_columnCount = columns;
        layout.SetProp(&style);
    }
    CL6Item *Place(CL6Root &layout, int row, int column, int key)
    {
        XPtr<kvxl6::ILSItem> item;
        root->GetItemByKey(key, &item);
        XPtr<kvxl6::ILSItem> placed;
        CL6Cell *cell = layout.CellAt(row, column);
        if (!item || !cell ||
            !cell->InsertItem(static_cast<int>(cell->Items().size()), item.Get(), &placed))
            return nullptr;
        return CL6Item::Of(placed.Get());
    }
    void Build()
    {
        Shape(*root, 1, 1, 2, 3);
        XPropAuto<CL6BoxLayoutStyleProp> style(CL6BoxLayoutStyle::mLeftMargin |
                                               CL6BoxLayoutStyle::mTopMargin |
                                               CL6BoxLayoutStyle::mRightMargin |
                                               CL6BoxLayoutStyle::mBottomMargin |
                                               CL6BoxLayoutStyle::mVerticalAlign |
                                               CL6BoxLayoutStyle::mRecordColumns);
        style.m_margins = {0.1, 0.2, 0.3, 0.4};
        style.m_verticalAlign = 8;
        style.m_recordColumns = 2;
        root->SetProp(&style);
        XPropAuto<CL6CellStyleProp> spans(CL6CellStyle::mRowSpan | CL6CellStyle::mColumnSpan);
        spans.m_columnSpan = 2;
        spans.m_rowSpan = 2;
        root->CellAt(0, 0)->SetProp(&spans);

        fieldItem = Place(*root, 0, 2, static_cast<int>(name->GetId()));
        ASSERT_TRUE(fieldItem);
        XPropAuto<CL6ItemStyleProp> caption(CL6ItemStyle::mOption1);
        caption.SetOption1(true);
        fieldItem->SetProp(&caption);
        fieldItem->SetPrefixText(QStringLiteral("Full name"));

        label = Place(*root, 0, 0, CL6Root::labelKey);
        ASSERT_TRUE(label);
        label->SetLabelText(QStringLiteral("Staff"));
        XPropAuto<CBoxStyleProp> border(0x3C);
        border.m_borderStyle = 3;
        border.m_borderColor = 0xFF;
        ASSERT_TRUE(label->SetBorder(2, border));

        CL6Item *picture = Place(*root, 1, 2, CL6Root::pictureKey);
        ASSERT_TRUE(picture);

        linked = Place(*root, 0, -2, CL6Root::labelKey);
        ASSERT_TRUE(linked);
        XPropAuto<CL6ItemStyleProp> links(CL6ItemStyle::mHotSpot | CL6ItemStyle::mCriteria |
                                          CL6ItemStyle::mOption4);
        links.m_hotSpot = XPtr<XObj>(static_cast<XObj *>(profile.Get()));
        links.m_criteria = XPtr<XObj>(static_cast<XObj *>(criteria.Get()));
        links.SetOption4(true);
        linked->SetProp(&links);

        XPtr<kvxl6::ILSItem> subBoxItem;
        root->GetItemByKey(CL6Root::subBoxKey, &subBoxItem);
        XPtr<kvxl6::ILSItem> placed;
        ASSERT_TRUE(root->CellAt(0, -4)->InsertItem(0, subBoxItem.Get(), &placed));
        subBox = CL6Root::Of(placed ? placed->AsDataUnknown() : nullptr);
        ASSERT_TRUE(subBox);
        Shape(*subBox, 0, 0, 1, 2);
        ASSERT_TRUE(Place(*subBox, 0, 1, static_cast<int>(title->GetId())));
    }

    XPtr<CProject> project;
    CFieldDef *name = nullptr;
    CFieldDef *title = nullptr;
    XPtr<XChProfile> profile;
    XPtr<XChCriteria> criteria;
    XPtr<CL6Root> root;
    CL6Root *subBox = nullptr;
    CL6Item *fieldItem = nullptr;
    CL6Item *label = nullptr;
    CL6Item *linked = nullptr;
};

} // namespace

TEST_F(L6LayoutRecords, EveryClassWritesTheSameRecordsAtEveryVersion)
{
    stored_records::ExpectPinnedDigests(goldenDigests, stored_records::everyFileVersion, [&](std::int32_t version) {
        auto digests = digestsAt(*root, version);
        EXPECT_EQ(digests.size(), 3u) << "every class is written";
        return digests;
    });
}

TEST_F(L6LayoutRecords, EachItemReadsBackWhatItWrites)
{
    std::vector<CDataUnknown *> objects;
    stored_records::ObjectTree(*root, objects);
    int items = 0;
    for (CDataUnknown *object : objects) {
        if (!CL6Item::Of(object))
            continue; // a grid's and a cell's counts make children: read by the layout tests
        ++items;
        const auto written = fuzz_support::WrittenRecords(*object);
        EXPECT_EQ(fuzz_support::ApplyRecords(*project, *object, asRead(written)), std::nullopt)
            << "what an item writes is never damaged";
        EXPECT_TRUE(fuzz_support::WrittenRecords(*object) == written);
    }
    EXPECT_GE(items, 5);
}

TEST_F(L6LayoutRecords, TheObjectsAnItemNamesFollowTheVersionsThatCarryThem)
{
    const std::vector<XObj *> now = stored_records::namedBy(*linked);
    const auto names = [](const std::vector<XObj *> &list, XObj *object) {
        return std::find(list.begin(), list.end(), object) != list.end();
    };
    EXPECT_TRUE(names(now, static_cast<XObj *>(profile.Get())));
    EXPECT_TRUE(names(now, static_cast<XObj *>(criteria.Get())));
    const std::vector<XObj *> older = stored_records::namedBy(*linked, fileVersion6);
    EXPECT_LT(older.size(), now.size()) << "the picture's fill, frame and shadow came later";
    const std::vector<XObj *> ofField = stored_records::namedBy(*fieldItem);
    EXPECT_TRUE(names(ofField, static_cast<XObj *>(static_cast<XObject *>(name))));
}

TEST_F(L6LayoutRecords, ADamagedRecordIsAnsweredAndNothingOfTheObjectIsStored)
{
    CL6Cell *cell = root->CellAt(0, 2);
    ASSERT_TRUE(cell);
    const std::vector<DamagedRecords> cases = {
        {label,
         {{l6records::tagText, -3, QByteArray(6, 'x')}},
         l6records::tagText,
         0,
         ERecordFault::BadCount,
         "a text of negative length"},
        {label,
         {{l6records::tagFlags, 0, bytesOf(std::int32_t(0x9000))},
          {l6records::itemSlots[l6records::slotFill].tag, 0, {}}},
         l6records::itemSlots[l6records::slotFill].tag,
         1,
         ERecordFault::NoData,
         "a format reference without its id"},
        {fieldItem,
         {{l6records::tagProfile, 0, {}}},
         l6records::tagProfile,
         0,
         ERecordFault::NoData,
         "a profile without its id"},
        {label,
         {{l6records::tagFieldDefId, 0, {}}},
         l6records::tagFieldDefId,
         0,
         ERecordFault::NoData,
         "a field definition without its id"},
        {cell,
         {{l6records::tagColumnSpan, 0, bytesOf(std::int32_t(1))},
          {l6records::tagRowSpan, 0, {}}},
         l6records::tagRowSpan,
         1,
         ERecordFault::NoData,
         "a span without its value"},
        {cell,
         {{l6records::tagItemKeys, -1, bytesOf(std::int32_t(-1))}},
         l6records::tagItemKeys,
         0,
         ERecordFault::BadCount,
         "item keys of negative count"},
        {root.Get(),
         {{l6records::tagMargins, 2, QByteArray(16, '\0')}},
         l6records::tagMargins,
         0,
         ERecordFault::ShortRecord,
         "two margins of four"},
        {root.Get(),
         {{l6records::tagWidthMode, 0, {}}},
         l6records::tagWidthMode,
         0,
         ERecordFault::NoData,
         "a width mode without its value"},
    };
    ExpectRefused(*project, cases);
    EXPECT_EQ(root->RowCount(), 2);
    QString text;
    label->GetCaption(text);
    EXPECT_EQ(text, QStringLiteral("Staff"));
}

// Items that refer to the project's default records hold them once for all (a layout read from
// its records takes none of its own for them), and an item whose look changes gets records of
// its own while the others keep theirs.
TEST_F(L6LayoutRecords, ItemsShareTheRecordsTheyReferToUntilOneOfThemChanges)
{
    const L6RecordNode written = WriteL6Tree(*root);
    const auto readCopy = [&] {
        XPtr<CDataUnknown> made;
        EXPECT_TRUE(CDataHolder::CreateByClass(project.Get(), ciBoxLayout6,
                                               std::max(project->NextId(ciBoxLayout6), 1), &made));
        XPtr<CL6Root> copy(CL6Root::Of(made.Get()));
        if (copy) {
            ReadL6Tree(*project, *copy, written);
            copy->SetPalette(false);
        }
        return copy;
    };
    XPtr<CL6Root> first = readCopy();
    XPtr<CL6Root> second = readCopy();
    ASSERT_TRUE(first && second);
    const auto itemAt = [](CL6Root &layout, int row, int column) -> CL6Item * {
        CL6Cell *cell = layout.CellAt(row, column);
        return cell && !cell->Items().empty() ? CL6Item::Of(cell->Items().front().Get())
                                              : nullptr;
    };
    CL6Item *picture = itemAt(*first, 1, 2);
    CL6Item *otherPicture = itemAt(*second, 1, 2);
    CL6Item *readLabel = itemAt(*first, 0, 0);
    ASSERT_TRUE(picture && otherPicture && readLabel);
    EXPECT_TRUE(picture->SharesRecordsWith(*otherPicture)) << "both refer to the defaults";
    EXPECT_FALSE(picture->SharesRecordsWith(*readLabel)) << "the label has a border of its own";
    EXPECT_TRUE(WriteL6Tree(*first) == written) << "the shared records write what was read";

    XPropAuto<CBoxStyleProp> before(0x3C);
    ASSERT_TRUE(otherPicture->GetBorder(3, before));
    first->SetPalette(true); // edited as an editor edits it
    XPropAuto<CBoxStyleProp> border(0x3C);
    border.m_borderStyle = 2;
    border.m_borderColor = 0xFF00;
    ASSERT_TRUE(picture->SetBorder(3, border));
    EXPECT_FALSE(picture->SharesRecordsWith(*otherPicture));
    XPropAuto<CBoxStyleProp> changed(0x3C);
    XPropAuto<CBoxStyleProp> kept(0x3C);
    ASSERT_TRUE(picture->GetBorder(3, changed));
    ASSERT_TRUE(otherPicture->GetBorder(3, kept));
    EXPECT_EQ(changed.m_borderColor, 0xFF00u);
    EXPECT_EQ(kept.m_borderColor, before.m_borderColor) << "the other item keeps its look";
    EXPECT_NE(picture->Record(l6records::slotBorderRight), otherPicture->Record(l6records::slotBorderRight));
    EXPECT_EQ(otherPicture->Record(l6records::slotBorderRight),
              first->ItemDefaults()[l6records::slotBorderRight].Get());
    first.Release();
    second.Release();
}

} // namespace kvx::test::L6LayoutRecordsTest
