// The box layouts a chart's boxes are drawn with go into the layouts section: the header, body
// and footer rows with the fields their cells show, the lines between body rows and columns,
// and the margins; a field first met in a layout cell is written to the field definitions.
#include "ZtmlTestSupport.h"

#include "Corvalin/BoxLayouts/BoxLayoutCopy.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "OrgFields.h"
#include "Platform/Xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <memory>

namespace BoxLayoutsWriteTest {

using namespace ZTML::test;
using ZT4::CBodyWriter;

struct LayoutsProject
{
    kvx::XPtr<kvx::CProject> project;
    kvx::test::COrgFields fields;
    bool made = false;

    LayoutsProject()
    {
        project = kvx::CProject::MakeProject();
        project->Attach();
        kvx::CDoingScope step(project.Get());
        made = fields.Make(*project);
    }
    ~LayoutsProject()
    {
        project->ClearHistory(true, true);
        project->Detach();
    }
    kvx::CFieldDef *Field(int index) { return fields.Fields()[std::size_t(index)]; }

    /// A new editable layout of the shape given, as the layout editor starts one.
    kvx::XPtr<kvx::CL6Root> NewRoot(int above, int below, int rows, int columns,
                                    double margin = -1.0)
    {
        kvx::XPtr<kvx::CDataUnknown> made;
        EXPECT_TRUE(kvx::CDataHolder::CreateByClass(
            project.Get(), kvx::ciBoxLayout6, std::max(project->NextId(kvx::ciBoxLayout6), 1),
            &made));
        kvx::XPtr<kvx::CL6Root> root(dynamic_cast<kvx::CL6Root *>(made.Get()));
        if (!root)
            return root;
        kvx::XPropAuto<kvx::CL6BoxLayoutStyleProp> style(margin >= 0.0 ? 0xFF : 0xF0);
        style.m_firstExtraRows = above;
        style.m_secondExtraRows = below;
        style.m_rowCount = rows;
        style.m_columnCount = columns;
        style.m_margins = {margin, margin, margin, margin};
        root->SetProp(&style);
        return root;
    }
    /// Puts the field item of `field` (null: a new label) at the end of the cell.
    static kvxl6::ILSItem *Put(kvx::CL6Root &root, int row, int column, kvx::CFieldDef *field)
    {
        kvx::XPtr<kvxl6::ILSItem> entry;
        root.GetItemByKey(field ? static_cast<int>(field->CDataTNamed::GetId()) : -1, &entry);
        kvx::CL6Cell *cell = root.CellAt(row, column);
        kvx::XPtr<kvxl6::ILSItem> placed;
        if (!entry || !cell ||
            !cell->InsertItem(static_cast<int>(cell->Items().size()), entry.Get(), &placed))
            return nullptr;
        return placed.Get();
    }
    /// The project's read-only copy, as a box holds its layout.
    kvx::XPtr<kvxl6::ILSBoxLayout> Stored(kvx::CL6Root &root)
    {
        kvx::CDoingScope step(project.Get());
        return kvx::box_layout_copy::NewCopy(*project, &root, nullptr);
    }
};

kvx::CBoxStyle SolidLine()
{
    kvx::CBoxStyle line(kvx::CBoxStyle::mBorderStyle | kvx::CBoxStyle::mBorderColor |
                        kvx::CBoxStyle::mBorderPattern | kvx::CBoxStyle::mOuterFigure);
    line.m_borderStyle = kvx::brSingle;
    line.m_borderPattern = kvx::lsSolid;
    return line;
}

QByteArray WrittenBytes(CBodyWriter &writer)
{
    if (!writer.Run())
        return QByteArray();
    return writer.TakeDocument()->save("windows-1252");
}

/// The text of the layouts section.
QByteArray LayoutsOf(const QByteArray &bytes)
{
    const qsizetype from = bytes.indexOf("<ztml:layouts>");
    const qsizetype to = bytes.indexOf("</ztml:layouts>");
    return from < 0 || to < 0 ? QByteArray() : bytes.mid(from, to - from + 15);
}

TEST(BoxLayoutsWrite, TheGridComesOutRowByRowWithItsFieldsLinesAndMargins)
{
    LayoutsProject made;
    ASSERT_TRUE(made.made);
    kvx::XPtr<kvx::CL6Root> root = made.NewRoot(1, 0, 3, 2, 0.5);
    ASSERT_TRUE(root);
    // A field stands once in a layout: each cell shows fields of its own.
    kvx::CFieldDef *head = made.Field(0);
    kvx::CFieldDef *a = made.Field(1);
    kvx::CFieldDef *b = made.Field(2);
    kvx::CFieldDef *c = made.Field(3);
    kvx::CFieldDef *d = made.Field(4);
    kvx::CFieldDef *e = made.Field(5);
    // Header: a field in its first cell only. Body column 0 holds 3, 1 and 0 items.
    ASSERT_TRUE(LayoutsProject::Put(*root, 0, -4, head));
    ASSERT_TRUE(LayoutsProject::Put(*root, 0, 0, a));
    ASSERT_TRUE(LayoutsProject::Put(*root, 0, 0, b));
    kvxl6::ILSItem *last = LayoutsProject::Put(*root, 0, 0, c);
    ASSERT_TRUE(last);
    kvxl6::ILSItem *lower = LayoutsProject::Put(*root, 1, 0, d);
    ASSERT_TRUE(lower);
    ASSERT_TRUE(LayoutsProject::Put(*root, 0, 1, e));
    // A line below row 0 (the top of the lower cell) and one right of column 0.
    ASSERT_TRUE(lower->SetBorder(2, SolidLine()));
    ASSERT_TRUE(last->SetBorder(3, SolidLine()));
    // Column 1's first cell stands over two rows.
    root->SetCellExtent(0, 1, 1, 2);
    kvx::XPtr<kvxl6::ILSBoxLayout> stored = made.Stored(*root);
    ASSERT_TRUE(stored);

    CBodyWriter writer(made.project.Get());
    const ZT4_WRITE::ChCopLayoutInfo &record = writer.CollectLayoutInfo(stored.Get());
    EXPECT_EQ(record.Identifier(), QStringLiteral("LayoutInfo_1"));
    EXPECT_EQ(record.ColumnWidths(), (std::vector<std::int32_t>{3, 1}));
    // The same layout collected again is the same record.
    EXPECT_EQ(&writer.CollectLayoutInfo(stored.Get()), &record);
    const QByteArray bytes = WrittenBytes(writer);
    ASSERT_FALSE(bytes.isEmpty());
    auto ref = [](kvx::CFieldDef *field) {
        return "FldDef_" + QByteArray::number(qlonglong(field->CDataTNamed::GetId()));
    };
    const QByteArray refHead = ref(head), refA = ref(a), refB = ref(b), refC = ref(c),
                     refD = ref(d), refE = ref(e);
    const QByteArray v = " vertLine=\"insideBox\"";
    const QByteArray h = " horizLine=\"insideBox\"";
    // Every cell that ends a column but the last gives the rows it stands over, as does a
    // cell of the last column over more than one; a covered cell gives none.
    const QByteArray one = " rowSpan=\"1\"";
    const QByteArray two = " rowSpan=\"2\"";
    const QByteArray expected =
        "<ztml:layouts>\n"
        "  <ztml:boxLayout id=\"LayoutInfo_1\" topMargin=\"0.5\" leftMargin=\"0.5\" "
        "rightMargin=\"0.5\" bottomMargin=\"0.5\">\n"
        "    <ztml:headerLabels>\n"
        "      <ztml:labelRow><ztml:labelCell fieldDefRef=\"" + refHead + "\"/>\n      </ztml:labelRow>\n"
        "      <ztml:labelRow><ztml:labelCell/>\n      </ztml:labelRow>\n"
        "    </ztml:headerLabels>\n"
        "    <ztml:boxLabels>\n"
        "      <ztml:labelRow><ztml:labelCell fieldDefRef=\"" + refA + "\"" + h +
        "/><ztml:labelCell fieldDefRef=\"" + refB + "\"" + h +
        "/><ztml:labelCell fieldDefRef=\"" + refC + "\"" + v + h + one +
        "/><ztml:labelCell fieldDefRef=\"" + refE + "\"" + h + two + "/>\n      </ztml:labelRow>\n"
        "      <ztml:labelRow><ztml:labelCell fieldDefRef=\"" + refD +
        "\"/><ztml:labelCell/><ztml:labelCell" + v + one + "/><ztml:labelCell/>\n      </ztml:labelRow>\n"
        "      <ztml:labelRow><ztml:labelCell/><ztml:labelCell/><ztml:labelCell" + v + one +
        "/><ztml:labelCell/>\n      </ztml:labelRow>\n"
        "    </ztml:boxLabels>\n"
        "    <ztml:footerLabels>\n"
        "    </ztml:footerLabels>\n"
        "  </ztml:boxLayout>\n"
        "</ztml:layouts>";
    EXPECT_EQ(LayoutsOf(bytes).toStdString(), expected.toStdString());
    // Each field first met in a layout cell is written once to the field definitions.
    for (const QByteArray &one : {refHead, refA, refB, refC, refD, refE})
        EXPECT_EQ(bytes.count("<ztml:fieldDef id=\"" + one + "\""), 1) << one.constData();
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString() << bytes.constData();
}

TEST(BoxLayoutsWrite, EmptyPartsWriteTheirPlaceholders)
{
    struct Row
    {
        int rows;
        int columns;
        const char *body;
    };
    const Row rows[] = {
        {0, 0, "      <ztml:labelRow><ztml:labelCell/>\n      </ztml:labelRow>\n"},
        {0, 3,
         "      <ztml:labelRow><ztml:labelCell/><ztml:labelCell/><ztml:labelCell/>\n"
         "      </ztml:labelRow>\n"},
        {2, 1,
         "      <ztml:labelRow><ztml:labelCell/>\n      </ztml:labelRow>\n"
         "      <ztml:labelRow><ztml:labelCell/>\n      </ztml:labelRow>\n"},
    };
    for (const Row &row : rows) {
        LayoutsProject made;
        ASSERT_TRUE(made.made);
        kvx::XPtr<kvx::CL6Root> root = made.NewRoot(0, 0, row.rows, row.columns);
        ASSERT_TRUE(root);
        kvx::XPtr<kvxl6::ILSBoxLayout> stored = made.Stored(*root);
        ASSERT_TRUE(stored);
        CBodyWriter writer(made.project.Get());
        writer.CollectLayoutInfo(stored.Get());
        const QByteArray bytes = WrittenBytes(writer);
        const QByteArray layouts = LayoutsOf(bytes);
        EXPECT_NE(layouts.indexOf(QByteArray("    <ztml:headerLabels>\n    </ztml:headerLabels>\n"
                                             "    <ztml:boxLabels>\n") +
                                  row.body +
                                  "    </ztml:boxLabels>\n    <ztml:footerLabels>\n"
                                  "    </ztml:footerLabels>\n"),
                  -1)
            << row.rows << "x" << row.columns << "\n"
            << layouts.constData();
        EXPECT_TRUE(PassesXmllint(bytes)) << bytes.constData();
    }
}

TEST(BoxLayoutsWrite, TwoLayoutsAreTwoRecordsInOrderOfCollection)
{
    LayoutsProject made;
    ASSERT_TRUE(made.made);
    kvx::XPtr<kvx::CL6Root> first = made.NewRoot(0, 0, 1, 1);
    ASSERT_TRUE(first);
    kvx::XPtr<kvxl6::ILSBoxLayout> one = made.Stored(*first);
    kvx::XPtr<kvx::CL6Root> second = made.NewRoot(0, 1, 1, 1);
    ASSERT_TRUE(second);
    kvx::XPtr<kvxl6::ILSBoxLayout> two = made.Stored(*second);
    ASSERT_TRUE(one && two);
    CBodyWriter writer(made.project.Get());
    EXPECT_EQ(writer.CollectLayoutInfo(two.Get()).Identifier(), QStringLiteral("LayoutInfo_1"));
    EXPECT_EQ(writer.CollectLayoutInfo(one.Get()).Identifier(), QStringLiteral("LayoutInfo_2"));
    EXPECT_EQ(writer.CollectLayoutInfo(two.Get()).Identifier(), QStringLiteral("LayoutInfo_1"));
    const QByteArray bytes = WrittenBytes(writer);
    EXPECT_EQ(bytes.count("<ztml:boxLayout "), 2);
    EXPECT_LT(bytes.indexOf("LayoutInfo_1"), bytes.indexOf("LayoutInfo_2"));
    EXPECT_TRUE(PassesXmllint(bytes)) << bytes.constData();
}

} // namespace BoxLayoutsWriteTest
