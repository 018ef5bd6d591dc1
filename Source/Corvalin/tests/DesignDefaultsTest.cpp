// The values a new design gives each property kind.

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Defaults/DesignDefaults.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/Environment.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/DrawingTableStyles.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/LineLabelStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/ProfileItemStyle.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StagingAreaItemStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace kvx::test::DesignDefaultsTest {

namespace {

XPtr<XProperty> newProp(EXProperty kind)
{
    XProperty *made = nullptr;
    EXPECT_TRUE(XCreateProp(&made, kind)) << kind;
    XPtr<XProperty> prop;
    prop.Attach(made);
    return prop;
}

template <class Style> Style &as(XPtr<XProperty> &prop)
{
    auto *style = dynamic_cast<Style *>(prop.Get());
    EXPECT_NE(style, nullptr);
    return *style;
}

} // namespace

class DesignDefaultsTextTest : public ::testing::TestWithParam<EXProperty>
{};

TEST_P(DesignDefaultsTextTest, EveryTextKindGetsTheSameFont)
{
    XPtr<XProperty> prop = newProp(GetParam());
    ASSERT_TRUE(CDesignDefaults::Apply(prop.Get(), nullptr));
    auto &text = as<CTextStyle>(prop);
    EXPECT_EQ(QString::fromUtf16(text.m_font.lfFaceName), QStringLiteral("Calibri"));
    EXPECT_EQ(text.m_font.lfHeight, -12);
    EXPECT_EQ(text.m_font.lfWeight, 400);
    EXPECT_EQ(text.m_color, 0x282828u);
    EXPECT_EQ(text.m_alignment, 6);
    EXPECT_EQ(prop->GetMembers(), 0x3FF);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DesignDefaultsTextTest,
                         ::testing::Values(xpTextStyle, xpTextStyle2, xpReportText1, xpReportText2,
                                           xpReportText3, xpReportText4));

TEST(DesignDefaultsTest, KindsWithoutAStyleClassAreLeftAlone)
{
    EXPECT_EQ(CDesignDefaults::Find(xpUnused40), nullptr);
    EXPECT_EQ(CDesignDefaults::Find(xpTrackingStyle), nullptr);
    EXPECT_EQ(CDesignDefaults::Find(static_cast<EXProperty>(63)), nullptr);
    EXPECT_FALSE(CDesignDefaults::Apply(nullptr, nullptr));
    XPtr<XProperty> tracking = newProp(xpTrackingStyle);
    const std::int32_t before = tracking->GetMembers();
    EXPECT_FALSE(CDesignDefaults::Apply(tracking.Get(), nullptr));
    EXPECT_EQ(tracking->GetMembers(), before);
}

TEST(DesignDefaultsTest, BoxBackgroundIsWhiteWithTheProjectsEmptyPicture)
{
    XPtr<CProject> project = AttachedProject();
    ASSERT_TRUE(project);
    XPtr<XProperty> prop = newProp(xpBoxStyle);
    ASSERT_TRUE(CDesignDefaults::Apply(prop.Get(), &project->Services()));
    auto &box = as<CBoxStyle>(prop);
    EXPECT_EQ(box.m_background.m_type, bkSimple);
    EXPECT_EQ(box.m_background.m_color, 0xFFFFFFu);
    EXPECT_EQ(box.m_borderColor, 0x666666u);
    EXPECT_EQ(box.m_borderPattern, 0x12000);
    XPtr<kvxpu::IPUPicture> empty;
    ASSERT_TRUE(project->Pictures().GetPicture0(&empty));
    ASSERT_TRUE(box.m_background.m_picture);
    EXPECT_EQ(box.m_background.m_picture.Get(), empty.Get());
    EXPECT_EQ(box.m_background.m_picture->GetPictureId(), 0);
    EXPECT_EQ(prop->GetMembers(), 0x3F);
}

TEST(DesignDefaultsTest, LayoutLinesLeaveTheSeventhMember)
{
    struct Case
    {
        EXProperty kind;
        std::int32_t direction;
        std::int32_t members;
    };
    for (const Case &c :
         {Case{xpLineStyle, 0, 0x7F}, Case{xpLSHorzLine, 3, 0x3F}, Case{xpLSVertLine, 5, 0x3F}}) {
        XPtr<XProperty> prop = newProp(c.kind);
        const std::int32_t before = as<CLineStyle>(prop).m_connectorCode;
        ASSERT_TRUE(CDesignDefaults::Apply(prop.Get(), nullptr));
        auto &line = as<CLineStyle>(prop);
        EXPECT_EQ(line.m_direction, c.direction) << c.kind;
        EXPECT_EQ(prop->GetMembers(), c.members) << c.kind;
        EXPECT_EQ(line.m_connectorCode, c.kind == xpLineStyle ? 2 : before) << c.kind;
    }
}

TEST(DesignDefaultsTest, SetWordKindsReplaceEarlierBitsAndAddingKindsKeepThem)
{
    // The increment and picture shadow set the whole word; the spacing adds its bits.
    XPtr<XProperty> increment = newProp(xpIncrementStyle);
    increment->SetMembers(0);
    ASSERT_TRUE(CDesignDefaults::Apply(increment.Get(), nullptr));
    EXPECT_EQ(increment->GetMembers(), 0x1F);
    EXPECT_EQ(as<CIncrementStyle>(increment).m_thirdValue, 0x7FFFFFFF);

    XPtr<XProperty> shadow = newProp(xpPictureShadow);
    ASSERT_TRUE(CDesignDefaults::Apply(shadow.Get(), nullptr));
    EXPECT_EQ(shadow->GetMembers(), 0x3F);
    EXPECT_DOUBLE_EQ(as<CShadowStyle>(shadow).m_offsetX, 4.0 / 72.0);
    EXPECT_EQ(as<CShadowStyle>(shadow).m_highlight, 0xFFFFFFu);

    XPtr<XProperty> spacing = newProp(xpSpacingStyle);
    ASSERT_TRUE(CDesignDefaults::Apply(spacing.Get(), nullptr));
    EXPECT_DOUBLE_EQ(as<CSpacingStyle>(spacing).m_vertical, 7.0 / 72.0);
    EXPECT_DOUBLE_EQ(as<CSpacingStyle>(spacing).m_top, 11.0 / 72.0);
    EXPECT_EQ(spacing->GetMembers(), 0x1F);
}

// A staging item's two values start at 0, whatever the property held or defined before.
TEST(DesignDefaultsTest, AStagingItemStyleSetsItsWordAndZeroesBothValues)
{
    XPropAuto<CStagingAreaItemStyleProp> style(CStagingAreaItemStyle::mFirstValue);
    style.m_firstValue = 7;
    style.m_secondValue = -3;
    ASSERT_TRUE(CDesignDefaults::Apply(&style, nullptr));
    EXPECT_EQ(style.GetMembers(), 0x3);
    EXPECT_EQ(style.m_firstValue, 0);
    EXPECT_EQ(style.m_secondValue, 0);
}

TEST(DesignDefaultsTest, FillingTwiceGivesTheSameValues)
{
    XPtr<XProperty> prop = newProp(xpBranchLayout);
    ASSERT_TRUE(CDesignDefaults::Apply(prop.Get(), nullptr));
    as<CBranchLayout>(prop).m_assistantStyle = 1;
    ASSERT_TRUE(CDesignDefaults::Apply(prop.Get(), nullptr));
    EXPECT_EQ(as<CBranchLayout>(prop).m_assistantStyle, 53);
    EXPECT_EQ(prop->GetMembers(), 0x7);
}

TEST(DesignDefaultsTest, IndexRowsAreWhiteAndPaleGreyWithGridLines)
{
    XPtr<CProject> project = AttachedProject();
    ASSERT_TRUE(project);
    XPtr<XProperty> prop = newProp(xpIndexStyle);
    ASSERT_TRUE(CDesignDefaults::Apply(prop.Get(), &project->Services()));
    auto &index = as<CIndexStyle>(prop);
    EXPECT_EQ(index.m_oddRows.m_type, bkSimple);
    EXPECT_EQ(index.m_oddRows.m_color, 0xFFFFFFu);
    EXPECT_EQ(index.m_evenRows.m_color, 0xFAFAFAu);
    EXPECT_TRUE(index.m_evenRows.m_picture);
    EXPECT_EQ(index.m_gridLines, 1);
    EXPECT_EQ(prop->GetMembers(), 0x7);
}

TEST(DesignDefaultsTest, ValueFormatsTakeTheLocaleDateAndTypedNames)
{
    XPtr<XProperty> date = newProp(xpDateTimeStyle);
    ASSERT_TRUE(CDesignDefaults::Apply(date.Get(), nullptr));
    EXPECT_EQ(as<CDateTimeStyle>(date).m_format.GetText(), QStringLiteral("%x"));
    XPtr<XProperty> value = newProp(xpFieldValStyle);
    ASSERT_TRUE(CDesignDefaults::Apply(value.Get(), nullptr));
    EXPECT_EQ(as<CFieldValStyle>(value).m_mode, 4);
    EXPECT_EQ(value->GetMembers() & 0x7, 0x7);
    EXPECT_EQ(value->GetMembers() & CFieldValStyle::mSecondValue, 0);
    XPtr<XProperty> cell = newProp(xpL6CellStyle);
    ASSERT_TRUE(CDesignDefaults::Apply(cell.Get(), nullptr));
    EXPECT_EQ(as<CL6CellStyle>(cell).m_rowSpan, 1);
    EXPECT_EQ(cell->GetMembers(), 0x7);
}

TEST(DesignDefaultsTest, LegendItemsSetTheirWordAndSplitsAddToIt)
{
    XPtr<XProperty> legend = newProp(xpDrawingLegendItemStyle);
    legend->SetMembers(0x2);
    ASSERT_TRUE(CDesignDefaults::Apply(legend.Get(), nullptr));
    EXPECT_EQ(legend->GetMembers(), 0x3);
    EXPECT_FALSE(as<CDrawingLegendItemStyle>(legend).m_reference);

    XPtr<XProperty> split = newProp(xpSplitStyle);
    ASSERT_TRUE(CDesignDefaults::Apply(split.Get(), nullptr));
    EXPECT_EQ(as<CSplitStyle>(split).m_splitKind, -1);
    EXPECT_EQ(as<CSplitStyle>(split).m_branchCount, -1);
    EXPECT_EQ(split->GetMembers(), 0xF);
}

TEST(DesignDefaultsTest, AProfileItemGetsFourNewSubPropertiesWithTheirDefaults)
{
    XPtr<XProperty> prop = newProp(xpProfileItemStyle);
    ASSERT_TRUE(CDesignDefaults::Apply(prop.Get(), nullptr));
    auto &item = as<CProfileItemStyle>(prop);
    ASSERT_TRUE(item.m_firstPictureStyle);
    ASSERT_TRUE(item.m_secondPictureShadow);
    const auto *firstStyle = item.m_firstPictureStyle.Get();
    EXPECT_EQ(item.m_firstPictureStyle->m_sizeMode, 1);
    EXPECT_DOUBLE_EQ(item.m_firstPictureStyle->m_scale.cx, 100.0);
    EXPECT_EQ(item.m_firstPictureStyle->m_alignment, 30);
    EXPECT_EQ(item.m_secondPictureShadow->GetMembers(), 0x3F);
    EXPECT_EQ(prop->GetMembers(), 0x1FFF);

    ASSERT_TRUE(CDesignDefaults::Apply(prop.Get(), nullptr));
    EXPECT_NE(item.m_firstPictureStyle.Get(), firstStyle) << "filled again: fresh ones";
}

TEST(DesignDefaultsTest, VersionFiveBoxLayoutsHaveOneCellAndTwoPointMargins)
{
    XPtr<XProperty> prop = newProp(xpLSBoxLayoutStyle);
    ASSERT_TRUE(CDesignDefaults::Apply(prop.Get(), nullptr));
    auto &layout = as<CLSBoxLayoutStyle>(prop);
    EXPECT_DOUBLE_EQ(layout.m_margins.left, 2.0 / 72.0);
    EXPECT_DOUBLE_EQ(layout.m_margins.bottom, 2.0 / 72.0);
    EXPECT_EQ(layout.m_rows, 1);
    EXPECT_EQ(layout.m_columns, 1);
    EXPECT_EQ(prop->GetMembers(), 0x1FF);
}

namespace {

class MeasurementEnvironment final : public XEnvironment
{
public:
    explicit MeasurementEnvironment(const char16_t *answer)
        : m_answer(answer)
    {}
    bool LocaleInfo(QString &out, std::uint32_t item) const override
    {
        if (item != 13 || !m_answer)
            return false;
        out = QString::fromUtf16(m_answer);
        return true;
    }

private:
    const char16_t *m_answer;
};

} // namespace

// Every kind with a style class but the tracking style has defaults, and each sets the
// defined-members word the kind's row gives, whatever it defined before.
TEST(DesignDefaultsTest, EachKindSetsItsWord)
{
    XPtr<CProject> project = AttachedProject();
    ASSERT_TRUE(project);
    struct Case
    {
        EXProperty kind;
        std::int32_t word;
    };
    const Case cases[] = {{xpDrawingStyle, 0x3FF},     {xpFieldDefStyle, 0x3FFF},
                          {xpPosLayout, 0x3E7FB},      {xpLSItemStyle, 0xFF},
                          {xpL5PosStyle, 0x1},         {xpFormulaStyle, 0xFF},
                          {xpProfileStyle, 0x71F},     {xpPictureImage, 0x1},
                          {xpAuxLineStyle, 0x1F81},    {xpReportStyle, 0x3FF},
                          {xpChartStyle, 0x7FF},       {xpConstantStyle, 0x3},
                          {xpDrawingTableStyle, 0xF},  {xpDrawingTableItemStyle, 0x1F},
                          {xpL6BoxLayoutStyle, 0xFFF}, {xpL6ItemStyle, 0xFF},
                          {xpL6PosStyle, 0x3},         {xpFormula6, 0x3FF},
                          {xpPictureStyle, 0x0F},      {xpProjectStyle, 0x3FFFFF}};
    for (const Case &c : cases) {
        XPtr<XProperty> prop = newProp(c.kind);
        prop->SetMembers(0);
        ASSERT_TRUE(CDesignDefaults::Apply(prop.Get(), &project->Services())) << c.kind;
        EXPECT_EQ(prop->GetMembers(), c.word) << c.kind;
    }
    EXPECT_EQ(CDesignDefaults::Count(), 61) << "every kind from 0 to 62 but 40 and 59";
}

TEST(DesignDefaultsTest, DocumentKindsStartFromTheirOwnValues)
{
    XPtr<CProject> project = AttachedProject();
    ASSERT_TRUE(project);
    XPtr<XProperty> chart = newProp(xpChartStyle);
    CDesignDefaults::Apply(chart.Get(), &project->Services());
    EXPECT_EQ(as<CChartStyle>(chart).m_collapseBranches, 1);
    EXPECT_DOUBLE_EQ(as<CChartStyle>(chart).m_uniformMaxWidth, 0.625);
    EXPECT_EQ(as<CChartStyle>(chart).m_arrowFillColor, noColor);

    XPtr<XProperty> profile = newProp(xpProfileStyle);
    CDesignDefaults::Apply(profile.Get(), &project->Services());
    EXPECT_EQ(as<CProfileStyle>(profile).m_profileType, 0);
    EXPECT_EQ(as<CProfileStyle>(profile).m_profileValue, -1);
    EXPECT_EQ(as<CProfileStyle>(profile).m_options, poShowGrid | poShowForTopBox);

    XPtr<XProperty> layout = newProp(xpPosLayout);
    CDesignDefaults::Apply(layout.Get(), &project->Services());
    EXPECT_EQ(as<CPosLayout>(layout).m_posKind, 4);
    EXPECT_EQ(as<CPosLayout>(layout).m_options, poAutoWidth | poAutoHeight);
    EXPECT_DOUBLE_EQ(as<CPosLayout>(layout).m_maxWidth, 0.625);

    XPtr<XProperty> drawing = newProp(xpDrawingStyle);
    CDesignDefaults::Apply(drawing.Get(), &project->Services());
    EXPECT_EQ(as<CDrawingStyle>(drawing).m_kind, dkBox);
    EXPECT_EQ(as<CDrawingStyle>(drawing).m_options2, 16);
    EXPECT_EQ(as<CDrawingStyle>(drawing).m_flag1, 1);
}

TEST(DesignDefaultsTest, ValueFormatKindsFollowTheProjectsDefaultFormats)
{
    XPtr<CProject> project = AttachedProject();
    ASSERT_TRUE(project);
    auto *amountFormat = project->GetCache()->DefaultOf(fciAmountFmt);
    ASSERT_NE(amountFormat, nullptr);
    XPtr<XProperty> expected = newProp(xpAmountStyle);
    expected->SetMembers(CAmountStyle::AllMembers);
    XVariant carrier;
    carrier.SetObject(expected.Get());
    ASSERT_TRUE(amountFormat->GetValue(carrier));

    XPtr<XProperty> amount = newProp(xpAmountStyle);
    as<CAmountStyle>(amount).m_decimals = 7;
    CDesignDefaults::Apply(amount.Get(), &project->Services());
    EXPECT_EQ(amount->GetMembers(), CAmountStyle::AllMembers);
    EXPECT_EQ(as<CAmountStyle>(amount).m_decimals, as<CAmountStyle>(expected).m_decimals);
}

TEST(DesignDefaultsTest, AReportsPaperFollowsTheLocalesMeasurement)
{
    struct Case
    {
        const char16_t *answer;
        std::int32_t paper;
    };
    const Case cases[] = {{u"0", 9}, {u"1", 1}, {nullptr, 1}, {u"x", 9}};
    for (const Case &c : cases) {
        XPtr<CProject> project = CProject::MakeProject();
        project->SetEnvironment(std::make_shared<MeasurementEnvironment>(c.answer));
        ASSERT_TRUE(project->Attach());
        XPtr<XProperty> report = newProp(xpReportStyle);
        CDesignDefaults::Apply(report.Get(), &project->Services());
        EXPECT_EQ(as<CReportStyle>(report).m_paperSize, c.paper);
        EXPECT_EQ(as<CReportStyle>(report).m_lowRange, 2);
        project->Detach();
    }
    XPtr<XProperty> report = newProp(xpReportStyle);
    CDesignDefaults::Apply(report.Get(), nullptr);
    EXPECT_EQ(as<CReportStyle>(report).m_paperSize, 1);
}

} // namespace kvx::test::DesignDefaultsTest
