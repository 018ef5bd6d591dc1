// Decorated lists: which decoration a cell shows, the decoration model's storage and copies,
// the background fill, and column captions shown in a font able to show them.

#include "Panovex/Lists/CustomDecoratedListCtrl.h"
#include "Panovex/Lists/CustomDecoratedListCtrlHeader.h"
#include "Panovex/Lists/ListDecorModel.h"

#include <QtGui/QFontDatabase>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace kvx::test::CustomDrawDecorTest {

using namespace nsCustomDraw;

TEST(CustomDrawDecor, RowsFirstAgainstColumnsFirst)
{
    struct Case
    {
        bool rowsFirst;
        int item, subItem;
        std::uint32_t text;
        const char *why;
    };
    const Case cases[] = {
        {false, 1, 2, 0x000002, "both decorated, columns first: the column's"},
        {true, 1, 2, 0x000001, "both decorated, rows first: the row's"},
        {false, 1, 0, 0x000001, "only the row decorated"},
        {true, 0, 2, 0x000002, "only the column decorated"},
    };
    for (const Case &c : cases) {
        auto *model = new CListDecorModel(c.rowsFirst);
        model->SetRowTextDecor(1, CListDecorSet(0x0000AA, 0x000001, nullptr));
        model->SetColTextDecor(2, CListDecorSet(0x0000BB, 0x000002, nullptr));
        CCustomDecoratedListCtrl list(model, true);
        EXPECT_EQ(list.FgColorForSubItem(c.item, c.subItem, 0, 0), c.text) << c.why;
    }
    CCustomDecoratedListCtrl bare;
    EXPECT_EQ(bare.FgColorForSubItem(0, 0, 0, 0), bare.GetTextColor()) << "no model";
    EXPECT_EQ(bare.BkColorForSubItem(0, 0, 0, 0), bare.GetTextBkColor());
    EXPECT_EQ(bare.FontForSubItem(0, 0, 0, 0), nullptr);
}

TEST(CustomDrawDecor, ASubItemOfPureBlueIsPaintedOneStepOff)
{
    auto *model = new CListDecorModel();
    model->SetColTextDecor(0, CListDecorSet(0xFFFFFF, kPureBlue, nullptr));
    CCustomDecoratedListCtrl list(model, true);
    CCustomDrawRecord record;
    record.stage = kSubItemPrePaint;
    list.CustomDraw(record);
    EXPECT_EQ(record.clrText, kNearBlue);
}

TEST(CustomDrawDecor, ModelStorage)
{
    CListDecorModel model;
    model.SetRowTextDecor(10, CListDecorSet(1, 2, nullptr));
    EXPECT_EQ(model.RowDecors().size(), 11u);
    for (int row = 0; row < 10; ++row)
        EXPECT_FALSE(model.RowTextDecorIsSet(row)) << row;
    EXPECT_TRUE(model.RowTextDecorIsSet(10));
    EXPECT_FALSE(model.RowTextDecorIsSet(11));
    EXPECT_EQ(model.GetRowTextDecor(10).m_text, 2u);
    model.SetRowTextDecor(10, CListDecorSet(3, 4, nullptr));
    EXPECT_EQ(model.GetRowTextDecor(10).m_text, 4u) << "replaced";
    model.DeleteColTextDecor(4);
    EXPECT_EQ(model.ColumnDecors().size(), 5u) << "deleting past the end grows the array";
    EXPECT_FALSE(model.ColTextDecorIsSet(4));
    EXPECT_THROW(model.SetColTextDecor(-1, CListDecorSet()), std::invalid_argument);
    EXPECT_THROW(model.RowTextDecorIsSet(-1), std::invalid_argument);
    EXPECT_THROW(model.DeleteRowTextDecor(-2), std::invalid_argument);
    EXPECT_EQ(model.ColumnDecors().size(), 5u) << "nothing stored";
    const CListDecorSet plain;
    EXPECT_EQ(plain.m_background, 0x00FFFFFFu);
    EXPECT_EQ(plain.m_text, 0u);
    EXPECT_EQ(plain.m_font, nullptr);
}

TEST(CustomDrawDecor, ACopiedModelOutlivesItsSource)
{
    auto source = std::make_unique<CListDecorModel>(true, true, 0x123456);
    source->SetColTextDecor(1, CListDecorSet(5, 6, nullptr));
    source->SetRowTextDecor(0, CListDecorSet(7, 8, nullptr));
    CListDecorModel copy(*source);
    CListDecorModel assigned;
    assigned = *source;
    EXPECT_NE(copy.ColumnDecors()[1].get(), source->ColumnDecors()[1].get()) << "its own set";
    source.reset();
    for (const CListDecorModel *model : {&copy, &assigned}) {
        EXPECT_TRUE(model->m_rowsFirst);
        EXPECT_TRUE(model->m_paintBackground);
        EXPECT_EQ(model->m_background, 0x123456u);
        ASSERT_TRUE(model->ColTextDecorIsSet(1));
        EXPECT_EQ(model->GetColTextDecor(1).m_text, 6u);
        EXPECT_EQ(model->GetRowTextDecor(0).m_background, 7u);
    }
}

TEST(CustomDrawDecor, PaintBackgroundFillsTheListFirst)
{
    for (const bool fill : {true, false}) {
        auto *model = new CListDecorModel(false, fill, 0x0000FF00); // green
        CCustomDecoratedListCtrl list(model, true);
        list.InsertColumn(0, QStringLiteral("Name"));
        list.InsertItem(0, QStringLiteral("one"));
        list.resize(300, 200);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        const QImage shot = list.viewport()->grab().toImage();
        const QColor below = shot.pixelColor(shot.width() / 2, shot.height() - 5);
        EXPECT_EQ(below == QColor(0, 255, 0), fill) << "fill: " << fill;
    }
}

TEST(CustomDrawDecor, CaptionsGetAFontPerMask)
{
    CCustomDecoratedListCtrl list;
    const CCustomDecoratedListCtrlHeader &header = *list.GetCustomHeaderCtrl();
    list.InsertColumn(0, QStringLiteral("Name"));
    list.InsertColumn(1, QStringLiteral("Όνομα"));
    list.InsertColumn(2, QStringLiteral("Επώνυμο"));
    list.InsertColumn(3, QStringLiteral("City"));
    ASSERT_EQ(list.GetColumnCount(), 4);
    ASSERT_EQ(header.ColumnCodePages().size(), 2u) << "the Greek captions only";
    const std::uint32_t greek = header.ColumnCodePages().at(1);
    EXPECT_EQ(header.ColumnCodePages().at(2), greek);
    EXPECT_TRUE(greek & 0x8) << "the Greek code page";
    EXPECT_EQ(header.FontCache().size(), 1u) << "one font serves both";
    auto &head = *list.GetCustomHeaderCtrl();
    const QFont *font = head.GetFontForItem(1, 0);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(head.GetFontForItem(2, 0), font);
    EXPECT_TRUE(QFontDatabase::writingSystems(font->family()).contains(QFontDatabase::Greek))
        << font->family().toStdString();
    EXPECT_EQ(head.GetFontForItem(0, 0), nullptr);
    EXPECT_EQ(head.GetFontForItem(4, 0), nullptr) << "the column count";
    EXPECT_EQ(head.GetFontForItem(-1, 0), nullptr);
    EXPECT_EQ(head.SectionFont(1), font) << "the header paints the section with it";

    // A plain caption drops its own column's mask and leaves the others where they are.
    list.SetColumnCaption(1, QStringLiteral("First name"));
    ASSERT_EQ(header.ColumnCodePages().size(), 1u);
    EXPECT_EQ(header.ColumnCodePages().count(2), 1u) << "the Greek surname keeps its mask";
    EXPECT_EQ(head.GetFontForItem(1, 0), nullptr);
    EXPECT_EQ(head.GetFontForItem(2, 0), font);
    EXPECT_EQ(header.FontCache().size(), 1u) << "no font made for plain text";
    // Deleting a column moves the later columns' masks down with them.
    list.DeleteColumn(0);
    ASSERT_EQ(header.ColumnCodePages().size(), 1u);
    EXPECT_EQ(header.ColumnCodePages().count(1), 1u);
    EXPECT_EQ(head.GetFontForItem(1, 0), font) << "the surname, now column 1";
    // Inserting a column before it moves its mask up with it.
    list.InsertColumn(0, QStringLiteral("Id"));
    EXPECT_EQ(head.GetFontForItem(2, 0), font);
    EXPECT_EQ(head.GetFontForItem(1, 0), nullptr);
}

} // namespace kvx::test::CustomDrawDecorTest
