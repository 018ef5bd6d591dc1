// Measuring and placing fields on a generated organisation with persons: the placeholders of
// empty fields, "..." for cut ones, wrapping to n lines after a label, borders and shadows,
// the editable field, picture frames and a picture's place in a wider cell.

#include "BoxFieldsFixture.h"

#include <gtest/gtest.h>

namespace kvx::test::BoxFieldsMeasureTest {

using namespace BoxFieldsFixture;

class BoxFieldsMeasure : public CBoxFieldsFixture
{};

TEST_F(BoxFieldsMeasure, EmptyFieldsMeasureTheirPlaceholders)
{
    CFieldDef *empty = newDef(0x101, "Responsibility"); // 14 characters, no value yet
    ASSERT_NE(empty, nullptr);
    XPtr<kvxl6::ILSItem> item = placeField(1, 1, empty);
    auto field = fieldFor(item.Get(), empty);
    ASSERT_NE(field->GetXField(), nullptr);
    ASSERT_TRUE(field->GetFieldValueText(true).isEmpty());

    const struct
    {
        bool reserve;
        bool names;
        bool editMode;
        const char *shown;
    } cases[] = {
        {false, false, false, "|"},
        {true, false, false, "<Responsibi>"},
        {true, true, true, "<Responsibi>"}, // reserving space wins
        {false, true, false, "<Responsibility>"},
        {false, false, true, "<Responsibility>"},
    };
    for (const auto &c : cases) {
        CLayoutInfo request;
        request.m_reserveSpace = c.reserve;
        request.m_showNames = c.names;
        box->SetEditMode(c.editMode);
        bool wrapped = true;
        const CDSize size = field->GetItemSize(wrapped, 0.0, &request);
        int lines = 0;
        const CDSize expected = measured(*field, QString::fromLatin1(c.shown), 0.0, {}, lines);
        EXPECT_DOUBLE_EQ(size.cx, expected.cx) << c.shown;
        EXPECT_DOUBLE_EQ(size.cy, expected.cy) << c.shown;
        EXPECT_FALSE(wrapped);
        EXPECT_EQ(lines, 1);
    }
    box->SetEditMode(false);

    // Without a layout request the empty field is one line high: "|".
    bool wrapped = true;
    const CDSize bar = field->GetItemSize(wrapped, 0.0, nullptr);
    int lines = 0;
    EXPECT_DOUBLE_EQ(bar.cy, measured(*field, QStringLiteral("|"), 0.0, {}, lines).cy);
    // A temporary box shows the field's name instead of its value.
    box->SetTemporary(true);
    const CDSize named = field->GetItemSize(wrapped, 0.0, nullptr);
    EXPECT_DOUBLE_EQ(named.cx, measured(*field, QStringLiteral("Responsibility"), 0.0, {}, lines).cx);
    box->SetTemporary(false);
}

TEST_F(BoxFieldsMeasure, TruncatedFieldsShowAnEllipsisUnlessTheirWrappedValueFits)
{
    CFieldDef *surname = def(COrgFields::surnameField);
    const QString value = QStringLiteral("Okafor Okonkwo-Lee");
    setText(surname, value);
    const struct
    {
        int wrap;
        double width;
        bool truncate;
        bool request;
        bool names;
        bool ellipsis;
    } cases[] = {
        {0, 0.0, true, true, false, true},   // without wrapping always cut
        {0, 9.0, true, true, false, true},   // whatever the width
        {0, 0.0, true, false, false, false}, // no layout request: no cutting
        {0, 0.0, true, true, true, false},   // names shown: no cutting
        {0, 0.0, false, true, false, false},
        {1, 9.0, true, true, false, false}, // wrapped and fitting
        {1, 0.2, true, true, false, true},  // wrapped and wider than the room
    };
    for (const auto &c : cases) {
        freshLayout();
        XPtr<kvxl6::ILSItem> item = placeField(1, 1, surname);
        auto field = extFieldFor(item.Get(), surname, c.wrap);
        field->SetTruncate(c.truncate);
        EXPECT_EQ(field->IsTruncate(), c.truncate);
        CLayoutInfo request;
        request.m_showNames = c.names;
        bool wrapped = false;
        const CDSize size = field->GetItemSize(wrapped, c.width, c.request ? &request : nullptr);
        int lines = 0;
        const QString shown = c.ellipsis ? QStringLiteral("...") : value;
        const CDSize expected = measured(*field, shown, c.width, {}, lines);
        EXPECT_DOUBLE_EQ(size.cx, std::max(expected.cx, c.width)) << c.wrap << ' ' << c.width;
        EXPECT_DOUBLE_EQ(size.cy, expected.cy) << c.wrap << ' ' << c.width;
        EXPECT_EQ(wrapped, lines > 1);
    }
}

TEST_F(BoxFieldsMeasure, WrappedValuesTakeTheirNLinesAfterTheirLabel)
{
    CFieldDef *title = def(2);
    const QString value = QStringLiteral("Head of research and development for the northern region");
    setText(title, value);
    XPtr<kvxl6::ILSItem> item = placeField(1, 1, title, true);
    auto field = extFieldFor(item.Get(), title, 2);
    QString label;
    field->GetLabel(label);
    EXPECT_EQ(label.toStdString(), "Title:");
    bool wrapped = false;
    const CDSize size = field->GetItemSize(wrapped, 0.0, nullptr);
    int lines = 0;
    const CDSize expected = measured(*field, value, 0.0, label, lines);
    EXPECT_EQ(lines, 2);
    EXPECT_TRUE(wrapped);
    EXPECT_DOUBLE_EQ(size.cx, expected.cx);
    EXPECT_DOUBLE_EQ(size.cy, expected.cy);
    EXPECT_GT(field->GetLabelSize().cx, 0.0);
    EXPECT_TRUE(box->IsWrappedFields());

    // Half of each side border widens the item; a room below the borders counts as none.
    field->SetCellBorders(0.1f, 0.0f, 0.3f, 0.0f, true, false);
    const CDSize bordered = field->GetItemSize(wrapped, 0.1, nullptr);
    const CDSize narrow = measured(*field, value, 0.0, label, lines);
    EXPECT_NEAR(bordered.cx, narrow.cx + 0.2, 1e-6);
    EXPECT_DOUBLE_EQ(bordered.cy, narrow.cy);

    // The field being edited is at least as large as the editor's rectangle, on one line.
    CLayoutInfo request;
    request.m_editableField = field.get();
    request.m_editableRect = CDRect(0.0, 0.0, 6.0, 0.05);
    const CDSize edited = field->GetItemSize(wrapped, 0.0, &request);
    EXPECT_FALSE(wrapped);
    EXPECT_DOUBLE_EQ(edited.cx, 6.0);
    EXPECT_DOUBLE_EQ(edited.cy, bordered.cy);
}

TEST_F(BoxFieldsMeasure, AShadowedFieldPlacesItsTextInsideTheShadowAndBorders)
{
    CFieldDef *surname = def(COrgFields::surnameField);
    setText(surname, QStringLiteral("Okafor"));
    XPtr<kvxl6::ILSItem> item = placeField(1, 1, surname);
    auto field = extFieldFor(item.Get(), surname, 0, true);
    field->SetCellBorders(0.1f, 0.0f, 0.2f, 0.0f, true, false);
    bool wrapped = false;
    const CDSize size = field->GetItemSize(wrapped, 0.0, nullptr);
    int lines = 0;
    const CDSize text = measured(*field, QStringLiteral("Okafor"), 0.0, {}, lines);
    EXPECT_NEAR(size.cx, text.cx + 0.05 + 0.15, 1e-6) << "shadow reach and half borders";
    EXPECT_NEAR(size.cy, text.cy + 0.04, 1e-9);

    field->SetItemRect(CDRect(1.0, 0.5, 1.0 + size.cx + 0.3, 0.5 + size.cy));
    EXPECT_DOUBLE_EQ(field->GetOrigin().x, 1.0);
    EXPECT_NEAR(field->GetTextOrigin().x, 1.05, 1e-6) << "after half the left border";
    EXPECT_DOUBLE_EQ(field->GetTextOrigin().y, 0.5);
    EXPECT_NEAR(field->GetTextSize().cx, size.cx + 0.3 - 0.05 - 0.15, 1e-6);
    EXPECT_NEAR(field->GetTextSize().cy, text.cy, 1e-9);
    field->SetItemHeight(1.0);
    EXPECT_DOUBLE_EQ(field->GetSize().cy, 1.0);
    EXPECT_NEAR(field->GetTextSize().cy, 0.96, 1e-9);
}

TEST_F(BoxFieldsMeasure, PictureFieldsMeasureTheirFramedPicture)
{
    CFieldDef *photo = newDef(0xC05, "Photo");
    ASSERT_NE(photo, nullptr);
    XPtr<kvxl6::ILSItem> item = placeField(1, 1, photo);
    auto field = fieldFor(item.Get(), photo);
    ASSERT_NE(field->GetXField(), nullptr);
    EXPECT_TRUE(field->IsPicture());
    EXPECT_EQ(field->GetFieldType(), CZTField::ftPicture);
    CZTField unbound(box, dynamic_cast<kvxl6::ILSField *>(item.Get()), &info, nullptr);
    EXPECT_TRUE(unbound.IsPicture()) << "the layout field's definition says so";

    // No picture look: 20 by 25 points, framed and outer alike.
    CDSize frame, outer;
    const CDSize plain = field->GetPictureFrame(&frame, &outer, true);
    for (const CDSize &size : {plain, frame, outer}) {
        EXPECT_NEAR(size.cx, 20 * kPoint, 1e-12);
        EXPECT_NEAR(size.cy, 25 * kPoint, 1e-12);
    }
    bool wrapped = true;
    const CDSize measuredSize = field->GetItemSize(wrapped, 0.0, nullptr);
    EXPECT_FALSE(wrapped);
    EXPECT_NEAR(measuredSize.cx, 20 * kPoint, 1e-12);
    EXPECT_NEAR(measuredSize.cy, 25 * kPoint, 1e-12);

    // A framed look: the picture's size plus twice the frame's width; the outer size adds the
    // image shadow's reach.
    const struct
    {
        std::int32_t sizeMode;
        CDSize picture;
    } cases[] = {{ismAutoFrame, {20 * kPoint, 25 * kPoint}}, {ismAutoScale, {1.0, 0.5}}};
    for (const auto &c : cases) {
        auto ext = extFieldFor(item.Get(), photo, 0);
        const CZtImageStyle style = framedStyle(c.sizeMode, 0);
        ext->SetImageStyle(style);
        CShadowStyle shadow(CShadowStyle::AllMembers);
        shadow.m_style = ssDrop;
        shadow.m_offsetX = 0.05;
        shadow.m_offsetY = 0.04;
        ext->SetImageShadow(shadow);
        const double border = CZTBoxStyle(style, nullptr, &chart).GetBorderWidth();
        ASSERT_GT(border, 0.0);
        const CDSize picture = ext->GetPictureFrame(&frame, &outer, true);
        EXPECT_NEAR(picture.cx, c.picture.cx, 1e-12);
        EXPECT_NEAR(picture.cy, c.picture.cy, 1e-12);
        EXPECT_NEAR(frame.cx, c.picture.cx + 2 * border, 1e-12);
        EXPECT_NEAR(frame.cy, c.picture.cy + 2 * border, 1e-12);
        CDRect reach(0, 0, frame.cx, frame.cy);
        ASSERT_TRUE(CChartUnits::GetShadowRect(reach, shadow));
        EXPECT_NEAR(outer.cx, reach.right, 1e-12);
        EXPECT_NEAR(outer.cy, reach.bottom, 1e-12);
        EXPECT_GT(outer.cx, frame.cx);
        const CDSize item = ext->GetItemSize(wrapped, 3.0, nullptr);
        EXPECT_DOUBLE_EQ(item.cx, outer.cx) << "a picture does not widen to the room";
        EXPECT_DOUBLE_EQ(item.cy, outer.cy);
        EXPECT_DOUBLE_EQ(ext->GetTextSize().cx, frame.cx);
    }
}

TEST_F(BoxFieldsMeasure, APictureTakesItsPlaceInAWiderCellByItsAlignment)
{
    CFieldDef *photo = newDef(0xC05, "Photo");
    ASSERT_NE(photo, nullptr);
    XPtr<kvxl6::ILSItem> item = placeField(1, 1, photo);
    const struct
    {
        std::uint8_t alignment;
        double across; ///< share of the growth the picture moves right
        double down;
    } cases[] = {{0x0, 0.0, 0.0}, {0x2 | 0x8, 1.0, 1.0}, {0x6 | 0x18, 0.5, 0.5}, {0x4 | 0x10, 0, 0}};
    for (const auto &c : cases) {
        auto ext = extFieldFor(item.Get(), photo, 0);
        const CZtImageStyle style = framedStyle(ismAutoScale, c.alignment);
        ext->SetImageStyle(style);
        bool wrapped = false;
        const CDSize size = ext->GetItemSize(wrapped, 0.0, nullptr);
        const CDSize frame = ext->GetTextSize();
        ext->SetItemRect(CDRect(0.5, 0.25, 0.5 + size.cx + 0.4, 0.25 + size.cy + 0.2));
        EXPECT_NEAR(ext->GetTextOrigin().x, 0.5 + 0.4 * c.across, 1e-9) << int(c.alignment);
        EXPECT_NEAR(ext->GetTextOrigin().y, 0.25 + 0.2 * c.down, 1e-9) << int(c.alignment);
        EXPECT_NEAR(ext->GetTextSize().cx, frame.cx, 1e-9) << "the frame keeps its size";
        EXPECT_NEAR(ext->GetTextSize().cy, frame.cy, 1e-9);
        EXPECT_NEAR(ext->GetSize().cx, size.cx + 0.4, 1e-9);

        // A taller row: only the vertical alignment moves it.
        ext->SetItemRect(CDRect(0.5, 0.25, 0.5 + size.cx, 0.25 + size.cy));
        ext->SetItemHeight(size.cy + 0.6);
        EXPECT_NEAR(ext->GetTextOrigin().x, 0.5, 1e-9);
        EXPECT_NEAR(ext->GetTextOrigin().y, 0.25 + 0.6 * c.down, 1e-9) << int(c.alignment);
        EXPECT_NEAR(ext->GetTextSize().cy, frame.cy, 1e-9);

        // The picture itself lies inside the frame's lines, in the cell.
        ext->SetItemRect(CDRect(0.5, 0.25, 0.5 + size.cx, 0.25 + size.cy));
        ext->SetDrawInfo(CDPoint(1.0, 2.0), CDPoint(1.0, 2.0), CDSize(2, 1));
        const double border = CZTBoxStyle(style, nullptr, &chart).GetBorderWidth();
        const CDRect real = ext->GetRealPictureRect();
        EXPECT_NEAR(real.left, 1.5 + border, 1e-9);
        EXPECT_NEAR(real.top, 2.25 + border, 1e-9);
        EXPECT_NEAR(real.Width(), frame.cx - 2 * border, 1e-9);
        EXPECT_NEAR(real.Height(), frame.cy - 2 * border, 1e-9);
    }

    // Keeping proportions fits the style's own size into the frame: a frame measured for a
    // square, then shown with a style four times as wide as high.
    auto ext = extFieldFor(item.Get(), photo, 0);
    CZtImageStyle style = framedStyle(ismAutoScale, 0x6 | 0x18);
    style.m_rect = CDRect(0.0, 0.0, 1.0, 1.0);
    ext->SetImageStyle(style);
    bool wrapped = false;
    const CDSize size = ext->GetItemSize(wrapped, 0.0, nullptr);
    ext->SetItemRect(CDRect(0.0, 0.0, size.cx, size.cy));
    style.m_members |= CZtImageStyle::mKeepAspect;
    style.m_keepAspect = 1;
    style.m_rect = CDRect(0.0, 0.0, 1.0, 0.25);
    ext->SetImageStyle(style);
    const double border = CZTBoxStyle(style, nullptr, &chart).GetBorderWidth();
    const CDRect inside(border, border, size.cx - border, size.cy - border);
    const zt::gfx::RectF fitted =
        CZTBoxStyle::GetAspectRatioRect(inside, CDSize(1.0, 0.25), &style);
    const CDRect real = ext->GetRealPictureRect();
    EXPECT_NEAR(real.left, fitted.x, 1e-9);
    EXPECT_NEAR(real.top, fitted.y, 1e-9);
    EXPECT_NEAR(real.Width(), fitted.width, 1e-9);
    EXPECT_NEAR(real.Height(), fitted.height, 1e-9);
    EXPECT_NEAR(real.Width() / real.Height(), 4.0, 1e-6);
}

} // namespace kvx::test::BoxFieldsMeasureTest
