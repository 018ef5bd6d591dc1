// Drawing tables through a real file: a table drawn on a generated organisation's chart, its
// grid set by the table style's command, its cells written (one by a cell's edit command, the
// rest in one step) and formatted by the format commands, saved as a chart file and as a viewer
// file and opened by the project's own open; every cell comes back in its place with its text,
// its type and its looks (font, text format, shadow, background), at every grid size.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingTable.h"
#include "Corvalin/Drawings/DrawingTableItem.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/DrawingTableStyles.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "ObjectStreamFixture.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test::DrawingTableFileTest {

XObj *asObj(CDataUnknown *object)
{
    return object ? static_cast<XObj *>(static_cast<XDataUnknown *>(object)) : nullptr;
}

/// A cell's looks as its interfaces answer them: its text style (font and text format), its
/// text shadow and its background.
struct Looks
{
    XPropAuto<CTextStyleProp> text{CTextStyle::AllMembers};
    XPropAuto<CTextShadowProp> shadow{CShadowStyle::AllMembers};
    XPropAuto<CDrawingTableItemStyleProp> background{CDrawingTableItemStyle::mItemBackground};

    bool operator==(const Looks &other) const
    {
        return text.EqualMembers(other.text) && shadow.EqualMembers(other.shadow) &&
               background.EqualMembers(other.background);
    }
};

/// What a table shows, cell by cell in row-major order. Cells that share their four format
/// objects share their looks: those are asked once for each set of formats.
struct TableSeen
{
    struct Cell
    {
        bool found = false;
        QString text;
        std::int32_t type = -1;
        const Looks *looks = nullptr;
    };

    explicit TableSeen(CDrawingTable &table)
    {
        cells.reserve(std::size_t(table.Rows()) * std::size_t(table.Columns()));
        for (int row = 0; row < table.Rows(); ++row)
            for (int column = 0; column < table.Columns(); ++column)
                cells.push_back(cellAt(table, row, column));
    }
    TableSeen(const TableSeen &) = delete;
    TableSeen &operator=(const TableSeen &) = delete;

    Cell cellAt(XChDrawingTable &table, int row, int column)
    {
        Cell seen;
        XPtr<XChDrawingTableItem> cell;
        if (!table.GetCell(row, column, &cell) || !cell)
            return seen;
        seen.found = true;
        XVariant text;
        cell->GetText(text, false);
        seen.text = text.GetText();
        CDrawingTableItemStyle type(CDrawingTableItemStyle::mItemValue);
        if (cell->GetStyle(type))
            seen.type = type.m_itemValue;
        auto *own = dynamic_cast<CDrawingTableItem *>(cell.Get());
        std::array<CDataUnknown *, CDrawingTableItem::fmCount> formats{};
        for (int which = 0; which < CDrawingTableItem::fmCount; ++which)
            formats[std::size_t(which)] =
                own ? own->Format(CDrawingTableItem::EFormat(which)) : nullptr;
        auto [entry, isNew] = looksByFormats.try_emplace(formats);
        if (isNew) {
            entry->second = std::make_unique<Looks>();
            cell->GetTextStyle(entry->second->text);
            cell->GetShadowStyle(entry->second->shadow);
            cell->GetStyle(entry->second->background);
        }
        seen.looks = entry->second.get();
        return seen;
    }

    std::vector<Cell> cells;
    std::map<std::array<CDataUnknown *, CDrawingTableItem::fmCount>, std::unique_ptr<Looks>>
        looksByFormats;
};

/// The table of the project's drawing `id` (a table takes its drawing's id).
CDrawingTable *tableOf(CProject &project, int id)
{
    struct Find final : XDataAction
    {
        explicit Find(int wanted)
            : id(wanted)
        {}
        void Apply(CDataUnknown *object) override
        {
            if (auto *each = ExactCast<CDrawingTable>(object); each && each->GetId() == id)
                table = each;
        }
        int id;
        CDrawingTable *table = nullptr;
    } find(id);
    project.forAllData(find);
    return find.table;
}

/// Three looks a user gives cells through the format sheet: a face, size, weight, colour,
/// alignment and wrap of their own, a shadow and a fill.
struct Look
{
    const char16_t *face;
    std::int32_t height;
    std::int32_t weight;
    std::uint8_t italic;
    std::uint32_t colour;
    std::uint8_t alignment;
    std::int32_t shadow;
    std::uint32_t fill;
};
constexpr Look looks[] = {
    {u"Serif", -24, 700, 1, 0x0000C0, CTextStyle::alignCenter | CTextStyle::alignMiddle, ssDrop,
     0xC0E0FF},
    {u"Mono", -11, 400, 0, 0x008000, CTextStyle::alignRight | CTextStyle::alignBottom, ssRaised,
     0xF0F0A0},
    {u"Sans", -16, 600, 1, 0x404040, CTextStyle::alignLeft, ssSunken, 0xFFFFFF},
};

class DrawingTableFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        host.app.backing = &backing;
        project = object_stream::NewProject(host, true);
        ASSERT_TRUE(project);
        generator = std::make_unique<COrgGenerator>(*project, 12);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
    }
    void TearDown() override
    {
        generator.reset();
        for (CProject *each : {project.Get(), opened.Get()}) {
            if (each)
                each->ClearHistory(true, true);
        }
    }

    void execute(CDataUnknown *target, XProperty &property)
    {
        EXPECT_EQ(project->ExecuteCommand(XCommand::ForValue(asObj(target), &property)), 0);
    }

    /// A table drawing on the chart's page, its grid set through the table style (kind 45).
    CDrawingTable *drawTable(std::int16_t rows, std::int16_t columns)
    {
        auto *chart = dynamic_cast<CChart *>(generator->Charts().at(0));
        XPtr<CDrawing> drawing;
        if (!chart || chart->AddDrawing({&drawing, nullptr, CDrawing::childTable}) == -1 ||
            !drawing)
            return nullptr;
        XPropAuto<CDrawingStyleProp> place(CDrawingStyle::mLeft | CDrawingStyle::mTop |
                                           CDrawingStyle::mRight | CDrawingStyle::mBottom);
        place.m_rect = {1.0, 1.0, 6.0, 4.0};
        execute(drawing.Get(), place);
        auto *table = dynamic_cast<CDrawingTable *>(drawing->Child());
        if (!table)
            return nullptr;
        XPropAuto<CDrawingTableStyleProp> grid(CDrawingTableStyle::mColumnCount |
                                               CDrawingTableStyle::mRowCount);
        grid.m_columnCount = columns;
        grid.m_rowCount = rows;
        execute(table, grid);
        return table;
    }

    /// The text of cell (1, 1) written by the command of one cell's edit; then every other
    /// cell a text naming its place, the grid's texts given in one step (as a paste of them);
    /// then one cell of each row formatted by the format sheet's commands with one of the
    /// looks, and the last row's first cell turned to another type of content (which empties
    /// it).
    void fillCells(CDrawingTable &table)
    {
        const auto textOf = [](int row, int column) {
            return QStringLiteral("%1:%2").arg(row).arg(column);
        };
        XPtr<XChDrawingTableItem> cell;
        ASSERT_TRUE(table.GetCell(1, 1, &cell) && cell);
        XPropAuto<CDrawingTableItemStyleProp> typed(CDrawingTableItemStyle::mItemContent);
        typed.m_itemContent.SetText(QStringLiteral("Written [$Year]"));
        execute(cell->AsDataUnknown(), typed);
        {
            CDoingScope step(project.Get());
            for (int row = 0; row < table.Rows(); ++row) {
                for (int column = 0; column < table.Columns(); ++column) {
                    if (row == 1 && column == 1)
                        continue;
                    ASSERT_TRUE(table.GetCell(row, column, &cell) && cell);
                    XPropAuto<CDrawingTableItemStyleProp> text(
                        CDrawingTableItemStyle::mItemContent);
                    text.m_itemContent.SetText(textOf(row, column));
                    cell->AsDataUnknown()->SetProp(&text);
                }
            }
        }
        for (int row = 0; row < table.Rows(); ++row) {
            ASSERT_TRUE(table.GetCell(row, (row * 7 + 1) % table.Columns(), &cell) && cell);
            giveLook(*cell->AsDataUnknown(), looks[std::size_t(row) % std::size(looks)]);
        }
        ASSERT_TRUE(table.GetCell(table.Rows() - 1, 0, &cell) && cell);
        XPropAuto<CDrawingTableItemStyleProp> type(CDrawingTableItemStyle::mItemValue);
        type.m_itemValue = 2;
        execute(cell->AsDataUnknown(), type);
    }

    void giveLook(CDataUnknown &cell, const Look &look)
    {
        XPropAuto<CTextStyleProp> font(CTextStyle::AllMembers);
        ASSERT_TRUE(cell.GetProp(&font, false));
        font.SetMembers(CTextStyle::AllMembers);
        font.SetFaceName(QString::fromUtf16(look.face));
        font.m_font.lfHeight = look.height;
        font.m_font.lfWeight = look.weight;
        font.m_font.lfItalic = look.italic;
        font.m_color = look.colour;
        font.m_alignment = look.alignment;
        font.m_wordWrap = 1;
        execute(&cell, font);
        XPropAuto<CTextShadowProp> shadow(CShadowStyle::AllMembers);
        ASSERT_TRUE(cell.GetProp(&shadow, false));
        shadow.SetMembers(CShadowStyle::AllMembers);
        shadow.m_style = look.shadow;
        shadow.m_offsetX = 0.0625;
        shadow.m_offsetY = 0.125;
        shadow.m_color = 0x808080;
        execute(&cell, shadow);
        XPropAuto<CDrawingTableItemStyleProp> fill(CDrawingTableItemStyle::mItemBackground);
        fill.m_itemBackground.SetType(bkSimple);
        fill.m_itemBackground.m_color = look.fill;
        execute(&cell, fill);
    }

    std::wstring path(const char *name) const
    {
        return dir.filePath(QString::fromLatin1(name)).toStdWString();
    }

    BackingDouble backing;
    object_stream::Host host;
    QTemporaryDir dir;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    XPtr<CProject> opened;
};

// Each grid is made once and saved as both kinds of file; each file is opened into a new
// project and compared with the saved table cell by cell.
TEST_F(DrawingTableFile, EveryCellComesBackWithItsTextAndLooksFromBothKindsOfFile)
{
    const struct
    {
        std::int16_t rows;
        std::int16_t columns;
    } grids[] = {{3, 3}, {64, 64}, {200, 300}};
    const struct
    {
        const char *name;
        int code;
    } files[] = {{"table.ztx", ftCurrentChart}, {"table.qyv", ftCurrentViewer}};
    for (const auto &grid : grids) {
        SCOPED_TRACE(std::to_string(grid.rows) + " x " + std::to_string(grid.columns));
        CDrawingTable *table = drawTable(grid.rows, grid.columns);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->Rows(), grid.rows);
        ASSERT_EQ(table->Columns(), grid.columns);
        fillCells(*table);
        if (HasFatalFailure())
            return;
        // What the saved table shows, taken before the saves (a save empties the history).
        const TableSeen saved(*table);
        ASSERT_EQ(saved.cells[std::size_t(grid.columns) + 1].text,
                  QStringLiteral("Written [$Year]"));
        ASSERT_EQ(saved.cells.back().text,
                  QStringLiteral("%1:%2").arg(grid.rows - 1).arg(grid.columns - 1));
        ASSERT_EQ(saved.looksByFormats.size(), 1 + std::size(looks));

        for (const auto &file : files) {
            SCOPED_TRACE(file.name);
            const std::wstring target = path(file.name);
            ASSERT_EQ(static_cast<XProject &>(*project).SaveToFile(target.c_str(), file.code),
                      prOk);
            if (opened)
                opened->ClearHistory(true, true);
            opened = object_stream::NewProject(host, false);
            ASSERT_TRUE(opened);
            const int result = static_cast<XProject &>(*opened).OpenFile(target.c_str(), 0);
            ASSERT_TRUE(IsResultSuccess(result)) << result;
            CDrawingTable *read = tableOf(*opened, table->GetId());
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->Rows(), grid.rows);
            EXPECT_EQ(read->Columns(), grid.columns);
            EXPECT_EQ(read->Widths(), table->Widths());
            EXPECT_EQ(read->Heights(), table->Heights());
            EXPECT_EQ(read->Cells().size(), saved.cells.size());
            const TableSeen back(*read);
            int differing = 0;
            for (std::size_t at = 0; at < saved.cells.size(); ++at) {
                const TableSeen::Cell &before = saved.cells[at];
                const TableSeen::Cell &after = back.cells[at];
                if (after.found && after.text == before.text && after.type == before.type &&
                    *after.looks == *before.looks)
                    continue;
                if (++differing <= 3)
                    ADD_FAILURE() << "cell " << at / std::size_t(grid.columns) << ", "
                                  << at % std::size_t(grid.columns) << ": "
                                  << (after.found ? after.text.toStdString() : "none")
                                  << " instead of " << before.text.toStdString();
            }
            EXPECT_EQ(differing, 0);
        }
    }
}

} // namespace kvx::test::DrawingTableFileTest
