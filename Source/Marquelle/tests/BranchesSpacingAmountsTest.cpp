// Branches, spacings and number formats: the branch of a generated chart's box in every
// branch style and alignment written and read back to the same arrangement and shifts, the
// spacing's seven numbers, the number and money formats with their format bits, and the
// reader's rules for what an element leaves out (the lists' defaults, the presets, the cut
// texts, a currency placement it does not know).
#include "ZtmlTestSupport.h"

#include "Corvalin/Defaults/DesignDefaults.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "OrgFields.h"
#include "OrgGenerator.h"
#include "Platform/Xml/XmlDocument.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace BranchesSpacingAmountsTest {

using namespace ZTML::test;
using ZT4::CBodyWriter;

QByteArray WrittenBytes(CBodyWriter &writer)
{
    if (!writer.Run())
        return QByteArray();
    return writer.TakeDocument()->save("windows-1252");
}

/// A document read with every style list, into `project` when given.
struct ReadStyles
{
    explicit ReadStyles(const QByteArray &bytes, kvx::CProject *project = nullptr)
        : document(zt::platform::XmlDocument::parse(bytes))
    {
        if (!document)
            return;
        context = std::make_unique<ZT4::CReadContext>(*document);
        context->SetProject(project);
        context->ReadTextLooks();
        context->ReadLinesAndBoxes();
        context->ReadBranchesAndCharts();
    }
    /// The text `path` selects from the document.
    QString Text(const QByteArray &path) const
    {
        return context->AttrText(nullptr, path.constData());
    }
    std::unique_ptr<zt::platform::XmlDocument> document;
    std::unique_ptr<ZT4::CReadContext> context;
};

/// A document whose style lists hold `styles` (the lists' elements, in order) after the empty
/// lists before them.
QByteArray StylesDocument(const QByteArray &spaces, const QByteArray &branches = "<ztml:branches/>",
                          const QByteArray &amounts = "<ztml:amounts/>",
                          const QByteArray &lines = "<ztml:lines/>")
{
    return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
           "<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\"><ztml:parameters/><ztml:fieldDefs/>"
           "<ztml:hierarchy/><ztml:people/><ztml:titles/><ztml:layouts/><ztml:styles>"
           "<ztml:files/><ztml:backgrounds/><ztml:photos/><ztml:shadows/><ztml:arrows/>" +
           lines + "<ztml:boxes/><ztml:fonts/><ztml:texts/>" + spaces + branches +
           "<ztml:prints/><ztml:charts/>" + amounts + "</ztml:styles></ztml:chart>\n";
}

/// A generated organisation in a project of its own.
struct GeneratedOrg
{
    kvx::XPtr<kvx::CProject> project;
    std::unique_ptr<kvx::test::COrgGenerator> org;
    bool built = false;

    explicit GeneratedOrg(int boxes)
    {
        project = kvx::CProject::MakeProject();
        project->Attach();
        org = std::make_unique<kvx::test::COrgGenerator>(*project, boxes);
        built = org->Build() == kvx::test::COrgGenerator::EBuild::Built;
    }
    ~GeneratedOrg()
    {
        org.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
};

TEST(Branches, EveryBranchStyleAndAlignmentComesBackWithItsShifts)
{
    struct Row
    {
        std::int32_t style;
        const char *word;
        const char *align;
        std::int32_t read; ///< the arrangement read back
    };
    const Row rows[] = {
        {0, "tree", "center", 0},
        {1, "tree", "right", 1},
        {2, "tree", "left", 2},
        {3, "stagger_tree", "center", 3},
        {4, "stagger_tree", "right", 4},
        {5, "stagger_tree", "left", 5},
        {6, "two_columns", "center", 6},
        {7, "two_columns_tree", "center", 7},
        {8, "four_columns", "center", 8},
        {9, "four_columns_tree", "center", 9},
        {10, "one_column", "center", 10},
        {11, "one_column_left", "center", 11},
        {12, "one_column_center", "center", 12},
        {13, "one_column_center_left", "center", 13},
        {14, "list", "center", 14},
        {15, "list_left", "center", 15},
        {16, "box_center", "center", 16},
        {17, "box_right", "center", 17},
        {18, "box_left", "center", 18},
        {19, "superior_box", "center", 19},
        {20, "comanagers", "center", 20},
        {21, "one_column_assistants", "center", 21},
        {22, "four_columns", "center", 8},
        {23, "one_column", "center", 10},
        {24, "one_column_left", "center", 11},
        {53, "one_column_left_assistants", "center", 53},
        {85, "two_column_assistants", "center", 85},
        {117, "superior_box_assistants", "center", 117},
        {149, "horiz_right_assistants", "center", 149},
        {181, "horiz_left_assistants", "center", 181},
        {213, "horiz_center_assistants", "center", 213},
        {245, "box_assistants", "center", 245},
    };
    const int count = int(std::size(rows));
    GeneratedOrg chart(count + 2);
    ASSERT_TRUE(chart.built);
    ASSERT_GE(int(chart.org->Boxes().size()), count);
    CBodyWriter writer(chart.project.Get());
    std::vector<QString> identifiers;
    for (int i = 0; i < count; ++i) {
        // Assistants and co-managers are arranged by the group boxes the hierarchy makes for
        // them, which a plain box cannot be made into: their records are built directly.
        if (kvx::IsAssistantStyle(rows[i].style) || rows[i].style == kvx::bsCoManagers) {
            ZT4_WRITE::ChCopBranchInfo group;
            group.m_style = rows[i].style;
            group.m_x = 0.125 * i;
            group.m_y = -0.0625 * i;
            group.m_boxX = 0.25;
            group.m_boxY = 0.03125 * i;
            identifiers.push_back(writer.Branches().LookupOrAdd(group).Identifier());
            continue;
        }
        kvx::CPosition *box = chart.org->Boxes()[std::size_t(i)];
        kvx::XPropAuto<kvx::CBranchLayoutProp> branch(kvx::CBranchLayout::mBranchStyle |
                                                      kvx::CBranchLayout::mDisplacement);
        branch.m_branchStyle = rows[i].style;
        branch.m_displacement = {0.125 * i, -0.0625 * i};
        ASSERT_EQ(chart.project->ExecuteCommand(kvx::XCommand(box, &branch)), 0);
        kvx::XPropAuto<kvx::CPosLayoutProp> offset(kvx::CPosLayout::mOffset);
        offset.m_offset = {0.25, 0.03125 * i};
        ASSERT_EQ(chart.project->ExecuteCommand(kvx::XCommand(box, &offset)), 0);
        identifiers.push_back(
            writer.Branches().LookupOrAdd(ZT4_WRITE::ChCopBranchInfo::OfBox(*box)).Identifier());
    }
    const QByteArray bytes = WrittenBytes(writer);
    ASSERT_FALSE(bytes.isEmpty());
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
    ReadStyles read(bytes);
    ASSERT_TRUE(read.context);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(rows[i].style);
        const QByteArray item =
            "/ztml:chart/ztml:styles/ztml:branches/ztml:branchInfo[@id='" +
            identifiers[std::size_t(i)].toLatin1() + "']";
        EXPECT_EQ(read.Text(item + "/@style"), QLatin1String(rows[i].word));
        EXPECT_EQ(read.Text(item + "/@align"), QLatin1String(rows[i].align));
        EXPECT_EQ(read.Text(item + "/@pipeConnectorRef"), read.Text(item + "/@outConnectorRef"));
        const ZT4::CBrn *branch = read.context->Branches().Find(identifiers[std::size_t(i)], false);
        ASSERT_NE(branch, nullptr);
        EXPECT_EQ(branch->m_branchStyle, rows[i].read);
        EXPECT_DOUBLE_EQ(branch->m_displacement.x, 0.125 * i);
        EXPECT_DOUBLE_EQ(branch->m_displacement.y, -0.0625 * i);
        EXPECT_DOUBLE_EQ(branch->BoxX(), 0.25);
        EXPECT_DOUBLE_EQ(branch->BoxY(), 0.03125 * i);
        EXPECT_NE(branch->InConnector(), nullptr);
        EXPECT_EQ(branch->OutConnector(), branch->PipeConnector());
    }
}

TEST(Branches, BoxesThatDifferOnlyInTheirShiftGetTwoItemsAndTheDefaultsFillTheRest)
{
    GeneratedOrg chart(4);
    ASSERT_TRUE(chart.built);
    // A box the user never arranged is a centred tree without shifts.
    const ZT4_WRITE::ChCopBranchInfo plain =
        ZT4_WRITE::ChCopBranchInfo::OfBox(*chart.org->Boxes()[1]);
    EXPECT_EQ(ZT4_WRITE::ChCopBranchInfo::StyleName(plain.m_style), QLatin1String("tree"));
    EXPECT_EQ(plain.m_align, ZT4_WRITE::ChCopBranchInfo::alignCentre);
    EXPECT_EQ(plain.m_x, 0.0);
    EXPECT_EQ(plain.m_y, 0.0);
    ZT4_WRITE::ChCopBranchInfo moved = plain;
    moved.m_boxX += 0.5;
    CBodyWriter writer(chart.project.Get());
    EXPECT_EQ(writer.Branches().LookupOrAdd(plain).Number(), 1);
    EXPECT_EQ(writer.Branches().LookupOrAdd(moved).Number(), 2);
    EXPECT_EQ(writer.Branches().LookupOrAdd(plain).Number(), 1);

    // The reader's rules, over the branches' default and the lines'.
    const QByteArray lines = "<ztml:lines defaultInfoRef='L1'><ztml:lineInfo id='L1' style='solid'/>"
                             "<ztml:lineInfo id='L2' style='dashed'/></ztml:lines>";
    const QByteArray branches =
        "<ztml:branches defaultInfoRef='B0'>"
        "<ztml:branchInfo id='B0' style='list' inConnectorRef='L2' outConnectorRef='L2' "
        "pipeConnectorRef='L2'/>"
        "<ztml:branchInfo id='B1' style='tree' align='right'/>"
        "<ztml:branchInfo id='B2' style='stagger_tree' align='left'/>"
        "<ztml:branchInfo id='B3' style='list' align='left' outConnectorRef='L1'/>"
        "<ztml:branchInfo id='B4' style='no_such_style'/></ztml:branches>";
    ReadStyles read(StylesDocument("<ztml:spaces/>", branches, "<ztml:amounts/>", lines));
    ASSERT_TRUE(read.context);
    auto &table = read.context->Branches();
    const ZT4::CLin *dashed = read.context->Lines().Find(QStringLiteral("L2"), false);
    const ZT4::CLin *solid = read.context->Lines().Find(QStringLiteral("L1"), false);
    EXPECT_EQ(table.Find(QStringLiteral("B1"), false)->m_branchStyle, kvx::bsTreeRight);
    EXPECT_EQ(table.Find(QStringLiteral("B2"), false)->m_branchStyle, kvx::bsStaggerLeft);
    const ZT4::CBrn *list = table.Find(QStringLiteral("B3"), false);
    EXPECT_EQ(list->m_branchStyle, kvx::bsList);
    // Without a displacement the shift is still given, as none.
    EXPECT_TRUE(list->m_members & kvx::CBranchLayout::mDisplacement);
    EXPECT_EQ(list->m_displacement.x, 0.0);
    // Connectors it does not name are the default's; the pipe stays the default's.
    EXPECT_EQ(list->InConnector(), dashed);
    EXPECT_EQ(list->OutConnector(), solid);
    EXPECT_EQ(list->PipeConnector(), dashed);
    EXPECT_EQ(table.Find(QStringLiteral("B4"), false)->m_branchStyle, kvx::bsTreeCenter);
    // The assistants' arrangement the format does not carry comes from the built-in branch.
    ReadStyles bare(StylesDocument("<ztml:spaces/>"));
    ASSERT_TRUE(bare.context);
    const ZT4::CBrn *builtIn = bare.context->Branches().GetDefault();
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->m_members, kvx::CBranchLayout::AllMembers);
    EXPECT_EQ(builtIn->m_assistantStyle, kvx::bsAssistOneColumn);
}

TEST(Spacing, TheEightNumbersComeBackAndTheDefaultFillsWhatAnItemLeavesOut)
{
    GeneratedOrg chart(2);
    ASSERT_TRUE(chart.built);
    kvx::CSpacingStyle spacing(kvx::CSpacingStyle::AllMembers);
    spacing.m_top = 0.25;
    spacing.m_bottom = 0.125;
    spacing.m_horizontal = 0.5;
    spacing.m_vertical = 0.0625;
    spacing.m_groupDistance = 1.0;
    CBodyWriter writer(chart.project.Get());
    const QString id = writer.Spaces().LookupOrAdd(ZT4_WRITE::ChCopSpaceInfo(spacing, 1.5, 0.75, 2.25)).Identifier();
    EXPECT_EQ(id, QLatin1String("SpacingInfo_1"));
    kvx::CSpacingStyle other = spacing;
    other.m_groupDistance = 0.0;
    EXPECT_EQ(writer.Spaces().LookupOrAdd(ZT4_WRITE::ChCopSpaceInfo(other, 0.0, 0.0, 0.0)).Number(), 2);
    const QByteArray bytes = WrittenBytes(writer);
    ASSERT_FALSE(bytes.isEmpty());
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
    ReadStyles read(bytes);
    ASSERT_TRUE(read.context);
    // Zero spacings are written, as all eight numbers always are.
    EXPECT_EQ(read.Text("/ztml:chart/ztml:styles/ztml:spaces/ztml:spaceInfo[2]/@grpDistance"),
              QLatin1String("0"));
    EXPECT_EQ(read.Text("/ztml:chart/ztml:styles/ztml:spaces/ztml:spaceInfo[2]/@boxMaxWidth"),
              QLatin1String("0"));
    const ZT4::CSpc *space = read.context->Spaces().Find(id, false);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->m_members, kvx::CSpacingStyle::AllMembers);
    EXPECT_EQ(space->m_top, 0.25);
    EXPECT_EQ(space->m_bottom, 0.125);
    EXPECT_EQ(space->m_horizontal, 0.5);
    EXPECT_EQ(space->m_vertical, 0.0625);
    EXPECT_EQ(space->m_groupDistance, 1.0);
    EXPECT_EQ(space->MinWidth(), 1.5);
    EXPECT_EQ(space->MinHeight(), 0.75);
    EXPECT_EQ(space->MaxWidth(), 2.25);

    const QByteArray spaces = "<ztml:spaces defaultInfoRef='S0'>"
                              "<ztml:spaceInfo id='S0' topSpacing='1' bottomSpacing='1' "
                              "horizSpacing='1' vertSpacing='1' grpDistance='1' boxMinWidth='2'/>"
                              "<ztml:spaceInfo id='S1' topSpacing='0.2'/>"
                              "<ztml:spaceInfo id='S3' boxMaxWidth='3'/>"
                              "<ztml:spaceInfo id='S2' topSpacing='-1' vertSpacing='x'/>"
                              "</ztml:spaces>";
    ReadStyles hand(StylesDocument(spaces));
    ASSERT_TRUE(hand.context);
    const ZT4::CSpc *top = hand.context->Spaces().Find(QStringLiteral("S1"), false);
    EXPECT_DOUBLE_EQ(top->m_top, double(0.2f));
    EXPECT_EQ(top->m_bottom, 1.0);
    EXPECT_EQ(top->m_groupDistance, 1.0);
    EXPECT_EQ(top->MinWidth(), 2.0);
    EXPECT_EQ(top->MinHeight(), 0.125);
    // A document that names no widest width (as those written before it was held) leaves the
    // box's own; one entry that names it has it.
    EXPECT_LT(top->MaxWidth(), 0.0);
    const ZT4::CSpc *widest = hand.context->Spaces().Find(QStringLiteral("S3"), false);
    ASSERT_NE(widest, nullptr);
    EXPECT_EQ(widest->MaxWidth(), 3.0);
    const ZT4::CSpc *bad = hand.context->Spaces().Find(QStringLiteral("S2"), false);
    EXPECT_EQ(bad->m_top, 1.0);
    EXPECT_EQ(bad->m_vertical, 1.0);
    ReadStyles bare(StylesDocument("<ztml:spaces/>"));
    const ZT4::CSpc *builtIn = bare.context->Spaces().GetDefault();
    EXPECT_EQ(builtIn->m_top, 11.0 / 72.0);
    EXPECT_EQ(builtIn->m_vertical, 7.0 / 72.0);
    EXPECT_EQ(builtIn->MinWidth(), 0.625);
}

template <std::size_t N> void Store(std::array<char16_t, N> &out, const char16_t *text)
{
    out.fill(0);
    for (std::size_t i = 0; text[i] && i + 1 < N; ++i)
        out[i] = text[i];
}

TEST(Amounts, FormatsAreWrittenWithTheirBitsAndReadBackTheSame)
{
    kvx::CMoneyStyle money(kvx::CMoneyStyle::AllMembers);
    money.m_decimals = 3;
    Store(money.m_decimalSeparator, u",");
    Store(money.m_thousandsSeparator, u"\u00a0");
    Store(money.m_currencySymbol, u"\u20ac");
    money.m_positiveFormat = 3;
    money.m_leadingDigits = -1;
    kvx::CMoneyStyle longSymbol = money;
    // Eight characters, of which the format holds six.
    Store(longSymbol.m_currencySymbol, u"ABCDEF");
    longSymbol.m_leadingDigits = 0;
    longSymbol.m_positiveFormat = 0;
    kvx::CAmountStyle amount(kvx::CAmountStyle::AllMembers);
    amount.m_decimals = 4;
    kvx::CAmountStyle separated = amount;
    Store(separated.m_decimalSeparator, u".");
    Store(separated.m_thousandsSeparator, u"'");

    struct Row
    {
        ZT4_WRITE::ChCopAmountInfo record;
        const char *format;
        bool separators;
        bool currency;
    };
    const Row rows[] = {
        {ZT4_WRITE::ChCopAmountInfo(money), "1F", true, true},
        {ZT4_WRITE::ChCopAmountInfo(longSymbol), "13", true, true},
        {ZT4_WRITE::ChCopAmountInfo(amount), "10", false, false},
        {ZT4_WRITE::ChCopAmountInfo(separated), "12", true, false},
    };
    GeneratedOrg chart(2);
    ASSERT_TRUE(chart.built);
    CBodyWriter writer(chart.project.Get());
    std::vector<QString> ids;
    for (const Row &row : rows)
        ids.push_back(writer.Amounts().LookupOrAdd(row.record).Identifier());
    const QByteArray bytes = WrittenBytes(writer);
    ASSERT_FALSE(bytes.isEmpty());
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
    ReadStyles read(bytes, chart.project.Get());
    ASSERT_TRUE(read.context);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        const QByteArray item = "/ztml:chart/ztml:styles/ztml:amounts/ztml:amountInfo[" +
                                QByteArray::number(qsizetype(i + 1)) + "]";
        EXPECT_EQ(read.Text(item + "/@format"), QLatin1String(rows[i].format));
        EXPECT_EQ(!read.Text(item + "/@sDecimal").isEmpty() || !read.Text(item + "/@sThousand").isEmpty(),
                  rows[i].separators);
        EXPECT_EQ(!read.Text(item + "/@sCurrency").isEmpty(), rows[i].currency);
        const ZT4::CAmt *format = read.context->Amounts().Find(ids[i], false);
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->IsMoney(), rows[i].currency);
    }
    const ZT4::CAmt *euro = read.context->Amounts().Find(ids[0], false);
    EXPECT_EQ(euro->Money().m_decimals, 3);
    EXPECT_EQ(euro->Money().m_decimalSeparator, money.m_decimalSeparator);
    EXPECT_EQ(euro->Money().m_thousandsSeparator, money.m_thousandsSeparator);
    EXPECT_EQ(euro->Money().m_currencySymbol, money.m_currencySymbol);
    EXPECT_EQ(euro->Money().m_leadingDigits, -1);
    EXPECT_EQ(euro->Money().m_positiveFormat, 1); // after the amount
    const ZT4::CAmt *cut = read.context->Amounts().Find(ids[1], false);
    EXPECT_EQ(QString::fromUtf16(cut->Money().m_currencySymbol.data()), QLatin1String("ABCDEF"));
    EXPECT_EQ(rows[1].record.Currency(), QLatin1String("ABCDEF"));
    EXPECT_EQ(cut->Money().m_positiveFormat, 0);
    EXPECT_EQ(cut->Money().m_negativeFormat, 2);
    EXPECT_EQ(read.context->Amounts().Find(ids[2], false)->Amount().m_decimals, 4);
}

TEST(Amounts, TheMoneyAndAmountFieldsOfAGeneratedOrganisationComeBackWithTheirFormats)
{
    GeneratedOrg chart(2);
    ASSERT_TRUE(chart.built);
    kvx::test::COrgFields fields;
    {
        kvx::CDoingScope step(chart.project.Get());
        ASSERT_TRUE(fields.Make(*chart.project));
    }
    CBodyWriter writer(chart.project.Get());
    struct Written
    {
        kvx::CFieldDef *field;
        QString id;
    };
    std::vector<Written> written;
    for (kvx::CFieldDef *field : fields.Fields()) {
        const int type = field->FieldType();
        if (type != kvx::CFieldValueText::ftMoney && type != kvx::CFieldValueText::ftAmount)
            continue;
        written.push_back(
            {field, writer.Amounts().LookupOrAdd(ZT4_WRITE::ChCopAmountInfo::OfField(*field))
                        .Identifier()});
    }
    ASSERT_GE(written.size(), 2u);
    const QByteArray bytes = WrittenBytes(writer);
    ASSERT_FALSE(bytes.isEmpty());
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
    ReadStyles read(bytes, chart.project.Get());
    ASSERT_TRUE(read.context);
    for (const Written &item : written) {
        SCOPED_TRACE(item.id.toStdString());
        const ZT4::CAmt *format = read.context->Amounts().Find(item.id, false);
        ASSERT_NE(format, nullptr);
        const ZT4_WRITE::ChCopAmountInfo record = ZT4_WRITE::ChCopAmountInfo::OfField(*item.field);
        if (item.field->FieldType() == kvx::CFieldValueText::ftMoney) {
            kvx::CMoneyStyle money(kvx::CMoneyStyle::AllMembers);
            if (!item.field->GetMoneyStyle(money)) {
                // A field without a format of its own says only that it is money: the
                // reader gives it the default's.
                EXPECT_EQ(record.Format(), 0x01u);
                EXPECT_TRUE(format->IsMoney());
                EXPECT_TRUE(format->Money().EqualMembers(
                    read.context->Amounts().GetDefault()->Money()));
                continue;
            }
            EXPECT_TRUE(format->IsMoney());
            EXPECT_EQ(format->Money().m_decimals, money.m_decimals);
            EXPECT_EQ(format->Money().m_currencySymbol, money.m_currencySymbol);
            EXPECT_EQ(format->Money().m_positiveFormat == 0, money.m_positiveFormat == 0);
            EXPECT_EQ(format->Money().m_leadingDigits != 0, money.m_leadingDigits != 0);
            if (money.m_decimalSeparator[0] != 0) {
                EXPECT_EQ(format->Money().m_decimalSeparator, money.m_decimalSeparator);
            }
        } else {
            kvx::CAmountStyle amount(kvx::CAmountStyle::AllMembers);
            if (!item.field->GetAmountStyle(amount)) {
                EXPECT_EQ(record.Format(), 0u);
                EXPECT_FALSE(format->IsMoney());
                EXPECT_TRUE(format->Amount().EqualMembers(
                    read.context->Amounts().GetDefault()->Amount()));
                continue;
            }
            EXPECT_FALSE(format->IsMoney());
            EXPECT_EQ(format->Amount().m_decimals, amount.m_decimals);
            EXPECT_EQ(format->Amount().m_leadingDigits != 0, amount.m_leadingDigits != 0);
            if (amount.m_thousandsSeparator[0] != 0) {
                EXPECT_EQ(format->Amount().m_thousandsSeparator, amount.m_thousandsSeparator);
            }
        }
    }
}

TEST(Amounts, TheReaderTakesWhatAnItemLeavesOutFromTheDefaultAndItsPresets)
{
    GeneratedOrg chart(2);
    ASSERT_TRUE(chart.built);
    const QByteArray amounts =
        "<ztml:amounts>"
        "<ztml:amountInfo id='A1' format='1' cyBefore='false' sCurrency='kr'/>"
        "<ztml:amountInfo id='A2' format='10'/>"
        "<ztml:amountInfo id='A3' format='12' iDigits='1' sDecimal='12345' sThousand='abcde'/>"
        "<ztml:amountInfo id='A4' format='1' cyBefore='maybe'/>"
        "<ztml:amountInfo id='A5' format='zz' iDigits='7'/>"
        "<ztml:amountInfo id='A6' format='15' iDigits='x'/>"
        "</ztml:amounts>";
    ReadStyles read(StylesDocument("<ztml:spaces/>", "<ztml:branches/>", amounts),
                    chart.project.Get());
    ASSERT_TRUE(read.context);
    const ZT4::CAmt *builtIn = read.context->Amounts().GetDefault();
    ASSERT_NE(builtIn, nullptr);
    EXPECT_FALSE(builtIn->IsMoney());
    // The built-in formats are the design's.
    kvx::XPropAuto<kvx::CMoneyStyleProp> designMoney;
    ASSERT_TRUE(kvx::CDesignDefaults::Apply(&designMoney, &chart.project->Services()));
    EXPECT_TRUE(builtIn->Money().EqualMembers(designMoney));
    EXPECT_EQ(builtIn->Money().m_members, kvx::CMoneyStyle::AllMembers);
    auto find = [&](const char *id) {
        return read.context->Amounts().Find(QLatin1String(id), false);
    };
    const ZT4::CAmt *krona = find("A1");
    EXPECT_TRUE(krona->IsMoney());
    EXPECT_EQ(krona->Money().m_decimals, builtIn->Money().m_decimals);
    EXPECT_EQ(krona->Money().m_decimalSeparator, builtIn->Money().m_decimalSeparator);
    EXPECT_EQ(krona->Money().m_positiveFormat, 1);
    EXPECT_EQ(krona->Money().m_negativeFormat, 5);
    EXPECT_EQ(QString::fromUtf16(krona->Money().m_currencySymbol.data()), QLatin1String("kr"));
    EXPECT_EQ(find("A2")->Amount().m_decimals, 3);
    const ZT4::CAmt *cut = find("A3");
    EXPECT_EQ(QString::fromUtf16(cut->Amount().m_decimalSeparator.data()), QLatin1String("123"));
    EXPECT_EQ(QString::fromUtf16(cut->Amount().m_thousandsSeparator.data()), QLatin1String("abc"));
    // A placement it does not know gives no orders: the default's hold.
    const ZT4::CAmt *unknown = find("A4");
    EXPECT_EQ(unknown->Money().m_members, kvx::CMoneyStyle::AllMembers);
    EXPECT_EQ(unknown->Money().m_positiveFormat, builtIn->Money().m_positiveFormat);
    EXPECT_EQ(unknown->Money().m_negativeFormat, builtIn->Money().m_negativeFormat);
    // A format that is not hexadecimal gives nothing: the whole amount is the default's.
    EXPECT_TRUE(find("A5")->Amount().EqualMembers(builtIn->Amount()));
    // Unparsable digits keep the money preset; the switch is given and false.
    const ZT4::CAmt *preset = find("A6");
    EXPECT_EQ(preset->Money().m_decimals, 2);
    EXPECT_EQ(preset->Money().m_leadingDigits, 0);
}

} // namespace BranchesSpacingAmountsTest
