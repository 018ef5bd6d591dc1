// The property catalogue's rows over a small catalogue built as the sheets build theirs
// (addCtgr, then the attributes chained with +): the row arithmetic of categories and their
// attributes, the categories found by kind (none of a kind not built), the valid rows, the
// attribute states, and the search over the categories from either end.

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Widgora/PropInfo/XPropAttr.h"
#include "Widgora/PropInfo/XPropCtgr.h"
#include "Widgora/PropInfo/XPropInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::PropCatalogueRowsTest {

std::unique_ptr<CXPropCtgr> ctgrOf(EXProperty kind)
{
    XPtr<XProperty> made;
    XCreateProp(&made, kind);
    return std::make_unique<CXPropCtgr>(made.Get());
}

/// Box (colour, width), line (width), text (face, size, colour), no picture category.
struct CSmallCatalogue
{
    CXPropInfo info{CXPropInfo::withoutRows};
    CXPropAttr boxColour{1}, boxWidth{2}, lineWidth{4}, textFace{1}, textSize{2}, textColour{8};
    CXPropCtgr *box = nullptr;
    CXPropCtgr *line = nullptr;
    CXPropCtgr *text = nullptr;

    CSmallCatalogue()
    {
        box = info.addCtgr(ctgrOf(xpBoxStyle));
        *box + boxColour + boxWidth;
        line = info.addCtgr(ctgrOf(xpLineStyle));
        *line + lineWidth;
        text = info.addCtgr(ctgrOf(xpTextStyle));
        *text + textFace + textSize + textColour;
    }
};

TEST(PropCatalogueRows, CategoriesAndAttributesTakeTheirRowsInOrder)
{
    CSmallCatalogue c;
    ASSERT_NE(c.box, nullptr);
    ASSERT_NE(c.line, nullptr);
    ASSERT_NE(c.text, nullptr);
    struct Row
    {
        const CXPropCtgr *ctgr;
        int itsRow, first, last;
    };
    const Row rows[] = {{c.box, 1, 2, 3}, {c.line, 4, 5, 5}, {c.text, 6, 7, 9}};
    for (const Row &row : rows) {
        int first = 0, last = 0;
        EXPECT_TRUE(row.ctgr->getChildRows(first, last)) << row.itsRow;
        EXPECT_EQ(row.ctgr->getItsRow(), row.itsRow);
        EXPECT_EQ(first, row.first) << row.itsRow;
        EXPECT_EQ(last, row.last) << row.itsRow;
        EXPECT_EQ(c.info.getRow(row.itsRow), row.ctgr);
        EXPECT_TRUE(row.ctgr->isPassiveCategory()) << "passive until a sheet includes it";
        EXPECT_EQ(row.ctgr->getPropInfo(), &c.info);
        for (int r = row.first; r <= row.last; ++r)
            EXPECT_EQ(c.info.getRow(r)->getPropCtgr(), row.ctgr) << r;
    }
    EXPECT_EQ(c.info.getRow(8), &c.textSize);
    EXPECT_EQ(c.info.getRowCount(), 9);

    int first = 0, last = 0;
    EXPECT_FALSE(c.boxWidth.getChildRows(first, last)) << "an attribute has no child rows";
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
    CXPropCtgr *empty = c.info.addCtgr(ctgrOf(xpSpacingStyle));
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->getChildRows(first, last)) << "a category without attributes";
    EXPECT_EQ(empty->getItsRow(), 10);
}

TEST(PropCatalogueRows, CategoriesAreFoundByKindAndAKindNotBuiltHasNone)
{
    CSmallCatalogue c;
    EXPECT_EQ(c.info.getBoxCtgr(), c.box);
    EXPECT_EQ(c.info.getLineCtgr(), c.line);
    EXPECT_EQ(c.info.getTextCtgr(), c.text);
    EXPECT_EQ(c.info.getPictCtgr(), nullptr) << "built without a picture category";
    EXPECT_EQ(c.info.getSpacingCtgr(), nullptr);
    EXPECT_EQ(c.info.getPosLayoutCtgr(), nullptr);
    EXPECT_EQ(c.info.addCtgr(ctgrOf(xpBoxStyle)), nullptr) << "one category per kind";
    EXPECT_EQ(c.info.addCtgr(std::make_unique<CXPropCtgr>(nullptr)), nullptr) << "no property";
    EXPECT_EQ(c.info.getRowCount(), 9) << "refused categories take no row";
    CXPropCtgr *layout = c.info.addCtgr(ctgrOf(xpPosLayout));
    EXPECT_EQ(c.info.getPosLayoutCtgr(), layout);
    EXPECT_EQ(layout->getXProperty()->GetPropId(), xpPosLayout);
}

TEST(PropCatalogueRows, OnlyTheRowsTheCatalogueHoldsAreValid)
{
    CSmallCatalogue c;
    struct Case
    {
        int row;
        bool valid;
    };
    const Case cases[] = {{-1, false}, {0, false}, {1, true}, {9, true}, {10, false}};
    for (const Case &k : cases) {
        EXPECT_EQ(c.info.isValidRow(k.row), k.valid) << k.row;
        EXPECT_EQ(c.info.getRow(k.row) != nullptr, k.valid) << k.row;
    }
    CXPropInfo bare{CXPropInfo::withoutRows};
    EXPECT_FALSE(bare.isValidRow(1));
    EXPECT_FALSE(bare.isValidRow(0));
}

TEST(PropCatalogueRows, ThePropertiesHandedToTheAnalyzerFaceMakeTheirCategoriesActive)
{
    CSmallCatalogue c;
    IXPropSink *analyzer = c.info.getPropAnalyzer();
    ASSERT_NE(analyzer, nullptr);
    c.info.prepareAnalyzer();
    XPtr<XProperty> line;
    ASSERT_TRUE(XCreateProp(&line, xpLineStyle));
    EXPECT_TRUE(analyzer->analyze(line.Get()));
    EXPECT_FALSE(c.line->isPassiveCategory()) << "the line category took the property";
    EXPECT_TRUE(c.box->isPassiveCategory()) << "no box property came";
    EXPECT_TRUE(c.text->isPassiveCategory());
    XPtr<XProperty> picture;
    ASSERT_TRUE(XCreateProp(&picture, xpPictureStyle));
    EXPECT_FALSE(analyzer->analyze(picture.Get())) << "no picture category in this catalogue";
}

TEST(PropCatalogueRows, TheStatesAnswerAsTheSheetsReadThem)
{
    struct Case
    {
        int state;
        bool disabled, readOnly, editable, doubtful;
    };
    const Case cases[] = {{0, true, false, false, false},
                          {1, false, true, false, false},
                          {2, false, false, true, false},
                          {3, false, false, true, true}};
    for (const Case &k : cases) {
        CXPropAttr attr(0, k.state);
        EXPECT_EQ(attr.isDisabled(), k.disabled) << k.state;
        EXPECT_EQ(attr.isReadOnly(), k.readOnly) << k.state;
        EXPECT_EQ(attr.isEditable(), k.editable) << k.state;
        EXPECT_EQ(attr.isDoubtful(), k.doubtful) << k.state;
        attr.doInclude();
        EXPECT_TRUE(attr.isEditable() && !attr.isDoubtful()) << k.state << ": included";
    }
}

TEST(PropCatalogueRows, TheSearchVisitsTheCategoriesFromEitherEndUntilOneMeetsTheCondition)
{
    CSmallCatalogue c;
    struct Case
    {
        bool fromFirst;
        EXProperty wanted;
        std::vector<const CXPropCtgr *> visited;
        const CXPropCtgr *found;
    };
    const Case cases[] = {
        {true, xpLineStyle, {c.box, c.line}, c.line},
        {false, xpLineStyle, {c.text, c.line}, c.line},
        {true, xpPictureStyle, {c.box, c.line, c.text}, nullptr},
    };
    for (const Case &k : cases) {
        std::vector<const CXPropCtgr *> visited;
        EXProperty wanted = k.wanted;
        CXPropInfo::CFnInfo search([&](CXPropCtgr *ctgr, void *) { visited.push_back(ctgr); },
                                   [](CXPropCtgr *ctgr, void *data) {
                                       return ctgr->getKind() == *static_cast<EXProperty *>(data);
                                   },
                                   &wanted, k.fromFirst);
        EXPECT_EQ(c.info.searchCtgr(search), k.found);
        EXPECT_EQ(search.getResult(), k.found);
        EXPECT_EQ(visited, k.visited);
    }
}

} // namespace kvx::test::PropCatalogueRowsTest
