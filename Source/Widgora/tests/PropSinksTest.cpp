// The catalogue's typed rows and their editing interfaces as the ribbon and the galleries use
// them over a selection an agent hands out: each set reaches the agent once, limited to its
// row's members, with the member converted as the style stores it (arrowhead pairs, shadow
// offsets in points, faces of at most 31 characters, negative heights, weights 700 and 400);
// loading converts back; a colour set on the fill makes it solid; the text interface answers
// the ribbon's questions by the rows' states; a passive category's setters send nothing.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/PropAgent.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Widgora/PropInfo/XPAColorRows.h"
#include "Widgora/PropInfo/XPALayoutRows.h"
#include "Widgora/PropInfo/XPALineRows.h"
#include "Widgora/PropInfo/XPAShadowRows.h"
#include "Widgora/PropInfo/XPAStyleRows.h"
#include "Widgora/PropInfo/XPATextRows.h"
#include "Widgora/PropInfo/XPCText.h"
#include "Widgora/PropInfo/XPropCtgr.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Smorvale/SysData/SysData.h"

#include <QtGui/QPalette>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kvx::test::PropSinksTest {

/// The selection as an agent hands it out; each property given to apply is recorded.
class CSelectionAgent final : public IXPropAgent, public CObj
{
public:
    struct SApplied
    {
        EXProperty kind;
        std::int32_t members;
        XPtr<XProperty> property;
    };
    void EnumProps(IXPropSink *sink, IXPropSelector *selector) override
    {
        for (const XPtr<XProperty> &property : items)
            if (!selector || selector->hasPropId(property->GetPropId()))
                sink->analyze(property.Get());
    }
    bool IsBusy() override { return false; }
    bool SetXProp(XProperty *property) override
    {
        XPtr<XProperty> kept;
        property->Duplicate(&kept);
        applied.push_back({property->GetPropId(), property->GetMembers(), kept});
        return true;
    }
    bool SetStdPropList(CStdPropList *list) override { return list != nullptr; }
    template <class Prop> Prop &Add()
    {
        XPtr<Prop> made(new Prop);
        made->SetMembers(made->GetAllMembers());
        items.emplace_back(made.Get());
        return *made;
    }
    template <class Style> const Style &Last() const
    {
        return dynamic_cast<const Style &>(*applied.back().property);
    }

    std::vector<XPtr<XProperty>> items;
    std::vector<SApplied> applied;
};

struct Selection
{
    Selection()
        : agent(new CSelectionAgent)
    {}
    void Take() { info.setPropAgent(agent.Get()); }
    CXPropInfo info;
    XPtr<CSelectionAgent> agent;
};

TEST(PropSinks, ArrowheadPairsLoadAsTheirValueAndAValueStoresItsPair)
{
    struct Row
    {
        std::int32_t begin;
        std::int32_t end;
        std::int32_t value;
    };
    const Row rows[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 2}, {1, 1, 3}, {2, 0, 4},
                        {0, 2, 5}, {2, 2, 6}, {2, 1, 0}, {1, 2, 0}};
    for (const Row &row : rows) {
        Selection s;
        CLineStyleProp &line = s.agent->Add<CLineStyleProp>();
        line.m_startArrow.m_kind = row.begin;
        line.m_endArrow.m_kind = row.end;
        s.Take();
        auto *arrows = dynamic_cast<CXPALnArrow *>(s.info.getLnArrow());
        ASSERT_NE(arrows, nullptr);
        EXPECT_EQ(arrows->GetArrowStyle(), row.value) << row.begin << "," << row.end;
    }
    for (std::int32_t value = 0; value <= 7; ++value) {
        Selection s;
        s.agent->Add<CLineStyleProp>().m_startArrow.m_kind = 1;
        s.Take();
        s.info.getLnArrow();
        dynamic_cast<CXPALnArrow *>(s.info.getLnArrow())->SetArrowStyle(value);
        ASSERT_EQ(s.agent->applied.size(), 1u);
        const auto &sent = s.agent->Last<CLineStyle>();
        std::int32_t begin = 0;
        std::int32_t end = 0;
        CXPALnArrow::pairOf(value, begin, end);
        EXPECT_EQ(sent.m_startArrow.m_kind, begin) << value;
        EXPECT_EQ(sent.m_endArrow.m_kind, end) << value;
        EXPECT_EQ(s.agent->applied[0].members, CLineStyle::mStartArrow | CLineStyle::mEndArrow);
    }
}

TEST(PropSinks, ShadowOffsetsAreWholePointsUpTo7200)
{
    struct Row
    {
        double inches;
        long points;
    };
    for (const Row row : {Row{-0.5, 36}, Row{0.5, 36}, Row{1.0 / 144, 1}, Row{200.0, 7200}}) {
        Selection s;
        s.agent->Add<CBoxShadowProp>().m_offsetX = row.inches;
        s.Take();
        CXPropCtgr *shadow = s.info.getCtgr(xpBoxShadow);
        ASSERT_NE(shadow, nullptr);
        auto *offset = dynamic_cast<CXPAShadowOffset *>(s.info.getRow(shadow->getItsRow() + 5));
        ASSERT_NE(offset, nullptr);
        EXPECT_EQ(offset->value(), row.points) << row.inches;
    }
    Selection s;
    s.agent->Add<CBoxShadowProp>();
    s.Take();
    CXPropCtgr *shadow = s.info.getCtgr(xpBoxShadow);
    auto *offset = dynamic_cast<CXPAShadowOffset *>(s.info.getRow(shadow->getItsRow() + 6));
    ASSERT_NE(offset, nullptr);
    offset->setTyped(9000);
    ASSERT_EQ(s.agent->applied.size(), 1u);
    EXPECT_DOUBLE_EQ(s.agent->Last<CShadowStyle>().m_offsetY, 100.0);
    EXPECT_EQ(s.agent->applied[0].members, CShadowStyle::mOffsetY);
}

TEST(PropSinks, TheTextRowsConvertFaceSizeAndWeightAsTheStyleStoresThem)
{
    Selection s;
    CTextStyleProp &text = s.agent->Add<CTextStyleProp>();
    text.m_font.lfHeight = 10;
    text.m_font.lfWeight = 650;
    s.Take();
    CXPCText *rows = s.info.getTextRows();
    ASSERT_NE(rows, nullptr);
    CTextStyle asked(CTextStyle::mHeight);
    ASSERT_TRUE(rows->GetTextMember(asked));
    EXPECT_EQ(asked.m_font.lfHeight, -10) << "a height of 10 shows 10, handed out negative";
    CTextStyle weight(CTextStyle::mWeight);
    ASSERT_TRUE(rows->GetTextMember(weight));
    EXPECT_EQ(weight.m_font.lfWeight, 400) << "650 is not bold";

    const QString forty = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn");
    struct Step
    {
        const char *what;
        std::function<void()> set;
        std::int32_t members;
        std::function<bool(const CTextStyle &)> sent;
    };
    const Step steps[] = {
        {"size 10", [&] { rows->SetFontSize(10); }, CTextStyle::mHeight,
         [](const CTextStyle &t) { return t.m_font.lfHeight == -10; }},
        {"bold", [&] { rows->SetBold(true); }, CTextStyle::mWeight,
         [](const CTextStyle &t) { return t.m_font.lfWeight == 700; }},
        {"not bold", [&] { rows->SetBold(false); }, CTextStyle::mWeight,
         [](const CTextStyle &t) { return t.m_font.lfWeight == 400; }},
        {"40-character face", [&] { rows->SetFaceName(forty, 2); },
         CTextStyle::mFaceName | CTextStyle::mCharSet,
         [&](const CTextStyle &t) { return t.FaceName() == forty.left(31) && t.m_font.lfCharSet == 2; }},
        {"italic", [&] { rows->SetItalic(true); }, CTextStyle::mItalic,
         [](const CTextStyle &t) { return t.m_font.lfItalic == 1; }},
        {"underline", [&] { rows->SetUnderline(true); }, CTextStyle::mUnderline,
         [](const CTextStyle &t) { return t.m_font.lfUnderline == 1; }},
        {"strike-out", [&] { rows->SetStrikeOut(true); }, CTextStyle::mStrikeOut,
         [](const CTextStyle &t) { return t.m_font.lfStrikeOut == 1; }},
        {"colour", [&] { rows->SetTextColor(0x123456u); }, CTextStyle::mColor,
         [](const CTextStyle &t) { return t.m_color == 0x123456u; }},
        {"centred", [&] { rows->SetHorizAlign(CTextStyle::alignCenter); }, CTextStyle::mAlignment,
         [](const CTextStyle &t) { return (t.m_alignment & CTextStyle::alignHorzMask) == CTextStyle::alignCenter; }},
        {"bottom", [&] { rows->SetVertAlign(CTextStyle::alignBottom); }, CTextStyle::mAlignment,
         [](const CTextStyle &t) {
             return t.m_alignment == (CTextStyle::alignCenter | CTextStyle::alignBottom);
         }},
        {"word wrap", [&] { rows->SetWordWrap(1); }, CTextStyle::mWordWrap,
         [](const CTextStyle &t) { return t.m_wordWrap == 1; }},
    };
    for (const Step &step : steps) {
        const std::size_t before = s.agent->applied.size();
        step.set();
        ASSERT_EQ(s.agent->applied.size(), before + 1) << step.what << ": one step";
        EXPECT_EQ(s.agent->applied.back().members, step.members) << step.what;
        EXPECT_TRUE(step.sent(s.agent->Last<CTextStyle>())) << step.what;
    }
}

TEST(PropSinks, TheTextInterfaceAnswersByTheRowsStates)
{
    Selection s;
    s.agent->Add<CTextStyleProp>().m_font.lfItalic = 1;
    s.agent->Add<CTextStyleProp>().m_font.lfItalic = 0;
    s.Take();
    CXPCText *rows = s.info.getTextRows();
    ASSERT_NE(rows, nullptr);
    CTextStyle italic(CTextStyle::mItalic);
    EXPECT_FALSE(rows->GetTextMember(italic)) << "the selection does not agree";
    CTextStyle size(CTextStyle::mHeight);
    EXPECT_TRUE(rows->GetTextMember(size)) << "it agrees on the size";
    CTextStyle two(CTextStyle::mItalic | CTextStyle::mWeight);
    EXPECT_FALSE(rows->GetTextMember(two)) << "one member at a time";
}

TEST(PropSinks, AColourMakesTheFillSolidAndEveryColourRowSendsItsMember)
{
    Selection s;
    CBoxStyleProp &box = s.agent->Add<CBoxStyleProp>();
    box.m_background.SetType(bkGradient);
    box.m_background.m_color = 0x0000FFu;
    box.m_background.m_secondColor = 0xFF0000u;
    s.agent->Add<CLineStyleProp>();
    s.agent->Add<CBoxShadowProp>();
    s.Take();
    auto *fill = dynamic_cast<CXPABoxBackground *>(s.info.getBoxBackground());
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(fill->IsFillEffect());
    CBackground seen;
    fill->ExchangeFill(&seen, false);
    EXPECT_EQ(seen.m_type, bkGradient);
    fill->SetColor(0x00FF00u);
    ASSERT_EQ(s.agent->applied.size(), 1u);
    EXPECT_EQ(s.agent->applied[0].members, CBoxStyle::mBackground);
    EXPECT_EQ(s.agent->Last<CBoxStyle>().m_background.m_type, bkSimple);
    EXPECT_EQ(s.agent->Last<CBoxStyle>().m_background.m_color, 0x00FF00u);
    EXPECT_FALSE(fill->IsFillEffect());

    struct Row
    {
        const char *what;
        CXPropAttr *row;
        long flag;
    };
    CXPropCtgr *shadow = s.info.getCtgr(xpBoxShadow);
    const Row rows[] = {
        {"border colour", s.info.getBorderColor(), CBoxStyle::mBorderColor},
        {"line colour", s.info.getLnColor(), CLineStyle::mColor},
        {"shadow colour", s.info.getRow(shadow->getItsRow() + 3), CShadowStyle::mColor},
        {"highlight", s.info.getRow(shadow->getItsRow() + 4), CShadowStyle::mHighlight},
    };
    for (const Row &row : rows) {
        auto *colour = dynamic_cast<CXPAColorBase *>(row.row);
        ASSERT_NE(colour, nullptr) << row.what;
        const std::size_t before = s.agent->applied.size();
        colour->SetColor(0xABCDEFu);
        ASSERT_EQ(s.agent->applied.size(), before + 1) << row.what;
        EXPECT_EQ(s.agent->applied.back().members, row.flag) << row.what;
        EXPECT_EQ(colour->GetColor(), 0xABCDEFu) << row.what;
        colour->SetNoColor();
        EXPECT_TRUE(colour->IsNoColor()) << row.what;
    }
    auto *width = dynamic_cast<CXPALnWidth *>(s.info.getLnWidth());
    ASSERT_NE(width, nullptr);
    width->SetCustomWidth(0.25);
    EXPECT_EQ(s.agent->applied.back().members, CLineStyle::mWidth);
    EXPECT_DOUBLE_EQ(s.agent->Last<CLineStyle>().m_width, 0.25);
}

TEST(PropSinks, TheShadowColoursStartAsTheDesktopsButtonShadowAndHighlight)
{
    // Made on a desktop whose button colours are not the old fixed grey and white.
    QPalette palette = QApplication::palette();
    const QPalette former = palette;
    palette.setColor(QPalette::Dark, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::Light, QColor(0xFE, 0xDC, 0xBA));
    QApplication::setPalette(palette);
    sm::TSysData::GetSigletonSysData().onSysColorChange();
    CXPropInfo info;
    QApplication::setPalette(former);
    sm::TSysData::GetSigletonSysData().onSysColorChange();
    const struct
    {
        EXProperty kind;
        std::uint32_t shadow, highlight;
    } rows[] = {{xpBoxShadow, 0x563412u, 0xBADCFEu}, {xpTextShadow, 0x563412u, 0xBADCFEu},
                {xpLineShadow, 0x563412u, 0xBADCFEu}, {xpPictureShadow, 0x563412u, 0xBADCFEu}};
    for (const auto &row : rows) {
        CXPropCtgr *shadow = info.getCtgr(row.kind);
        ASSERT_NE(shadow, nullptr) << int(row.kind);
        auto *colour = dynamic_cast<CXPAColorBase *>(info.getRow(shadow->getItsRow() + 3));
        auto *highlight = dynamic_cast<CXPAColorBase *>(info.getRow(shadow->getItsRow() + 4));
        ASSERT_NE(colour, nullptr) << int(row.kind);
        ASSERT_NE(highlight, nullptr) << int(row.kind);
        EXPECT_EQ(colour->GetColor() & 0xFFFFFFu, row.shadow) << int(row.kind);
        EXPECT_EQ(highlight->GetColor() & 0xFFFFFFu, row.highlight) << int(row.kind);
    }
}

TEST(PropSinks, ThePictureLayoutAndSpacingRowsLoadAndStoreTheirBitsAndDistances)
{
    Selection s;
    CPictureStyleProp &picture = s.agent->Add<CPictureStyleProp>();
    // Stretched (distortion not allowed), left-aligned bits 0x02, scale mode clear.
    picture.m_picture = CPictureStyle::bitStretched | 0x02u;
    picture.m_sizeX = 1.5;
    picture.m_sizeY = 0.75;
    CPosLayoutProp &layout = s.agent->Add<CPosLayoutProp>();
    layout.m_options = poAutoWidth;
    layout.m_boxSize = CDSize(2.0, 1.0);
    CSpacingStyleProp &spacing = s.agent->Add<CSpacingStyleProp>();
    spacing.m_groupDistance = 0.4;
    s.Take();
    const auto rowOf = [&s](EXProperty kind, int position) {
        CXPropCtgr *ctgr = s.info.getCtgr(kind);
        return ctgr ? s.info.getRow(ctgr->getItsRow() + position) : nullptr;
    };
    const auto flag = [&](EXProperty kind, int position) {
        auto *row = dynamic_cast<CXPAFlag *>(rowOf(kind, position));
        return row ? row->value() : -1;
    };
    const auto distance = [&](EXProperty kind, int position) {
        auto *row = dynamic_cast<CXPAType<double> *>(rowOf(kind, position));
        return row ? row->value() : -1.0;
    };
    // Loading: the picture's flags (distortion inverted), alignment and sizes; the layout's
    // flags and size; the spacing's distances.
    EXPECT_EQ(flag(xpPictureStyle, 1), 0) << "original size: the scale mode bit clear";
    EXPECT_EQ(flag(xpPictureStyle, 2), 0) << "distortion: stretched means not allowed";
    EXPECT_EQ(flag(xpPictureStyle, 3), 0);
    auto *horizontal = dynamic_cast<CXPAWordBits *>(rowOf(xpPictureStyle, 4));
    ASSERT_NE(horizontal, nullptr);
    EXPECT_EQ(horizontal->value(), 0x02);
    EXPECT_DOUBLE_EQ(distance(xpPictureStyle, 6), 0.75) << "height";
    EXPECT_DOUBLE_EQ(distance(xpPictureStyle, 7), 1.5) << "width";
    EXPECT_EQ(flag(xpPosLayout, 3), 1) << "auto width";
    EXPECT_EQ(flag(xpPosLayout, 1), 0) << "hidden";
    EXPECT_DOUBLE_EQ(distance(xpPosLayout, 8), 2.0);
    EXPECT_DOUBLE_EQ(distance(xpSpacingStyle, 5), 0.4) << "group distance";

    struct Row
    {
        const char *what;
        std::function<void()> set;
        std::int32_t members;
        std::function<bool()> stored;
    };
    const Row rows[] = {
        {"distortion allowed", [&] { dynamic_cast<CXPAFlag *>(rowOf(xpPictureStyle, 2))->setTyped(true); },
         CPictureStyle::mStretched,
         [&] { return !(s.agent->Last<CPictureStyle>().m_picture & CPictureStyle::bitStretched); }},
        {"original size", [&] { dynamic_cast<CXPAFlag *>(rowOf(xpPictureStyle, 1))->setTyped(true); },
         CPictureStyle::mScaleMode,
         [&] { return (s.agent->Last<CPictureStyle>().m_picture & CPictureStyle::bitScaleMode) != 0; }},
        {"centred", [&] { horizontal->setTyped(0x04); }, CPictureStyle::mAlignment,
         [&] { return (s.agent->Last<CPictureStyle>().m_picture & 0x06u) == 0x04u; }},
        {"hidden box", [&] { dynamic_cast<CXPAFlag *>(rowOf(xpPosLayout, 1))->setTyped(true); },
         CPosLayout::mHidden,
         [&] { return (s.agent->Last<CPosLayout>().m_options & poHidden) != 0; }},
        {"fixed size", [&] { dynamic_cast<CXPAFlag *>(rowOf(xpPosLayout, 2))->setTyped(true); },
         CPosLayout::mFixedSize,
         [&] { return (s.agent->Last<CPosLayout>().m_options & poFixedSize) != 0; }},
        {"top distance",
         [&] { dynamic_cast<CXPAType<double> *>(rowOf(xpSpacingStyle, 1))->setTyped(0.25); },
         CSpacingStyle::mTop, [&] { return s.agent->Last<CSpacingStyle>().m_top == 0.25; }},
    };
    for (const Row &row : rows) {
        const std::size_t before = s.agent->applied.size();
        row.set();
        ASSERT_EQ(s.agent->applied.size(), before + 1) << row.what;
        EXPECT_EQ(s.agent->applied.back().members, row.members) << row.what;
        EXPECT_TRUE(row.stored()) << row.what;
    }
    // The box layout and the auxiliary line have one state row each; the image format none.
    CXPropCtgr *image = s.info.getCtgr(xpImageStyle);
    ASSERT_NE(image, nullptr);
    int first = -1, last = -1;
    EXPECT_FALSE(image->getChildRows(first, last));
    for (EXProperty kind : {xpL6PosStyle, xpAuxLineStyle}) {
        CXPropCtgr *ctgr = s.info.getCtgr(kind);
        ASSERT_NE(ctgr, nullptr);
        ASSERT_TRUE(ctgr->getChildRows(first, last));
        EXPECT_EQ(first, last) << int(kind);
    }
}

TEST(PropSinks, APassiveCategorysSettersChangeTheRowAndSendNothing)
{
    Selection s;
    s.agent->Add<CBoxStyleProp>();
    s.Take();
    auto *text = dynamic_cast<CXPCText *>(s.info.getTextCtgr());
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->isPassiveCategory()) << "no text in the selection";
    EXPECT_EQ(s.info.getTextRows(), nullptr);
    text->SetFontSize(30);
    text->SetBold(true);
    EXPECT_TRUE(s.agent->applied.empty());
    EXPECT_EQ(static_cast<CXPAFontSize *>(text->row(CXPCText::rSize))->value(), 30);
    CTextStyle size(CTextStyle::mHeight);
    EXPECT_FALSE(text->GetTextMember(size)) << "a disabled row answers nothing";
}

TEST(PropSinks, EveryStyleChoiceReachesTheAgentWithItsRowsMember)
{
    Selection s;
    s.agent->Add<CBoxStyleProp>().m_shape = 2;
    s.agent->Add<CLineStyleProp>();
    s.agent->Add<CBoxShadowProp>();
    s.Take();
    auto *shape = dynamic_cast<CXPABoxShape *>(s.info.getBoxShape());
    auto *border = dynamic_cast<CXPABorderStyle *>(s.info.getBorderStyle());
    auto *borderLine = dynamic_cast<CXPALnStyle *>(s.info.getBorderLine());
    auto *lineStyle = dynamic_cast<CXPALnStyle *>(s.info.getLnStyle());
    auto *shadowStyle = dynamic_cast<CXPAShadowStyle *>(s.info.getBoxShadow());
    CXPropCtgr *shadow = s.info.getCtgr(xpBoxShadow);
    auto *direction = dynamic_cast<CXPAShadowDir *>(s.info.getRow(shadow->getItsRow() + 2));
    ASSERT_TRUE(shape && border && borderLine && lineStyle && shadowStyle && direction);
    EXPECT_EQ(shape->GetShapeStyle(), 2) << "loaded from the selection";
    EXPECT_FALSE(lineStyle->GetLineStyleFlag());
    EXPECT_FALSE(borderLine->GetLineStyleFlag());
    struct Row
    {
        const char *what;
        std::function<void()> set;
        std::int32_t members;
        std::function<bool(const XProperty &)> sent;
    };
    const Row rows[] = {
        {"shape", [&] { shape->SetShapeStyle(5); }, CBoxStyle::mShape,
         [](const XProperty &p) { return dynamic_cast<const CBoxStyle &>(p).m_shape == 5; }},
        {"border style", [&] { border->SetBorderStyle(7); }, CBoxStyle::mBorderStyle,
         [](const XProperty &p) { return dynamic_cast<const CBoxStyle &>(p).m_borderStyle == 7; }},
        {"border line", [&] { borderLine->SetLineStyle(3); }, CBoxStyle::mBorderPattern,
         [](const XProperty &p) { return dynamic_cast<const CBoxStyle &>(p).m_borderPattern == 3; }},
        {"line style", [&] { lineStyle->SetLineStyle(4); }, CLineStyle::mPattern,
         [](const XProperty &p) { return dynamic_cast<const CLineStyle &>(p).m_pattern == 4; }},
        {"shadow style", [&] { shadowStyle->SetShadowStyle(ssRaised); }, CShadowStyle::mStyle,
         [](const XProperty &p) { return dynamic_cast<const CShadowStyle &>(p).m_style == ssRaised; }},
        {"shadow direction", [&] { direction->SetShdwDir(2); }, CShadowStyle::mDirection,
         [](const XProperty &p) { return dynamic_cast<const CShadowStyle &>(p).m_direction == 2; }},
    };
    for (const Row &row : rows) {
        const std::size_t before = s.agent->applied.size();
        row.set();
        ASSERT_EQ(s.agent->applied.size(), before + 1) << row.what;
        EXPECT_EQ(s.agent->applied.back().members, row.members) << row.what;
        EXPECT_TRUE(row.sent(*s.agent->applied.back().property)) << row.what;
    }
}

} // namespace kvx::test::PropSinksTest
