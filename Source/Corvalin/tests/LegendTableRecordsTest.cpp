// The stored form of drawing legends, their items, drawing tables and their cells: what a chart
// of a generated organisation holds after a user built a legend of three entries (one standing
// for a rule) and a table of two rows and three columns (a text cell, a field cell and a filled
// one) is pinned by digests at every file version; each object reads back what it writes,
// names the objects its records name in the order it always named them, takes a copy's
// mapper's answers, and answers a damaged record from outside with its class, tag, place and
// reason while none of its records is stored.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Drawings/DrawingLegendItem.h"
#include "Corvalin/Drawings/DrawingTable.h"
#include "Corvalin/Drawings/DrawingTableItem.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingTableStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/fuzz/StoredRecordReader.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"
#include "FormatRecords.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XRecache.h"
#include "StoredClassDigests.h"
#include "StoredRecordsSupport.h"
#include "StoredTree.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test::LegendTableRecordsTest {

using stored_records::NamedObjects;
using stored_records::namedBy;
using stored_records::tagsOf;

namespace {

using stored_records::asRead;
using stored_records::bytesOf;
using stored_records::DamagedRecords;
using stored_records::ExpectRefused;

/// Every file version some class writes differently from its neighbours, oldest first.

constexpr int pinnedClasses[] = {CDrawingLegend::classId, CDrawingLegendItem::classId,
                                 CDrawingTable::classId, CDrawingTableItem::classId};

using Golden = stored_records::GoldenDigest;

// Taken from the writers before their records were described by tables.
const Golden goldenDigests[] = {
#include "LegendTableGolden.inc"
};

/// The digests of the objects of the pinned classes in the project, by class.
std::map<int, std::string> digestsAt(CProject &project, std::int32_t version)
{
    return StoredClassDigests(WriteStoredTree(project, version), [](int classId) {
        return std::find(std::begin(pinnedClasses), std::end(pinnedClasses), classId) !=
               std::end(pinnedClasses);
    });
}

XObj *asObj(CDataUnknown *object)
{
    return object ? static_cast<XObj *>(static_cast<XDataUnknown *>(object)) : nullptr;
}

/// A mapper as a copy hands one: the objects it knows stand for others.
class MapperOf final : public XRecache
{
public:
    void Map(CDataUnknown *from, CDataUnknown *to) { m_map[from] = to; }
    XDataUnknown *Recache(XDataUnknown *cached) override
    {
        const auto found = m_map.find(cached ? cached->AsDataUnknown() : nullptr);
        return found == m_map.end() ? cached : found->second;
    }

private:
    std::map<CDataUnknown *, CDataUnknown *> m_map;
};

/// A chart of a generated organisation with a legend and a table built as a user builds them.
class LegendTableRecords : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        Build(Project(), generator, legend, table);
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }

    /// The organisation, a criterion whose rule the first legend entry stands for, the legend
    /// (bound to a box) and the table.
    static void Build(CProject &project, std::unique_ptr<COrgGenerator> &org,
                      CDrawingLegend *&legendOut, CDrawingTable *&tableOut)
    {
        org = std::make_unique<COrgGenerator>(project, 12);
        ASSERT_EQ(org->Build(), COrgGenerator::EBuild::Built);
        XPtr<XChCriteria> criteria;
        ASSERT_EQ(project.NewCriteria(&criteria, 3), 3);
        auto *chart = dynamic_cast<CChart *>(org->Charts().at(0));
        ASSERT_TRUE(chart);
        XPtr<XObj> rules;
        ASSERT_TRUE(chart->FindChild(ciClamping, chart->GetId(), &rules) && rules);
        XPtr<XObj> rule;
        ASSERT_TRUE(rules->AsDataUnknown()->FindChild(ciClampingItem, 3, &rule) && rule);

        legendOut =
            newPart<CDrawingLegend>(project, *chart, org->Boxes().at(1), CDrawing::childLegend);
        ASSERT_TRUE(legendOut);
        buildLegend(project, *legendOut, rule.Get());
        tableOut = newPart<CDrawingTable>(project, *chart, nullptr, CDrawing::childTable);
        ASSERT_TRUE(tableOut);
        buildTable(project, *tableOut, org->Fields().Fields().at(COrgFields::salaryField));
    }

    template <class Part>
    static Part *newPart(CProject &project, CChart &chart, CPosition *box, std::int16_t part)
    {
        XPtr<CDrawing> drawing;
        if (chart.AddDrawing({&drawing, box, part}) == -1 || !drawing)
            return nullptr;
        {
            CDoingScope step(&project);
            const std::int16_t type = CDrawing::typeBox;
            drawing->SetFieldValue(CDrawing::tagType, &type, 0);
            const double rect[4] = {1.0, 1.5, 4.0, 3.25};
            drawing->SetFieldValue(CDrawing::tagRect, rect, 4);
        }
        return dynamic_cast<Part *>(drawing->Child());
    }

    /// Three entries: one standing for the rule (its name and shadow taken from it), one of
    /// a look of its own (a bold blue text on a filled box), and one left as it was made.
    static void buildLegend(CProject &project, CDrawingLegend &legend, XObj *rule)
    {
        const char16_t *names[] = {u"Managers", u"Staff", u"Others"};
        for (int at = 0; at < 3; ++at) {
            XPtr<XChDrawingLegendItem> added;
            ASSERT_TRUE(legend.AddItem(&added));
            auto *item = dynamic_cast<CDrawingLegendItem *>(added.Get());
            ASSERT_TRUE(item);
            CDoingScope step(&project);
            XVariant name;
            name.SetText(names[at]);
            item->SetValue(name);
            if (at == 0) {
                XPropAuto<CDrawingLegendItemStyleProp> style(CDrawingLegendItemStyle::AllMembers);
                style.m_flags = CDrawingLegendItem::ruleName | CDrawingLegendItem::ruleShadow;
                style.m_reference = XPtr<XObj>(rule);
                item->SetProp(&style);
            } else if (at == 1) {
                // As the format sheet gives them: the looks as they are, some members changed.
                XPropAuto<CTextStyleProp> text(CTextStyle::AllMembers);
                ASSERT_TRUE(item->GetProp(&text, false));
                text.SetMembers(CTextStyle::AllMembers);
                text.m_font.lfHeight = -24;
                text.m_font.lfItalic = 1;
                const char16_t face[] = u"Serif";
                std::copy(std::begin(face), std::end(face), text.m_font.lfFaceName);
                text.m_color = 0x0000C0;
                item->SetProp(&text);
                XPropAuto<CBoxStyleProp> box(CBoxStyle::AllMembers);
                ASSERT_TRUE(item->GetProp(&box, false));
                box.SetMembers(CBoxStyle::AllMembers);
                box.m_background.m_type = bkSimple;
                box.m_background.m_color = 0xC0E0FF;
                item->SetProp(&box);
            }
        }
        ASSERT_EQ(legend.Items().size(), 3u);
    }

    /// Two rows and three columns of sizes of their own, the grid flag set; the first cell a
    /// text naming a constant, the second the salary, the last one filled.
    static void buildTable(CProject &project, CDrawingTable &table, CFieldDef *salary)
    {
        {
            XPropAuto<CDrawingTableStyleProp> style(CDrawingTableStyle::AllMembers);
            style.m_columnCount = 3;
            const double widths[3] = {1.25, 0.8, 0.6};
            style.m_firstValue.SetNumbers(3, widths);
            style.m_rowCount = 2;
            const double heights[2] = {0.25, 0.4};
            style.m_secondValue.SetNumbers(2, heights);
            style.m_tableFlag = 1;
            CDoingScope step(&project);
            table.SetProp(&style);
        }
        ASSERT_EQ(table.Cells().size(), 6u);
        const auto cellStyle = [&](int row, int column, auto fill) {
            CDrawingTableItem *cell = table.CellAt(row, column);
            ASSERT_TRUE(cell);
            XPropAuto<CDrawingTableItemStyleProp> style(0);
            fill(style);
            CDoingScope step(&project);
            cell->SetProp(&style);
        };
        cellStyle(0, 0, [](CDrawingTableItemStyleProp &style) {
            style.SetMembers(CDrawingTableItemStyle::mItemContent);
            style.m_itemContent.SetText(u"Budget <Rate>");
        });
        cellStyle(0, 1, [&](CDrawingTableItemStyleProp &style) {
            style.SetMembers(CDrawingTableItemStyle::mItemValue |
                             CDrawingTableItemStyle::mItemReference);
            style.m_itemValue = 1;
            style.m_itemReference =
                XPtr<XObj>(static_cast<XObj *>(static_cast<XDataUnknown *>(salary)));
        });
        cellStyle(1, 2, [](CDrawingTableItemStyleProp &style) {
            style.SetMembers(CDrawingTableItemStyle::mItemBackground);
            style.m_itemBackground.m_type = bkSimple;
            style.m_itemBackground.m_color = 0xF0F0A0;
        });
    }

    std::unique_ptr<COrgGenerator> generator;
    CDrawingLegend *legend = nullptr;
    CDrawingTable *table = nullptr;
};

} // namespace

TEST_F(LegendTableRecords, EveryClassWritesTheSameRecordsAtEveryVersion)
{
    ASSERT_EQ(legend->Items()[0]->RuleFlags(),
              std::uint32_t(CDrawingLegendItem::ruleName | CDrawingLegendItem::ruleShadow));
    ASSERT_TRUE(legend->Items()[0]->Rule());
    for (auto format : {CDrawingLegendItem::fmFont, CDrawingLegendItem::fmTextFormat,
                        CDrawingLegendItem::fmBackground})
        ASSERT_NE(legend->Items()[1]->Format(format), legend->Items()[2]->Format(format))
            << "the second entry has a look of its own";
    ASSERT_TRUE(table->CellAt(0, 1)->FieldDef());
    stored_records::ExpectPinnedDigests(goldenDigests, stored_records::everyFileVersion, [&](std::int32_t version) {
        auto digests = digestsAt(Project(), version);
        EXPECT_EQ(digests.size(), std::size(pinnedClasses)) << "every class is written";
        return digests;
    });
}

TEST_F(LegendTableRecords, TheSameBuildWritesTheSameDigestsInAnotherProject)
{
    // Guards the pinned digests against anything a build takes from the clock or the machine.
    const auto first = digestsAt(Project(), currentFileVersion);
    generator.reset();
    TakeApart();
    XPtr<CProject> other = AttachedProject();
    std::unique_ptr<COrgGenerator> otherOrg;
    CDrawingLegend *otherLegend = nullptr;
    CDrawingTable *otherTable = nullptr;
    Build(*other, otherOrg, otherLegend, otherTable);
    EXPECT_EQ(digestsAt(*other, currentFileVersion), first);
    otherOrg.reset();
    other->ClearHistory(true, true);
    other->Detach();
}

TEST_F(LegendTableRecords, EachObjectReadsBackWhatItWritesAtEveryVersion)
{
    std::vector<CDataUnknown *> objects = {table};
    for (const auto &item : legend->Items())
        objects.push_back(item.Get());
    for (const auto &cell : table->Cells())
        objects.push_back(cell.Get());
    for (CDataUnknown *object : objects) {
        SCOPED_TRACE(object->GetClassId());
        const auto written = fuzz_support::WrittenRecords(*object);
        for (int version : {fileVersion5, fileVersion71, currentFileVersion}) {
            SCOPED_TRACE(version);
            const auto atVersion = fuzz_support::WrittenRecords(*object, version);
            EXPECT_EQ(tagsOf(atVersion), tagsOf(written)) << "no record depends on the version";
            EXPECT_EQ(fuzz_support::ApplyRecords(Project(), *object, asRead(atVersion)),
                      std::nullopt)
                << "what a class writes is never damaged";
            EXPECT_TRUE(fuzz_support::WrittenRecords(*object) == written);
        }
    }
    EXPECT_EQ(table->Cells().size(), 6u);
    // A legend's count makes its items: it is read into a new legend.
    auto *chart = dynamic_cast<CChart *>(generator->Charts().at(0));
    ASSERT_TRUE(chart);
    CDrawingLegend *fresh =
        newPart<CDrawingLegend>(Project(), *chart, nullptr, CDrawing::childLegend);
    ASSERT_TRUE(fresh);
    ASSERT_TRUE(fresh->Items().empty());
    const auto written = fuzz_support::WrittenRecords(*legend);
    EXPECT_EQ(fuzz_support::ApplyRecords(Project(), *fresh, asRead(written)), std::nullopt);
    EXPECT_EQ(fresh->Items().size(), 3u);
    EXPECT_TRUE(fuzz_support::WrittenRecords(*fresh) == written);
}

TEST_F(LegendTableRecords, ObjectsNameWhatTheirRecordsNameInTheirOrder)
{
    CDrawingLegendItem *styled = legend->Items()[1].Get();
    std::vector<XObj *> formats;
    for (int slot = 0; slot < CDrawingLegendItem::fmCount; ++slot) {
        auto *format = styled->Format(static_cast<CDrawingLegendItem::EFormat>(slot));
        ASSERT_TRUE(format) << slot;
        formats.push_back(asObj(format));
    }
    EXPECT_EQ(namedBy(*styled), formats) << "the six looks, font first; never the rule";
    EXPECT_TRUE(namedBy(*legend).empty());
    ASSERT_TRUE(table->LineFormat());
    EXPECT_EQ(namedBy(*table), std::vector<XObj *>{asObj(table->LineFormat())});
    CDrawingTableItem *field = table->CellAt(0, 1);
    std::vector<XObj *> cellNames;
    for (int slot = 0; slot < CDrawingTableItem::fmCount; ++slot)
        cellNames.push_back(asObj(field->Format(static_cast<CDrawingTableItem::EFormat>(slot))));
    cellNames.push_back(asObj(field->FieldDef()));
    EXPECT_EQ(namedBy(*field), cellNames) << "the four looks, then the field";
}

TEST_F(LegendTableRecords, ACopysMapperRepointsEveryReference)
{
    // A mapper as a copy into another project hands it: each object named stands for the
    // target's own (here, another object of the same class).
    CDrawingLegendItem *plain = legend->Items()[2].Get();
    CDrawingLegendItem *styled = legend->Items()[1].Get();
    MapperOf mapper;
    for (int slot = 0; slot < CDrawingLegendItem::fmCount; ++slot) {
        const auto which = static_cast<CDrawingLegendItem::EFormat>(slot);
        if (plain->Format(which) != styled->Format(which))
            mapper.Map(plain->Format(which), styled->Format(which));
    }
    plain->RemapRefs(mapper);
    for (auto which : {CDrawingLegendItem::fmFont, CDrawingLegendItem::fmTextFormat,
                       CDrawingLegendItem::fmBackground})
        EXPECT_EQ(plain->Format(which), styled->Format(which))
            << which << ": no look is left to the object the copy replaced";
    EXPECT_TRUE(legend->Items()[0]->Rule()) << "the rule is the chart's, not remapped";

    CDrawingTableItem *text = table->CellAt(0, 0);
    CDrawingTableItem *field = table->CellAt(0, 1);
    CDrawingTableItem *filled = table->CellAt(1, 2);
    ASSERT_NE(text->Format(CDrawingTableItem::fmBackground),
              filled->Format(CDrawingTableItem::fmBackground));
    CFieldDef *surname = generator->Fields().Fields().at(COrgFields::surnameField);
    MapperOf cellMapper;
    cellMapper.Map(text->Format(CDrawingTableItem::fmBackground),
                   filled->Format(CDrawingTableItem::fmBackground));
    cellMapper.Map(field->FieldDef(), surname);
    text->RemapRefs(cellMapper);
    field->RemapRefs(cellMapper);
    EXPECT_EQ(text->Format(CDrawingTableItem::fmBackground),
              filled->Format(CDrawingTableItem::fmBackground));
    EXPECT_EQ(field->FieldDef(), static_cast<CDataUnknown *>(surname));

    CDataUnknown *line = table->LineFormat();
    ASSERT_TRUE(line);
    MapperOf dropping; // an object the copy could not bring is dropped
    dropping.Map(line, nullptr);
    table->RemapRefs(dropping);
    EXPECT_EQ(table->LineFormat(), nullptr);
}

TEST_F(LegendTableRecords, ADamagedRecordIsAnsweredAndNothingOfTheObjectIsStored)
{
    CDrawingLegendItem *item = legend->Items()[0].Get();
    CDrawingTableItem *cell = table->CellAt(0, 0);
    const std::vector<DamagedRecords> cases = {
        {legend,
         {{CDrawingLegend::tagItemCount, 0, {}}},
         CDrawingLegend::tagItemCount,
         0,
         ERecordFault::NoData,
         "an item count without its value"},
        {legend,
         {{CDrawingLegend::tagItemCount, 0, bytesOf(std::int32_t(CDrawingLegend::maxItems + 1))}},
         CDrawingLegend::tagItemCount,
         0,
         ERecordFault::OutOfRange,
         "more items than a legend holds"},
        {legend,
         {{CDrawingLegend::tagItemCount, 0, bytesOf(std::int32_t(-1))}},
         CDrawingLegend::tagItemCount,
         0,
         ERecordFault::OutOfRange,
         "a negative item count"},
        {item,
         {{CDrawingLegendItem::tagRuleFlags, 0, bytesOf(std::uint32_t(0))},
          {CDrawingLegendItem::tagBoxShadow, 0, {}}},
         CDrawingLegendItem::tagBoxShadow,
         1,
         ERecordFault::NoData,
         "a look reference without its id"},
        {item,
         {{CDrawingLegendItem::tagRule, 0, {}}},
         CDrawingLegendItem::tagRule,
         0,
         ERecordFault::NoData,
         "a rule without its id"},
        {table,
         {{CDrawingTable::tagRows, 0, {}}},
         CDrawingTable::tagRows,
         0,
         ERecordFault::NoData,
         "a row count without its value"},
        {table,
         {{CDrawingTable::tagColumns, 0, bytesOf(std::int16_t(-2))}},
         CDrawingTable::tagColumns,
         0,
         ERecordFault::OutOfRange,
         "a negative column count"},
        {table,
         {{CDrawingTable::tagColumns, 0, bytesOf(std::int16_t(32767))},
          {CDrawingTable::tagRows, 0, bytesOf(std::int16_t(-1))}},
         CDrawingTable::tagRows,
         1,
         ERecordFault::OutOfRange,
         "a negative row count after the most columns"},
        {table,
         {{CDrawingTable::tagFlags, 0, bytesOf(std::uint8_t(1))},
          {CDrawingTable::tagWidths, -1, bytesOf(1.0)}},
         CDrawingTable::tagWidths,
         1,
         ERecordFault::BadCount,
         "widths of a negative count"},
        {cell,
         {{CDrawingTableItem::tagText, -4, QByteArray(8, 'a')}},
         CDrawingTableItem::tagText,
         0,
         ERecordFault::BadCount,
         "a text of negative length"},
        {cell,
         {{CDrawingTableItem::tagType, 0, bytesOf(std::int32_t(0))},
          {CDrawingTableItem::tagFieldDef, 0, {}}},
         CDrawingTableItem::tagFieldDef,
         1,
         ERecordFault::NoData,
         "a field reference without its id"},
    };
    ExpectRefused(Project(), cases);
    EXPECT_EQ(legend->Items().size(), 3u);
    EXPECT_EQ(table->Cells().size(), 6u);
}

} // namespace kvx::test::LegendTableRecordsTest
