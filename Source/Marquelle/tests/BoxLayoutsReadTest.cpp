// Box layouts read back: a layout the engine's own edits make, written and read into a new
// project, comes back with its shape, its fields cell by cell, its lines and its margins, and
// writes the same layouts section again; the reader's own rules for uneven rows and lines.
#include "ZtmlTestSupport.h"

#include "Corvalin/BoxLayouts/BoxLayoutCopy.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "OrgFields.h"
#include "Platform/Xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <memory>

namespace BoxLayoutsReadTest {

using namespace ZTML::test;
using ZT4::CBodyWriter;

struct FieldsProject
{
    kvx::XPtr<kvx::CProject> project;
    kvx::test::COrgFields fields;
    bool made = false;

    explicit FieldsProject(bool withFields = true)
    {
        project = kvx::CProject::MakeProject();
        project->Attach();
        kvx::CDoingScope step(project.Get());
        made = !withFields || fields.Make(*project);
    }
    ~FieldsProject()
    {
        project->ClearHistory(true, true);
        project->Detach();
    }
    kvx::XPtr<kvx::CL6Root> NewRoot(int above, int below, int rows, int columns, double margin)
    {
        kvx::XPtr<kvx::CDataUnknown> made;
        EXPECT_TRUE(kvx::CDataHolder::CreateByClass(
            project.Get(), kvx::ciBoxLayout6, std::max(project->NextId(kvx::ciBoxLayout6), 1),
            &made));
        kvx::XPtr<kvx::CL6Root> root(dynamic_cast<kvx::CL6Root *>(made.Get()));
        if (!root)
            return root;
        kvx::XPropAuto<kvx::CL6BoxLayoutStyleProp> style(0xFF);
        style.m_firstExtraRows = above;
        style.m_secondExtraRows = below;
        style.m_rowCount = rows;
        style.m_columnCount = columns;
        style.m_margins = {margin, margin * 2, margin * 3, margin * 4};
        root->SetProp(&style);
        return root;
    }
    kvxl6::ILSItem *Put(kvx::CL6Root &root, int row, int column, int field)
    {
        kvx::XPtr<kvxl6::ILSItem> entry;
        root.GetItemByKey(static_cast<int>(fields.Fields()[std::size_t(field)]->CDataTNamed::GetId()),
                          &entry);
        kvx::CL6Cell *cell = root.CellAt(row, column);
        kvx::XPtr<kvxl6::ILSItem> placed;
        if (!entry || !cell ||
            !cell->InsertItem(static_cast<int>(cell->Items().size()), entry.Get(), &placed))
            return nullptr;
        return placed.Get();
    }
    kvx::XPtr<kvxl6::ILSBoxLayout> Stored(kvx::CL6Root &root)
    {
        kvx::CDoingScope step(project.Get());
        return kvx::box_layout_copy::NewCopy(*project, &root, nullptr);
    }
};

kvx::CBoxStyle SolidLine()
{
    kvx::CBoxStyle line(0x3c);
    line.m_borderStyle = kvx::brSingle;
    line.m_borderPattern = kvx::lsSolid;
    return line;
}

QByteArray LayoutsOf(const QByteArray &bytes)
{
    const qsizetype from = bytes.indexOf("<ztml:layouts>");
    const qsizetype to = bytes.indexOf("</ztml:layouts>");
    return from < 0 || to < 0 ? QByteArray() : bytes.mid(from, to - from + 15);
}

/// The document with the layouts collected in order.
QByteArray Written(kvx::CProject &project, const std::vector<kvxl6::ILSBoxLayout *> &layouts)
{
    CBodyWriter writer(&project);
    for (kvxl6::ILSBoxLayout *layout : layouts)
        writer.CollectLayoutInfo(layout);
    if (!writer.Run())
        return QByteArray();
    return writer.TakeDocument()->save("windows-1252");
}

/// Reads `bytes` into `project` as far as its layouts; calls `check` with the context.
void ReadLayouts(kvx::CProject &project, const QByteArray &bytes,
                 const std::function<void(ZT4::CReadContext &)> &check)
{
    const std::unique_ptr<zt::platform::XmlDocument> document =
        zt::platform::XmlDocument::parse(bytes);
    ASSERT_TRUE(document);
    ZT4::CReadContext context(*document);
    context.SetProject(&project);
    {
        kvx::CDoingScope step(&project);
        context.ReadTextLooks();
        context.ReadLinesAndBoxes();
        context.ReadBranchesAndCharts();
        context.ReadFieldDefs();
        context.ReadLayouts();
    }
    check(context);
}

/// The field identifiers of a cell's items in order.
std::vector<long> FieldsIn(kvxl6::ILSBoxLayout *layout, int row, int column)
{
    std::vector<long> ids;
    kvx::XPtr<kvxl6::ILSCell> cell;
    if (!layout->GetCell(row, column, &cell) || !cell)
        return {-100};
    for (int k = 0; k < cell->GetItemCount(); ++k) {
        kvx::XPtr<kvxl6::ILSItem> item;
        if (cell->GetItem(k, &item) && item)
            ids.push_back(item->GetFieldDef(nullptr));
    }
    return ids;
}

bool Drawn(kvxl6::ILSBoxLayout *layout, int row, int column, int item, int edge)
{
    kvx::XPtr<kvxl6::ILSCell> cell;
    kvx::XPtr<kvxl6::ILSItem> found;
    if (!layout->GetCell(row, column, &cell) || !cell || !cell->GetItem(item, &found) || !found)
        return false;
    kvx::CBoxStyle style(0x3c);
    return found->GetBorder(edge, style) && (style.m_members & kvx::CBoxStyle::mBorderStyle) &&
           style.m_borderStyle == kvx::brSingle && style.m_borderPattern == kvx::lsSolid;
}

TEST(BoxLayoutsRead, ALayoutOfTheEnginesEditsComesBackTheSame)
{
    FieldsProject source;
    ASSERT_TRUE(source.made);
    kvx::XPtr<kvx::CL6Root> root = source.NewRoot(2, 1, 3, 3, 0.5);
    ASSERT_TRUE(root);
    // Header: both cells of row 0, the first of row 1; footer: the second cell of row 0.
    ASSERT_TRUE(source.Put(*root, 0, -4, 0));
    ASSERT_TRUE(source.Put(*root, 0, -3, 1));
    ASSERT_TRUE(source.Put(*root, 1, -4, 2));
    ASSERT_TRUE(source.Put(*root, 0, -1, 3));
    // Body: column 0 holds two fields in row 0, column 1 one in each row, column 2 one in row 0.
    // The format knows a column's end by the line after it: every column boundary has one
    // here, and a line below the first row.
    kvxl6::ILSItem *first = source.Put(*root, 0, 0, 4);
    kvxl6::ILSItem *second = source.Put(*root, 0, 0, 5);
    kvxl6::ILSItem *middle = source.Put(*root, 0, 1, 6);
    ASSERT_TRUE(first && second && middle);
    ASSERT_TRUE(source.Put(*root, 1, 1, 7));
    ASSERT_TRUE(source.Put(*root, 2, 1, 8));
    ASSERT_TRUE(source.Put(*root, 0, 2, 9));
    ASSERT_TRUE(second->SetBorder(3, SolidLine()));
    ASSERT_TRUE(middle->SetBorder(3, SolidLine()));
    // Column 2's first cell stands over the first two rows.
    root->SetCellExtent(0, 2, 1, 2);
    for (kvxl6::ILSItem *item : {first, second, middle})
        ASSERT_TRUE(item->SetBorder(4, SolidLine()));
    kvx::XPtr<kvxl6::ILSBoxLayout> stored = source.Stored(*root);
    ASSERT_TRUE(stored);
    const QByteArray bytes = Written(*source.project, {stored.Get()});
    ASSERT_FALSE(bytes.isEmpty());
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();

    FieldsProject target(false);
    ReadLayouts(*target.project, bytes, [&](ZT4::CReadContext &context) {
        ZT4::CLbl *read = context.Layouts().Find(QStringLiteral("LayoutInfo_1"), false);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->m_members & kvx::CL6PosStyle::mBoxLayout);
        kvxl6::ILSBoxLayout *layout = read->m_boxLayout.Get();
        ASSERT_TRUE(layout);
        kvx::XPropAuto<kvx::CL6BoxLayoutStyleProp> shape(kvx::CL6BoxLayoutStyle::AllMembers);
        ASSERT_TRUE(layout->GetStyle(&shape));
        EXPECT_EQ(shape.m_firstExtraRows, 2);
        EXPECT_EQ(shape.m_secondExtraRows, 1);
        EXPECT_EQ(shape.m_rowCount, 3);
        EXPECT_EQ(shape.m_columnCount, 3);
        EXPECT_DOUBLE_EQ(shape.m_margins.left, 0.5);
        EXPECT_DOUBLE_EQ(shape.m_margins.top, 1.0);
        EXPECT_DOUBLE_EQ(shape.m_margins.right, 1.5);
        EXPECT_DOUBLE_EQ(shape.m_margins.bottom, 2.0);
        // Every cell shows the fields the original's does, in order.
        const int cells[][2] = {{0, -4}, {0, -3}, {1, -4}, {1, -3}, {0, -2}, {0, -1},
                                {0, 0},  {0, 1},  {0, 2},  {1, 0},  {1, 1},  {1, 2},
                                {2, 0},  {2, 1},  {2, 2}};
        for (const auto &cell : cells)
            EXPECT_EQ(FieldsIn(layout, cell[0], cell[1]), FieldsIn(stored.Get(), cell[0], cell[1]))
                << cell[0] << "," << cell[1];
        // Every body cell stands over the rows and columns the original's does.
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                kvx::XPtr<kvxl6::ILSCell> was;
                kvx::XPtr<kvxl6::ILSCell> is;
                ASSERT_TRUE(stored->GetCell(r, c, &was) && was && layout->GetCell(r, c, &is) && is);
                int wasColumns = -1, wasRows = -1, isColumns = -2, isRows = -2;
                was->GetSpans(&wasColumns, &wasRows);
                is->GetSpans(&isColumns, &isRows);
                EXPECT_EQ(isColumns, wasColumns) << r << "," << c;
                EXPECT_EQ(isRows, wasRows) << r << "," << c;
            }
        }
        kvx::XPtr<kvxl6::ILSCell> joined;
        int joinedColumns = 0, joinedRows = 0;
        ASSERT_TRUE(stored->GetCell(0, 2, &joined) && joined);
        joined->GetSpans(&joinedColumns, &joinedRows);
        EXPECT_EQ(joinedRows, 2);
        EXPECT_TRUE(Drawn(layout, 0, 0, 0, 4));
        EXPECT_TRUE(Drawn(layout, 1, 1, 0, 2));
        EXPECT_TRUE(Drawn(layout, 0, 1, 0, 3));
        // Written again, the layout is the same document text.
        const QByteArray again = Written(*target.project, {layout});
        EXPECT_EQ(LayoutsOf(again).toStdString(), LayoutsOf(bytes).toStdString());
    });
}

/// A label cell naming field `n` of the document below, with `attributes`.
QByteArray Cell(int n, const char *attributes = "")
{
    return "<ztml:labelCell fieldDefRef=\"FldDef_" + QByteArray::number(n) + "\"" + attributes +
           "/>";
}

/// A document of eight text fields and one layout whose body is `body`.
QByteArray BodyDocument(const QByteArray &body)
{
    QByteArray fields;
    for (int n = 1; n <= 8; ++n)
        fields += "<ztml:fieldDef id=\"FldDef_" + QByteArray::number(n) + "\" uid=\"" +
                  QByteArray::number(n) + "\" type=\"text\"/>";
    return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
           "<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\"><ztml:parameters/><ztml:fieldDefs>" +
           fields +
           "</ztml:fieldDefs><ztml:hierarchy/><ztml:people/><ztml:titles/><ztml:layouts>"
           "<ztml:boxLayout id=\"LayoutInfo_1\"><ztml:headerLabels/><ztml:boxLabels>" +
           body +
           "</ztml:boxLabels><ztml:footerLabels/></ztml:boxLayout></ztml:layouts><ztml:styles>"
           "<ztml:files/><ztml:backgrounds/><ztml:photos/><ztml:shadows/><ztml:arrows/>"
           "<ztml:lines/><ztml:boxes/><ztml:fonts/><ztml:texts/><ztml:spaces/><ztml:branches/>"
           "<ztml:prints/><ztml:charts/><ztml:amounts/></ztml:styles></ztml:chart>\n";
}

TEST(BoxLayoutsRead, TheReadersRulesForRowsColumnsAndLines)
{
    struct Row
    {
        const char *name;
        QByteArray body;
        int rows;
        int columns;
        std::vector<long> firstCell; ///< the fields of cell (0, 0)
        bool columnLine;             ///< right edge of cell (0, 0)'s first item
        bool rowLine;                ///< bottom edge of cell (0, 0)'s items
        int firstRows = 1;           ///< the body rows cell (0, 0) stands over
    };
    const Row rows[] = {
        {"uniform, a line after the second cell",
         "<ztml:labelRow>" + Cell(1) + Cell(2, " vertLine=\"insideBox\"") + Cell(3) + Cell(4) +
             "</ztml:labelRow><ztml:labelRow>" + Cell(5) + Cell(6) + Cell(7) + Cell(8) +
             "</ztml:labelRow>",
         2, 2, {1, 2}, true, false},
        {"uniform, no line: one column of all cells",
         "<ztml:labelRow>" + Cell(1) + Cell(2) + Cell(3) + Cell(4) + "</ztml:labelRow>", 1, 1,
         {1, 2, 3, 4}, false, false},
        {"uneven rows: one column per cell and no lines",
         "<ztml:labelRow>" + Cell(1, " vertLine=\"insideBox\" horizLine=\"insideBox\"") +
             Cell(2) + Cell(3) + "</ztml:labelRow><ztml:labelRow>" + Cell(4) +
             "</ztml:labelRow>",
         2, 3, {1}, false, false},
        {"a row line in the other word",
         "<ztml:labelRow>" + Cell(1, " horizLine=\"boxSize\"") + "</ztml:labelRow><ztml:labelRow>" +
             Cell(2) + "</ztml:labelRow>",
         2, 1, {1}, false, true},
        {"a cell naming no field still counts",
         "<ztml:labelRow><ztml:labelCell fieldDefRef=\"FldDef_99\" vertLine=\"insideBox\"/>" +
             Cell(1) + "</ztml:labelRow>",
         1, 2, {}, false, false},
        {"uniform, a row span ends its column without a line; the empty cell below stays",
         "<ztml:labelRow>" + Cell(1, " rowSpan=\"1\"") + Cell(2) +
             "</ztml:labelRow><ztml:labelRow><ztml:labelCell/>" + Cell(3) + "</ztml:labelRow>",
         2, 2, {1}, false, false},
        {"a span and a line at one cell: one boundary, the line drawn",
         "<ztml:labelRow>" + Cell(1) + Cell(2, " rowSpan=\"1\"") + Cell(3) +
             "</ztml:labelRow><ztml:labelRow>" + Cell(4) + Cell(5, " vertLine=\"insideBox\"") +
             Cell(6) + "</ztml:labelRow>",
         2, 2, {1, 2}, true, false},
        {"a cell over two rows joins the cell below, whose field is covered",
         "<ztml:labelRow>" + Cell(1, " rowSpan=\"2\"") + Cell(2) + "</ztml:labelRow><ztml:labelRow>" +
             Cell(5) + Cell(3) + "</ztml:labelRow><ztml:labelRow><ztml:labelCell/>" + Cell(4) +
             "</ztml:labelRow>",
         3, 2, {1}, false, false, 2},
        {"a span past the body's last row stands to its end",
         "<ztml:labelRow>" + Cell(1, " rowSpan=\"200\"") + Cell(2) +
             "</ztml:labelRow><ztml:labelRow><ztml:labelCell/>" + Cell(3) + "</ztml:labelRow>",
         2, 2, {1}, false, false, 2},
        {"uneven rows: a span joins in the cell's own column",
         "<ztml:labelRow>" + Cell(1, " rowSpan=\"2\"") + Cell(2) + Cell(3) +
             "</ztml:labelRow><ztml:labelRow>" + Cell(4) + "</ztml:labelRow>",
         2, 3, {1}, false, false, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = BodyDocument(row.body);
        EXPECT_TRUE(PassesXmllint(bytes));
        FieldsProject target(false);
        ReadLayouts(*target.project, bytes, [&](ZT4::CReadContext &context) {
            ZT4::CLbl *read = context.Layouts().Find(QStringLiteral("LayoutInfo_1"), false);
            ASSERT_TRUE(read && read->m_boxLayout);
            kvxl6::ILSBoxLayout *layout = read->m_boxLayout.Get();
            kvx::XPropAuto<kvx::CL6BoxLayoutStyleProp> shape(kvx::CL6BoxLayoutStyle::AllMembers);
            ASSERT_TRUE(layout->GetStyle(&shape));
            EXPECT_EQ(shape.m_rowCount, row.rows);
            EXPECT_EQ(shape.m_columnCount, row.columns);
            EXPECT_DOUBLE_EQ(shape.m_margins.top, 1.0 / 36.0);
            EXPECT_EQ(FieldsIn(layout, 0, 0), row.firstCell);
            EXPECT_EQ(Drawn(layout, 0, 0, 0, 3), row.columnLine);
            EXPECT_EQ(Drawn(layout, 0, 0, 0, 4), row.rowLine);
            kvx::XPtr<kvxl6::ILSCell> first;
            ASSERT_TRUE(layout->GetCell(0, 0, &first) && first);
            int columns = 0;
            int spanned = 0;
            first->GetSpans(&columns, &spanned);
            EXPECT_EQ(columns, 1);
            EXPECT_EQ(spanned, row.firstRows);
            // The cells a span covers show nothing.
            for (int below = 1; below < row.firstRows; ++below)
                EXPECT_EQ(FieldsIn(layout, below, 0), std::vector<long>{}) << below;
        });
    }
}

/// A document of eight text fields and the layouts `layouts` (each a boxLayout element's
/// attributes after its identifier, then its content), numbered from 1.
QByteArray LayoutsDocument(const std::vector<std::pair<QByteArray, QByteArray>> &layouts)
{
    QByteArray bytes = BodyDocument(QByteArray());
    const qsizetype from = bytes.indexOf("<ztml:layouts>") + 14;
    const qsizetype to = bytes.indexOf("</ztml:layouts>");
    QByteArray elements;
    int number = 0;
    for (const auto &[attributes, content] : layouts)
        elements += "<ztml:boxLayout id=\"LayoutInfo_" + QByteArray::number(++number) + "\"" +
                    attributes + ">" + content + "</ztml:boxLayout>";
    return bytes.replace(from, to - from, elements);
}

TEST(BoxLayoutsRead, LayoutsOfTheSameContentShareOneReadAndAnyDifferenceKeepsThemApart)
{
    const QByteArray body = "<ztml:headerLabels/><ztml:boxLabels><ztml:labelRow>" + Cell(1) +
                            Cell(2, " vertLine=\"insideBox\"") + Cell(3) +
                            "</ztml:labelRow><ztml:labelRow>" + Cell(4) + Cell(5) + Cell(6) +
                            "</ztml:labelRow></ztml:boxLabels><ztml:footerLabels/>";
    QByteArray otherField = body;
    otherField.replace("FldDef_6", "FldDef_7");
    QByteArray noLine = body;
    noLine.replace(" vertLine=\"insideBox\"", "");
    QByteArray spaced = body;
    spaced.replace("<ztml:boxLabels>", "<ztml:boxLabels>\n  ");
    struct Row
    {
        const char *name;
        QByteArray attributes;
        QByteArray content;
        int sharesWith; ///< the number of the layout whose read it shares; 0 for its own
    };
    const Row rows[] = {
        {"the first", " topMargin=\"0.5\"", body, 0},
        {"the same after another identifier", " topMargin=\"0.5\"", body, 1},
        {"another margin", " topMargin=\"0.25\"", body, 0},
        {"no margin given", "", body, 0},
        {"another field in the last cell", " topMargin=\"0.5\"", otherField, 0},
        {"a line less", " topMargin=\"0.5\"", noLine, 0},
        {"a blank between the elements", " topMargin=\"0.5\"", spaced, 0},
        {"the same as the first again", " topMargin=\"0.5\"", body, 1},
    };
    std::vector<std::pair<QByteArray, QByteArray>> layouts;
    for (const Row &row : rows)
        layouts.emplace_back(row.attributes, row.content);
    const QByteArray bytes = LayoutsDocument(layouts);
    EXPECT_TRUE(PassesXmllint(bytes));
    FieldsProject target(false);
    ReadLayouts(*target.project, bytes, [&](ZT4::CReadContext &context) {
        std::vector<kvxl6::ILSBoxLayout *> read;
        for (std::size_t n = 1; n <= std::size(rows); ++n) {
            ZT4::CLbl *layout = context.Layouts().Find(QStringLiteral("LayoutInfo_%1").arg(n), false);
            ASSERT_TRUE(layout && layout->m_boxLayout) << n;
            EXPECT_TRUE(layout->m_members & kvx::CL6PosStyle::mBoxLayout);
            read.push_back(layout->m_boxLayout.Get());
        }
        for (std::size_t n = 0; n < std::size(rows); ++n) {
            SCOPED_TRACE(rows[n].name);
            // The layout whose read it is: its own, or the one it shares.
            const auto owner = [&](std::size_t k) {
                return rows[k].sharesWith ? rows[k].sharesWith : int(k) + 1;
            };
            for (std::size_t before = 0; before < n; ++before)
                EXPECT_EQ(read[n] == read[before], owner(n) == owner(before))
                    << "beside layout " << before + 1;
            kvx::XPropAuto<kvx::CL6BoxLayoutStyleProp> shape(kvx::CL6BoxLayoutStyle::AllMembers);
            ASSERT_TRUE(read[n]->GetStyle(&shape));
            EXPECT_DOUBLE_EQ(shape.m_margins.top, n == 2 ? 0.25 : n == 3 ? 1.0 / 36.0 : 0.5);
            EXPECT_EQ(shape.m_columnCount, rows[n].content == noLine ? 1 : 2);
        }
        // The field read is the one each element names.
        kvx::XPtr<kvxl6::ILSCell> cell;
        kvx::XPtr<kvxl6::ILSCell> otherCell;
        ASSERT_TRUE(read[0]->GetCell(1, 1, &cell) && cell);
        ASSERT_TRUE(read[4]->GetCell(1, 1, &otherCell) && otherCell);
        EXPECT_NE(FieldsIn(read[0], 1, 1), FieldsIn(read[4], 1, 1));
    });
}

TEST(BoxLayoutsRead, ADocumentWithoutLayoutsMakesNone)
{
    FieldsProject target(false);
    const int before = target.project->NextId(kvx::ciBoxLayout6);
    ReadLayouts(*target.project, Skeleton(), [&](ZT4::CReadContext &context) {
        ZT4::CLbl *fallback = context.Layouts().GetDefault();
        ASSERT_TRUE(fallback);
        EXPECT_TRUE(fallback->m_members & kvx::CL6PosStyle::mBoxLayout);
        EXPECT_FALSE(fallback->m_boxLayout);
        EXPECT_TRUE(context.Layouts().Entries().empty());
    });
    EXPECT_EQ(target.project->NextId(kvx::ciBoxLayout6), before);
}

} // namespace BoxLayoutsReadTest
