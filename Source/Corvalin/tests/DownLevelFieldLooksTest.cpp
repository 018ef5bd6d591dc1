// A field value whose box holds a look of its own for the field, in the down-level body: the
// look is written as the value's attribute list, and the older readers give the box that look
// back.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "DownLevelFieldValuesFixture.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XLayout5.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kvx::test::DownLevelFieldLooksTest {

using namespace chart_file;
using namespace DownLevelFieldValuesFixture;

/// Puts `field` in `layout` (a version-5 layout the project just made for a conversion) and
/// flags its item (item style member B, bit 0x4000), as a conversion that builds the layout
/// before it is sealed.
void flagFieldItem(kvxls::ILSBoxLayout &layout, XChFieldDef &field)
{
    auto *own = dynamic_cast<CBoxLayout *>(&layout);
    ASSERT_NE(own, nullptr);
    own->Detach();
    struct CSealAgain
    {
        CBoxLayout *layout;
        ~CSealAgain() { layout->Seal(); }
    } sealAgain{own};
    layout.AddField(&field);
    CLSBoxLayoutStyle grid(CLSBoxLayoutStyle::AllMembers);
    ASSERT_TRUE(layout.GetStyle(grid));
    for (int row = 0; row < grid.m_rows; ++row) {
        for (int column = 0; column < grid.m_columns; ++column) {
            XPtr<kvxls::ILSCell> cell;
            if (!layout.GetCell(row, column, &cell) || !cell)
                continue;
            for (int r = 0; r < cell->GetRowCount(); ++r) {
                XPtr<kvxls::ILSRow> any;
                auto *items = cell->GetRow(r, &any) && any
                                  ? dynamic_cast<kvxls::ILSItemsRow *>(any.Get())
                                  : nullptr;
                for (int i = 0; items && i < items->GetItemCount(); ++i) {
                    XPtr<kvxls::ILSItem> item;
                    auto *shown = items->GetItem(i, &item) && item
                                      ? dynamic_cast<kvxls::ILSField *>(item.Get())
                                      : nullptr;
                    XPtr<XChFieldDef> def;
                    if (!shown || (shown->GetFieldDef(&def), def.Get() != &field))
                        continue;
                    XPropAuto<CLSItemStyleProp> flag(CLSItemStyle::mOptionB);
                    flag.m_options = lioOptionB;
                    item->AsDataUnknown()->SetProp(&flag);
                    CLSItemStyle check(CLSItemStyle::AllMembers);
                    EXPECT_TRUE(item->GetItemStyle(check));
                    EXPECT_TRUE((check.m_members & CLSItemStyle::mOptionB) &&
                                (check.m_options & lioOptionB))
                        << "the item is flagged: " << check.m_members << " " << check.m_options;
                    return;
                }
            }
        }
    }
    FAIL() << "the layout shows the field";
}

/// A shadow's offsets as they show: negated by its direction.
double signedX(const CShadowStyle &shadow)
{
    const bool negated = shadow.m_direction == sdHorzNegated || shadow.m_direction == sdBothNegated;
    return negated ? -shadow.m_offsetX : shadow.m_offsetX;
}
double signedY(const CShadowStyle &shadow)
{
    const bool negated = shadow.m_direction == sdVertNegated || shadow.m_direction == sdBothNegated;
    return negated ? -shadow.m_offsetY : shadow.m_offsetY;
}

/// The kinds of the boxes below `position`, nested by branch.
std::string shapeOf(XChPosition *position)
{
    auto *box = dynamic_cast<CPosition *>(position);
    std::string text;
    for (std::size_t i = 0; box && i < box->Children().size(); ++i) {
        CPosition *child = box->Children()[i].Get();
        text += (i ? " " : "") + std::to_string(child->GetKind()) + "(" + shapeOf(child) + ")";
    }
    return text;
}

TEST_F(DownLevelFieldValues, ABoxsOwnLookOfAValueIsItsAttributeListAndReadsBack)
{
    XChFieldDef *field = textField();
    ASSERT_NE(field, nullptr);
    CFieldFmt *standIn = formatOf(*box, *field);
    ASSERT_NE(standIn, nullptr);
    ASSERT_TRUE(standIn->IsStandIn()) << "a generated box keeps the design's look";
    // The format command on the box's value: the stand-in becomes the box's own format. The
    // look is given whole, as the format sheets give it: a field whose design holds no font
    // of its own has nothing to take the members left open from, and refuses a part.
    XPropAuto<CTextStyleProp> look(CTextStyle::AllMembers);
    look.SetFaceName(QStringLiteral("Courier New"));
    look.m_font.lfCharSet = 0;
    look.m_font.lfHeight = -17;
    look.m_font.lfWeight = 700;
    look.m_font.lfItalic = 1;
    look.m_font.lfUnderline = 1;
    look.m_color = 0x0000FF;
    look.m_alignment = CTextStyle::alignCenter;
    look.m_wordWrap = 1;
    project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(standIn), &look));
    XPropAuto<CTextShadowProp> shade(CShadowStyle::AllMembers);
    shade.m_style = ssDrop;
    shade.m_offsetX = 0.25;
    shade.m_offsetY = 0.125;
    shade.m_direction = sdBothNegated;
    shade.m_color = 0x000000;
    shade.m_highlight = 0xFFFFFF;
    CFieldFmt *own = formatOf(*box, *field);
    ASSERT_NE(own, nullptr);
    ASSERT_FALSE(own->IsStandIn()) << "the box holds a look of its own for the field";
    project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(own), &shade));
    // A second box takes the look without a shadow: its list says "no shadow" alone.
    ASSERT_GE(generator->Boxes().size(), 2u);
    CPosition *plainBox = generator->Boxes()[1];
    CFieldFmt *plainStandIn = formatOf(*plainBox, *field);
    ASSERT_NE(plainStandIn, nullptr);
    project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(plainStandIn), &look));
    ASSERT_FALSE(formatOf(*plainBox, *field)->IsStandIn());

    // The box is given a layout, which the host converts into one whose item of the field is
    // flagged.
    XPtr<CDataUnknown> made = project->Creation().MakeTopLevel(ciBoxLayout6, -1);
    ASSERT_TRUE(made);
    XPropAuto<CL6PosStyleProp> layout(CL6PosStyle::mBoxLayout);
    layout.m_boxLayout =
        XPtr<kvxl6::ILSBoxLayout>(static_cast<XObj *>(static_cast<XObject *>(made.Get())));
    project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(box), &layout));
    host.backing.convert = [field](kvxls::ILSBoxLayout *layout5, kvxl6::ILSBoxLayout *,
                                   bool toVersion6) {
        if (!toVersion6 && layout5)
            flagFieldItem(*layout5, *field);
    };
    int index = -1;
    const QByteArray bytes = body(static_cast<XObj *>(field), &index);
    host.backing.convert = nullptr;
    ASSERT_GE(index, 0);
    const std::vector<std::vector<std::uint32_t>> list = attributesOf(entryOf(bytes, index));
    ASSERT_FALSE(list.empty()) << "the value carries an attribute list";
    std::map<std::uint32_t, std::uint32_t> byId;
    std::vector<std::uint32_t> order;
    for (const auto &attribute : list) {
        byId[attribute[0]] = attribute[1];
        order.push_back(attribute[0]);
        EXPECT_EQ(attribute[2], 0u) << "no run positions in a value's look";
    }
    EXPECT_EQ(order, (std::vector<std::uint32_t>{5, 6, 7, 2, 9, 1, 3, 14, 13, 12, 11, 10}));
    EXPECT_EQ(byId[5], 1u) << "the layout the box shows has the field in a flagged item";
    EXPECT_EQ(byId[6], 1u) << "word wrap";
    EXPECT_EQ(byId[7], 1u) << "centred";
    EXPECT_EQ(byId[9], 17u) << "the height";
    EXPECT_EQ(byId[1], 0x1u | 0x2u | 0x4u) << "bold, italic, underlined";
    EXPECT_EQ(byId[3], 0x0000FFu);
    EXPECT_EQ(byId[14], 1u) << "a drop shadow";
    EXPECT_EQ(byId[13], std::uint32_t(-36)) << "horizontal offset, negated by direction";
    EXPECT_EQ(byId[12], std::uint32_t(-18)) << "vertical offset, negated by direction";
    // The other boxes keep the design's look and write no list.
    int lists = 0;
    comparable(bytes, lists);
    EXPECT_EQ(lists, 2);

    // Saved down-level and read by the older readers, the box gets its look back.
    project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart), ciSubChart);
    const QByteArray file = saved(*project, 1);
    XPtr<CProject> reopened = emptyProject(host);
    ASSERT_TRUE(reopened);
    ASSERT_EQ(readInto(host, *reopened, file), prOk);
    auto *readChart = dynamic_cast<CSubChart *>(reopened->Document().OwnSubChart());
    ASSERT_NE(readChart, nullptr);
    XPtr<XChPosition> readTop;
    ASSERT_TRUE(readChart->GetTopPosition(&readTop));
    XPtr<XChPosition> sourceTop;
    ASSERT_TRUE(subChart->GetTopPosition(&sourceTop));
    // The boxes stand at the same places of the tree read back, the whole tree with them.
    EXPECT_EQ(shapeOf(readTop.Get()), shapeOf(sourceTop.Get()));
    XChFieldDef *readField = nullptr;
    ASSERT_TRUE(reopened->GetFieldDef(index, &readField));
    XPtr<XChFieldDef> heldField;
    heldField.Attach(readField);
    XPtr<XObj> readHeld;
    const auto readFormatOf = [&](CPosition *source) -> CFieldFmt * {
        std::vector<std::size_t> path;
        if (!pathTo(dynamic_cast<CPosition *>(sourceTop.Get()), source, path))
            return nullptr;
        auto *readBox = dynamic_cast<CPosition *>(readTop.Get());
        for (std::size_t step : path) {
            if (!readBox || step >= readBox->Children().size())
                return nullptr;
            readBox = readBox->Children()[step].Get();
        }
        readHeld.Release();
        if (!readBox || !readBox->FindField(int(readField->GetId()), &readHeld) || !readHeld)
            return nullptr;
        return dynamic_cast<CFieldFmt *>(readHeld->AsDataUnknown());
    };
    CFieldFmt *plainFormat = readFormatOf(plainBox);
    ASSERT_NE(plainFormat, nullptr);
    EXPECT_FALSE(plainFormat->IsStandIn());
    CTextStyle plainLook(CTextStyle::AllMembers);
    ASSERT_TRUE(plainFormat->GetTextStyle(plainLook, true));
    EXPECT_EQ(plainLook.FaceName(), QStringLiteral("Courier New"));
    CShadowStyle noShade(CShadowStyle::AllMembers);
    plainFormat->GetShadowStyle(noShade, true);
    EXPECT_EQ(noShade.m_style, ssNone);
    CFieldFmt *readFormat = readFormatOf(box);
    ASSERT_NE(readFormat, nullptr);
    EXPECT_FALSE(readFormat->IsStandIn());
    CTextStyle readLook(CTextStyle::AllMembers);
    ASSERT_TRUE(readFormat->GetTextStyle(readLook, true));
    EXPECT_EQ(readLook.FaceName(), QStringLiteral("Courier New"));
    EXPECT_EQ(std::abs(readLook.m_font.lfHeight), 17);
    EXPECT_GE(readLook.m_font.lfWeight, 550);
    EXPECT_TRUE(readLook.m_font.lfItalic);
    EXPECT_TRUE(readLook.m_font.lfUnderline);
    EXPECT_EQ(readLook.m_color, 0x0000FFu);
    EXPECT_EQ(readLook.m_alignment & CTextStyle::alignHorzMask, CTextStyle::alignCenter);
    EXPECT_TRUE(readLook.m_wordWrap);
    CShadowStyle readShade(CShadowStyle::AllMembers);
    ASSERT_TRUE(readFormat->GetShadowStyle(readShade, true));
    EXPECT_EQ(readShade.m_style, ssDrop);
    // The reader keeps the offsets as stored, signed by the direction they were written in.
    EXPECT_NEAR(signedX(readShade), -0.25, 1e-9);
    EXPECT_NEAR(signedY(readShade), -0.125, 1e-9);
    reopened->ClearHistory(true, true);
}

} // namespace kvx::test::DownLevelFieldLooksTest
