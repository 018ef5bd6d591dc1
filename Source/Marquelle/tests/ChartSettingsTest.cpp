// Sub-charts and their page setups: two sub-charts with different titles and page setups (A4
// landscape fitted to 2 by 3 pages, letter portrait at a scale) written and read back to the
// same settings and titles, the same paper block text from two writes, a box look without a
// fill read in the design mode with the project's mode back afterwards, and the reader's rules
// for what a print or chart item leaves out (a paper block too short among them).
#include "ZtmlTestSupport.h"

#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "HolderDoubles.h"
#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Values/PaperBlock.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Marquelle/Writer/TitleTexts.h"
#include "OrgGenerator.h"
#include "PlainRichText.h"
#include "Platform/Xml/XmlDocument.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <memory>

namespace ChartSettingsTest {

using namespace ZTML::test;
using ZT4::CBodyWriter;

using kvx::test::plain_rich_text::PlainRichText;

QByteArray WrittenBytes(CBodyWriter &writer)
{
    if (!writer.Run())
        return QByteArray();
    return writer.TakeDocument()->save("windows-1252");
}

struct ReadStyles
{
    explicit ReadStyles(const QByteArray &bytes)
        : document(zt::platform::XmlDocument::parse(bytes))
    {
        if (!document)
            return;
        context = std::make_unique<ZT4::CReadContext>(*document);
        context->ReadTextLooks();
        context->ReadLinesAndBoxes();
        context->ReadBranchesAndCharts();
    }
    QString Text(const QByteArray &path) const
    {
        return context->AttrText(nullptr, path.constData());
    }
    std::unique_ptr<zt::platform::XmlDocument> document;
    std::unique_ptr<ZT4::CReadContext> context;
};

/// A generated organisation shown in two charts: the main sub-chart of each, whose titles and
/// page setups belong to their chart's design, and the top box of the second.
struct TwoSubCharts
{
    PlainRichText rich;
    kvx::test::HolderDouble holder;
    kvx::XPtr<kvx::CProject> project;
    std::unique_ptr<kvx::test::COrgGenerator> org;
    kvx::XPtr<kvx::XChSubChart> main;
    kvx::XPtr<kvx::XChSubChart> branch;
    kvx::CPosition *branchTop = nullptr;
    bool built = false;

    TwoSubCharts()
    {
        holder.richText = &rich;
        project = kvx::CProject::MakeProject(&holder);
        project->Attach();
        org = std::make_unique<kvx::test::COrgGenerator>(*project, 12);
        built = org->Build() == kvx::test::COrgGenerator::EBuild::Built &&
                org->Charts().size() == 2;
        if (!built)
            return;
        auto subChartOf = [](kvx::CDataUnknown *chart, kvx::XPtr<kvx::XChSubChart> &out) {
            auto *typed = dynamic_cast<kvx::XChart *>(static_cast<kvx::XDataUnknown *>(chart));
            return typed && typed->GetChartSubChart(&out) && out;
        };
        built = subChartOf(org->Charts()[0], main) && subChartOf(org->Charts()[1], branch);
        // A box whose spacing is its own (the root's is the chart's).
        branchTop = org->Boxes().size() > 1 ? org->Boxes()[1] : nullptr;
    }
    ~TwoSubCharts()
    {
        main.Release();
        branch.Release();
        org.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    static kvx::CSubChart *Of(kvx::XChSubChart *subChart)
    {
        return dynamic_cast<kvx::CSubChart *>(subChart);
    }
    kvx::CSubTitle *FirstTitle(kvx::XChSubChart *subChart)
    {
        kvx::XPtr<kvx::CSubTitle> title;
        if (kvx::CSubChart *sub = Of(subChart))
            sub->GetSubTitle(0, &title);
        return title.Get(); // the sub-chart holds it
    }
    /// The user's edit of the first title's text and its font's character set, in the design.
    bool SetTitle(kvx::XChSubChart *subChart, const QString &text, std::uint8_t charSet)
    {
        kvx::CSubTitle *title = FirstTitle(subChart);
        if (!title)
            return false;
        kvx::XPropAuto<kvx::CTextStyleProp> font(kvx::CTextStyle::mCharSet);
        font.m_font.lfCharSet = charSet;
        if (project->ExecuteCommand(
                kvx::XCommand(static_cast<kvx::XDataUnknown *>(title), &font)) != 0)
            return false;
        kvx::sub_chart_support::CDocumentModeScope scope(title, ZT4::titleSaveMode);
        return project->ExecuteCommand(kvx::XCommand::ForText(
                   static_cast<kvx::XDataUnknown *>(title), text)) == 0 &&
               project->ExecuteCommand(
                   kvx::XCommand(static_cast<kvx::XDataUnknown *>(title), &font)) == 0;
    }
    /// The page setup dialog's edit of a sub-chart's page.
    bool SetPage(kvx::XChSubChart *subChart, const kvx::CSubChartStyle &page)
    {
        // In the chart mode: the page belongs to the sub-chart, not to the chart's design.
        kvx::sub_chart_support::CDocumentModeScope scope(Of(subChart), 1);
        kvx::XPropAuto<kvx::CSubChartStyleProp> style(page.m_members);
        static_cast<kvx::CSubChartStyle &>(style) = page;
        return project->ExecuteCommand(
                   kvx::XCommand(static_cast<kvx::XDataUnknown *>(Of(subChart)), &style)) == 0;
    }
};

kvx::CSubChartStyle A4LandscapeOnTwoByThree()
{
    kvx::CSubChartStyle page(kvx::CSubChartStyle::mCentreHorz | kvx::CSubChartStyle::mCentreVert |
                             kvx::CSubChartStyle::mMargins | kvx::CSubChartStyle::mPrintOptions |
                             kvx::CSubChartStyle::mOrientation | kvx::CSubChartStyle::mPaper |
                             kvx::CSubChartStyle::mOverlap | kvx::CSubChartStyle::mPagesAcross |
                             kvx::CSubChartStyle::mPagesDown);
    page.m_pageFlags = kvx::CSubChartStyle::pfCentreHorz | kvx::CSubChartStyle::pfDownThenOver;
    page.m_margins = {0.5, 0.75, 0.25, 1.0};
    page.m_orientation = kvx::CSubChartStyle::orientLandscape;
    page.m_paperCode = 9;
    page.m_overlap = 1.0 / 6.0;
    page.m_pagesAcross = 2;
    page.m_pagesDown = 3;
    return page;
}

kvx::CSubChartStyle LetterPortraitScaled()
{
    kvx::CSubChartStyle page(kvx::CSubChartStyle::mCentreHorz | kvx::CSubChartStyle::mCentreVert |
                             kvx::CSubChartStyle::mMargins | kvx::CSubChartStyle::mPrintOptions |
                             kvx::CSubChartStyle::mOrientation | kvx::CSubChartStyle::mPaper |
                             kvx::CSubChartStyle::mOverlap | kvx::CSubChartStyle::mPagesAcross |
                             kvx::CSubChartStyle::mPagesDown | kvx::CSubChartStyle::mPrintScale);
    page.m_pageFlags = kvx::CSubChartStyle::pfCentreHorz | kvx::CSubChartStyle::pfCentreVert |
                       kvx::CSubChartStyle::pfScaled;
    page.m_margins = {1.0, 1.0, 1.0, 1.0};
    page.m_orientation = kvx::CSubChartStyle::orientPortrait;
    page.m_paperCode = 1;
    page.m_overlap = 0.0;
    page.m_pagesAcross = 1;
    page.m_pagesDown = 0;
    page.m_printScale = 75;
    return page;
}

TEST(ChartSettings, TwoSubChartsComeBackWithTheirTitlesAndPageSetups)
{
    TwoSubCharts chart;
    ASSERT_TRUE(chart.built);
    const QString greek = QString::fromUtf8("Κέντρο ]] πωλήσεων");
    // A title in another script than its font's Cyrillic, whose characters both code pages
    // hold at different places: it comes back in the code page of its font.
    const QString western = QString::fromUtf8("Plan ]] 2027 – € 100");
    ASSERT_TRUE(chart.SetTitle(chart.main.Get(), greek, 161));
    ASSERT_TRUE(chart.SetTitle(chart.branch.Get(), western, 204));
    ASSERT_TRUE(chart.SetPage(chart.main.Get(), A4LandscapeOnTwoByThree()));
    ASSERT_TRUE(chart.SetPage(chart.branch.Get(), LetterPortraitScaled()));

    ASSERT_NE(chart.branchTop, nullptr);
    kvx::XPropAuto<kvx::CSpacingStyleProp> spacing(kvx::CSpacingStyle::AllMembers);
    spacing.m_top = 0.375;
    spacing.m_bottom = 0.25;
    spacing.m_horizontal = 0.125;
    spacing.m_vertical = 0.5;
    spacing.m_groupDistance = 0.0625;
    ASSERT_EQ(chart.project->ExecuteCommand(kvx::XCommand(chart.branchTop, &spacing)), 0);

    CBodyWriter writer(chart.project.Get());
    const int modeBefore = chart.project->Document().DocumentMode();
    const QString mainId =
        writer.CollectChartInfo(TwoSubCharts::Of(chart.main.Get()), nullptr).Identifier();
    const ZT4_WRITE::ChCopChartInfo &second =
        writer.CollectChartInfo(TwoSubCharts::Of(chart.branch.Get()), chart.branchTop);
    const QString branchId = second.Identifier();
    EXPECT_EQ(chart.project->Document().DocumentMode(), modeBefore);
    EXPECT_NE(mainId, branchId);
    EXPECT_EQ(writer.Prints().Size(), 2u);
    // Only the sub-chart whose top box is given, and has a spacing of its own, names one.
    EXPECT_TRUE(writer.Charts().Records()[0].SpaceReference().isEmpty());
    EXPECT_FALSE(second.SpaceReference().isEmpty());
    const QByteArray bytes = WrittenBytes(writer);
    ASSERT_FALSE(bytes.isEmpty());
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
    // The people's values are CDATA sections too: the style lists hold the rest, a title per
    // sub-chart record and a paper block per page setup. The hierarchy names a third record,
    // its company's: the main sub-chart with its top box, whose spacing is its own.
    EXPECT_EQ(writer.Charts().Size(), 3u);
    EXPECT_EQ(writer.Prints().Size(), 2u);
    EXPECT_EQ(bytes.mid(bytes.indexOf("<ztml:styles>")).count("<![CDATA["), 5)
        << "three titles and two paper blocks";
    EXPECT_TRUE(bytes.contains("<ztml:charts defaultInfoRef=\"" +
                               writer.Charts().Records()[2].Identifier().toLatin1() + "\""));

    ReadStyles read(bytes);
    ASSERT_TRUE(read.context);
    struct Expected
    {
        QString id;
        kvx::CSubChartStyle page;
        QString title;
    };
    const Expected expected[] = {{mainId, A4LandscapeOnTwoByThree(), greek},
                                 {branchId, LetterPortraitScaled(), western}};
    for (const Expected &row : expected) {
        SCOPED_TRACE(row.id.toStdString());
        const ZT4::CSub *sub = read.context->Charts().Find(row.id, false);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->Title(), row.title);
        ASSERT_NE(sub->TitleText(), nullptr);
        EXPECT_NE(sub->Box(), nullptr);
        EXPECT_EQ(sub->m_margins, row.page.m_margins);
        EXPECT_EQ(sub->m_pageFlags & kvx::CSubChartStyle::pfDownThenOver,
                  row.page.m_pageFlags & kvx::CSubChartStyle::pfDownThenOver);
        // A centred sheet is what the format leaves unsaid; a sheet not centred is said.
        for (std::int32_t flag : {kvx::CSubChartStyle::pfCentreHorz,
                                  kvx::CSubChartStyle::pfCentreVert}) {
            const bool centred = (row.page.m_pageFlags & flag) != 0;
            EXPECT_EQ((sub->m_members & flag) != 0, !centred) << flag;
            EXPECT_EQ(sub->m_pageFlags & flag, 0) << flag;
        }
        EXPECT_EQ(sub->m_orientation, row.page.m_orientation);
        EXPECT_EQ(sub->m_paperCode, row.page.m_paperCode);
        EXPECT_TRUE(sub->m_members & kvx::CSubChartStyle::mOrientation);
        EXPECT_TRUE(sub->m_members & kvx::CSubChartStyle::mPaper);
        EXPECT_DOUBLE_EQ(sub->m_overlap, double(float(row.page.m_overlap)));
        const bool grid = row.page.m_pagesAcross > 1;
        EXPECT_EQ((sub->m_members & kvx::CSubChartStyle::mPagesAcross) != 0, grid);
        EXPECT_EQ((sub->m_members & kvx::CSubChartStyle::mPagesDown) != 0, grid);
        if (grid) {
            EXPECT_EQ(sub->m_pagesAcross, 2);
            EXPECT_EQ(sub->m_pagesDown, 3);
        }
    }
    const ZT4::CSpc *topSpacing = read.context->Charts().Find(branchId, false)->Spacing();
    ASSERT_NE(topSpacing, nullptr);
    EXPECT_EQ(topSpacing->m_top, 0.375);
    EXPECT_EQ(topSpacing->m_vertical, 0.5);
    EXPECT_EQ(topSpacing->m_groupDistance, 0.0625);
    EXPECT_EQ(read.context->Charts().Find(mainId, false)->Spacing(), nullptr);
    EXPECT_EQ(read.Text("/ztml:chart/ztml:styles/ztml:prints/ztml:printInfo[2]/@pageAcross"),
              QString());
    EXPECT_EQ(read.Text("/ztml:chart/ztml:styles/ztml:prints/ztml:printInfo[1]/@printOverAndDown"),
              QLatin1String("false"));
    EXPECT_EQ(read.Text("/ztml:chart/ztml:styles/ztml:prints/ztml:printInfo[2]/@pageOverlap"),
              QLatin1String("0"));
    EXPECT_EQ(read.Text("/ztml:chart/ztml:styles/ztml:prints/ztml:printInfo[2]/@centerHorizontally"),
              QString());

    // A second write of the same chart gives the same paper blocks.
    CBodyWriter again(chart.project.Get());
    again.CollectChartInfo(TwoSubCharts::Of(chart.main.Get()), nullptr);
    again.CollectChartInfo(TwoSubCharts::Of(chart.branch.Get()), chart.branchTop);
    ReadStyles reread(WrittenBytes(again));
    ASSERT_TRUE(reread.context);
    for (const char *item : {"[1]", "[2]"}) {
        const QByteArray path =
            QByteArray("/ztml:chart/ztml:styles/ztml:prints/ztml:printInfo") + item + "/ztml:devmode";
        EXPECT_FALSE(read.Text(path).isEmpty());
        EXPECT_EQ(reread.Text(path), read.Text(path));
    }
}

TEST(ChartSettings, TheBoxLookWithoutAFillIsTheDesignsAndTheModeComesBack)
{
    TwoSubCharts chart;
    ASSERT_TRUE(chart.built);
    kvx::CSubChart *sub = TwoSubCharts::Of(chart.main.Get());
    // The chart's own look has no fill; the design's has a red one.
    for (int mode : {1, ZT4::titleSaveMode}) {
        kvx::sub_chart_support::CDocumentModeScope scope(sub, mode);
        kvx::XPropAuto<kvx::CBoxStyleProp> look(kvx::CBoxStyle::mBackground);
        look.m_background.SetType(mode == 1 ? kvx::bkTransparent : kvx::bkSimple);
        look.m_background.m_color = mode == 1 ? 0u : 0x0000FFu;
        ASSERT_EQ(chart.project->ExecuteCommand(
                      kvx::XCommand(static_cast<kvx::XDataUnknown *>(sub), &look)),
                  0);
    }
    kvx::CBoxStyle own(kvx::CBoxStyle::AllMembers);
    ASSERT_TRUE(sub->GetBoxStyle(own));
    CBodyWriter writer(chart.project.Get());
    const int before = chart.project->Document().DocumentMode();
    const ZT4_WRITE::ChCopChartInfo &record = writer.CollectChartInfo(sub, nullptr);
    EXPECT_EQ(chart.project->Document().DocumentMode(), before);
    // Kept as text: writing collects the records of the chart's boxes, and a record list
    // that grows moves its records.
    const QString boxReference = record.BoxReference();
    ASSERT_FALSE(boxReference.isEmpty());
    const QByteArray bytes = WrittenBytes(writer);
    ReadStyles read(bytes);
    ASSERT_TRUE(read.context);
    const ZT4::CBox *box = read.context->Boxes().Find(boxReference, false);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(ZT4_WRITE::ChCopBackgroundInfo::KindOf(own.m_background), 0);
    EXPECT_EQ(ZT4_WRITE::ChCopBackgroundInfo::KindOf(box->m_background), kvx::bkSimple);
    EXPECT_EQ(box->m_background.m_color, 0x0000FFu);
}

/// A document whose prints and charts lists are `prints` and `charts`, with a Cyrillic text look.
QByteArray ChartsDocument(const QByteArray &prints, const QByteArray &charts)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
           "<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\"><ztml:parameters/><ztml:fieldDefs/>"
           "<ztml:hierarchy/><ztml:people/><ztml:titles/><ztml:layouts/><ztml:styles>"
           "<ztml:files/><ztml:backgrounds/><ztml:photos/><ztml:shadows/><ztml:arrows/>"
           "<ztml:lines/><ztml:boxes/><ztml:fonts><ztml:fontInfo id='F1' faceName='Arial'>"
           "<ztml:winCharset>russian</ztml:winCharset></ztml:fontInfo></ztml:fonts>"
           "<ztml:texts><ztml:textInfo id='T1' fontInfoRef='F1'/></ztml:texts><ztml:spaces/>"
           "<ztml:branches/>" +
           prints + charts + "<ztml:amounts/></ztml:styles></ztml:chart>\n";
}

QByteArray Encoded(const QByteArray &bytes)
{
    return ZTML::CValueForms::EncodeA85(bytes);
}

TEST(ChartSettings, TheReaderTakesWhatAPrintOrChartItemGivesAndNothingElse)
{
    QByteArray wrapped = Encoded(ZTML::CPaperBlock::Build(2, 9));
    for (qsizetype at = wrapped.size() - 20; at > 0; at -= 20)
        wrapped.insert(at, "\r\n\t  ");
    const QByteArray cyrillic = Encoded(QByteArray("\xcf\xf0\xee\xe4\xe0\xe6\xe8"));
    const QByteArray prints =
        "<ztml:prints defaultInfoRef='P2'>"
        "<ztml:printInfo id='P1' centerHorizontally='false' centerVertically='true' "
        "printOverAndDown='true' pageOverlap='0' pageAcross='4'><ztml:devmode><![CDATA[" +
        wrapped + "]]></ztml:devmode><ztml:margins left='1' top='2' right='3' bottom='4'/>"
                  "</ztml:printInfo>"
                  "<ztml:printInfo id='P2' printOverAndDown='false'><ztml:devmode><![CDATA[" +
        Encoded(QByteArray(60, '\x07')) + "]]></ztml:devmode></ztml:printInfo>"
                                          "<ztml:printInfo id='P3'><ztml:devmode>not ascii85 "
                                          "~~</ztml:devmode></ztml:printInfo>"
                                          "</ztml:prints>";
    const QByteArray charts =
        "<ztml:charts><ztml:chartInfo id='C1' printInfoRef='P1'><ztml:title valueInfoRef='T1' "
        "filter='A85'><![CDATA[" +
        cyrillic +
        "]]></ztml:title></ztml:chartInfo>"
        "<ztml:chartInfo id='C2'/>"
        "<ztml:chartInfo id='C3' printInfoRef='P3'><ztml:title/></ztml:chartInfo>"
        "<ztml:chartInfo id='C4' printInfoRef='P9'/></ztml:charts>";
    const QByteArray document = ChartsDocument(prints, charts);
    QString lint;
    EXPECT_TRUE(PassesXmllint(document, &lint)) << lint.toStdString();
    ReadStyles read(document);
    ASSERT_TRUE(read.context);
    auto find = [&](const char *id) { return read.context->Charts().Find(QLatin1String(id), false); };

    const ZT4::CSub *full = find("C1");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->m_margins, (std::array<double, 4>{1.0, 2.0, 3.0, 4.0}));
    EXPECT_EQ(full->m_pageFlags & 0x43, 0x02);
    EXPECT_EQ(full->m_members & 0x03, 0x03);
    EXPECT_EQ(full->m_pagesAcross, 4);
    EXPECT_FALSE(full->m_members & kvx::CSubChartStyle::mPagesDown);
    EXPECT_TRUE(full->m_members & kvx::CSubChartStyle::mOverlap);
    // The wrapped and indented paper block decodes as the plain one.
    EXPECT_EQ(full->m_orientation, 2);
    EXPECT_EQ(full->m_paperCode, 9);
    // The font's character set 204 decodes the title in code page 1251.
    EXPECT_EQ(full->Title(), QString::fromUtf8("Продажи"));

    // Without a print reference, the prints' default; a block too short holds no paper.
    const ZT4::CSub *byDefault = find("C2");
    ASSERT_NE(byDefault, nullptr);
    EXPECT_EQ(byDefault->m_pageFlags & 0x73, 0x70);
    EXPECT_EQ(byDefault->m_members & 0x03, 0);
    EXPECT_FALSE(byDefault->m_members & kvx::CSubChartStyle::mOrientation);
    EXPECT_FALSE(byDefault->m_members & kvx::CSubChartStyle::mPaper);
    EXPECT_EQ(byDefault->m_orientation, 0);
    EXPECT_TRUE(byDefault->Title().isEmpty());
    EXPECT_EQ(byDefault->TitleText(), nullptr);

    const ZT4::CSub *garbled = find("C3");
    EXPECT_FALSE(garbled->m_members & kvx::CSubChartStyle::mPaper);
    EXPECT_TRUE(garbled->Title().isEmpty());
    const ZT4::CSub *missing = find("C4");
    EXPECT_EQ(missing->m_members, kvx::CSubChartStyle::mPrintOptions);
    EXPECT_EQ(missing->m_pageFlags, 0x30);
}

TEST(PaperBlock, OnlyTheOrientationAndPaperSizeAreSetAndAShortBlockHoldsNeither)
{
    const QByteArray block = ZTML::CPaperBlock::Build(2, 0x1234);
    ASSERT_EQ(block.size(), 220);
    for (int i = 0; i < block.size(); ++i) {
        if (i < 76 || i > 79) {
            EXPECT_EQ(block[i], '\0') << i;
        }
    }
    EXPECT_EQ(block.mid(76, 4), QByteArray("\x02\x00\x34\x12", 4));
    std::int32_t orientation = -7;
    std::int32_t paper = -7;
    ASSERT_TRUE(ZTML::CPaperBlock::Read(ZTML::CPaperBlock::Build(-2, 0xFFFF), orientation, paper));
    EXPECT_EQ(orientation, -2);
    EXPECT_EQ(paper, -1);
    for (int length : {0, 1, 60, 77, 79}) {
        SCOPED_TRACE(length);
        orientation = paper = -7;
        EXPECT_FALSE(ZTML::CPaperBlock::Read(block.left(length), orientation, paper));
        EXPECT_EQ(orientation, -7);
        EXPECT_EQ(paper, -7);
    }
    EXPECT_TRUE(ZTML::CPaperBlock::Read(block.left(80), orientation, paper));
    EXPECT_EQ(paper, 0x1234);
}

} // namespace ChartSettingsTest
