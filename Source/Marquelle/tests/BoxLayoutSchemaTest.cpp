// The layouts section of the chart schema holds box layouts exactly: header, body and footer
// labels in that order, rows of at least one cell, cells naming a field and the lines after
// them in the format's words, and the four margins as numbers.
#include "ZtmlTestSupport.h"

#include <gtest/gtest.h>

namespace BoxLayoutSchemaTest {

using namespace ZTML::test;

/// A document whose layouts section holds `layouts`, with one field definition to name.
QByteArray LayoutsDocument(const QByteArray &layouts)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
           "<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\"><ztml:parameters/><ztml:fieldDefs>"
           "<ztml:fieldDef id=\"FldDef_1\" uid=\"1\" type=\"text\"/></ztml:fieldDefs>"
           "<ztml:hierarchy/><ztml:people/><ztml:titles/>" +
           layouts +
           "<ztml:styles><ztml:files/><ztml:backgrounds/><ztml:photos/><ztml:shadows/>"
           "<ztml:arrows/><ztml:lines/><ztml:boxes/><ztml:fonts/><ztml:texts/><ztml:spaces/>"
           "<ztml:branches/><ztml:prints/><ztml:charts/><ztml:amounts/></ztml:styles>"
           "</ztml:chart>\n";
}

QByteArray Layout(const QByteArray &body, const QByteArray &attributes = {},
                  const QByteArray &header = "<ztml:headerLabels>\n</ztml:headerLabels>")
{
    return "<ztml:layouts><ztml:boxLayout id=\"LayoutInfo_1\"" + attributes + ">" + header +
           "<ztml:boxLabels>" + body +
           "</ztml:boxLabels><ztml:footerLabels/></ztml:boxLayout></ztml:layouts>";
}

TEST(BoxLayoutSchema, TheLayoutsTheWriterMakesAreValid)
{
    const QByteArray valid[] = {
        LayoutsDocument("<ztml:layouts/>"),
        LayoutsDocument("<ztml:layouts defaultInfoRef=\"LayoutInfo_1\">\n</ztml:layouts>"),
        LayoutsDocument(Layout("<ztml:labelRow><ztml:labelCell/></ztml:labelRow>")),
        LayoutsDocument(Layout(
            "\n    <ztml:labelRow><ztml:labelCell fieldDefRef=\"FldDef_1\" vertLine=\"insideBox\" "
            "horizLine=\"insideBox\"/><ztml:labelCell/></ztml:labelRow>\n"
            "    <ztml:labelRow><ztml:labelCell horizLine=\"boxSize\" vertLine=\"cellSize\"/>"
            "<ztml:labelCell fieldDefRef=\"FldDef_1\"/></ztml:labelRow>\n"
            "    <ztml:labelRow><ztml:labelCell rowSpan=\"1\"/><ztml:labelCell rowSpan=\"255\"/>"
            "</ztml:labelRow>\n  ",
            " topMargin=\"0.5\" leftMargin=\"0.027777778\" rightMargin=\"1\" bottomMargin=\"0\"",
            "<ztml:headerLabels><ztml:labelRow><ztml:labelCell fieldDefRef=\"FldDef_1\"/>"
            "<ztml:labelCell fieldDefRef=\"FldDef_1\"/></ztml:labelRow><ztml:labelRow>"
            "<ztml:labelCell/></ztml:labelRow></ztml:headerLabels>")),
    };
    for (const QByteArray &bytes : valid) {
        QString lint;
        EXPECT_TRUE(PassesXmllint(bytes, &lint)) << bytes.constData() << lint.toStdString();
    }
}

TEST(BoxLayoutSchema, AnythingElseIsRefused)
{
    const QByteArray refused[] = {
        // A row without cells, a cell with content, a word the format does not have.
        LayoutsDocument(Layout("<ztml:labelRow/>")),
        LayoutsDocument(Layout("<ztml:labelRow><ztml:labelCell>x</ztml:labelCell></ztml:labelRow>")),
        LayoutsDocument(Layout("<ztml:labelRow><ztml:labelCell vertLine=\"inside\"/></ztml:labelRow>")),
        LayoutsDocument(Layout("<ztml:labelRow><ztml:labelCell horizLine=\"InsideBox\"/></ztml:labelRow>")),
        LayoutsDocument(Layout("<ztml:labelRow><ztml:labelCell span=\"2\"/></ztml:labelRow>")),
        // A cell over no rows, over more than the format holds, or over a word.
        LayoutsDocument(Layout("<ztml:labelRow><ztml:labelCell rowSpan=\"0\"/></ztml:labelRow>")),
        LayoutsDocument(Layout("<ztml:labelRow><ztml:labelCell rowSpan=\"256\"/></ztml:labelRow>")),
        LayoutsDocument(Layout("<ztml:labelRow><ztml:labelCell rowSpan=\"two\"/></ztml:labelRow>")),
        // Margins that are no numbers, an unknown attribute of the layout.
        LayoutsDocument(Layout("<ztml:labelRow><ztml:labelCell/></ztml:labelRow>",
                               " topMargin=\"half\"")),
        LayoutsDocument(Layout("<ztml:labelRow><ztml:labelCell/></ztml:labelRow>",
                               " columns=\"2\"")),
        // The three parts missing, out of order, or another element in the section.
        LayoutsDocument("<ztml:layouts><ztml:boxLayout id=\"L\"/></ztml:layouts>"),
        LayoutsDocument("<ztml:layouts><ztml:boxLayout id=\"L\"><ztml:boxLabels/>"
                        "<ztml:headerLabels/><ztml:footerLabels/></ztml:boxLayout></ztml:layouts>"),
        LayoutsDocument("<ztml:layouts><ztml:layout id=\"L\"/></ztml:layouts>"),
    };
    for (const QByteArray &bytes : refused)
        EXPECT_FALSE(PassesXmllint(bytes)) << bytes.constData();
}

} // namespace BoxLayoutSchemaTest
