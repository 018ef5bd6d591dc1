// Design kinds whose values the project shares as format objects: the item holds the formats
// in its references and its records carry their ids. Lines narrow the style around each of
// their three formats, money styles pair a positive format with a chosen negative one, and
// spacings carry the group distance beside their format. The report, index and summary item
// kinds keep their backgrounds as formats without records of their own.

#include "Corvalin/Designs/DesignKindRecords.h"
#include "Corvalin/Designs/DesignKindTable_p.h"
#include "Corvalin/Designs/MoneyFormatPairing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Corvalin/Styles/SummaryStyles.h"
#include "Corvalin/Styles/ValueFormatStyles.h"

namespace kvx::design_kind_table {

namespace design_format_kinds {

using namespace design_records;

/// A kind held entirely as shared formats, one per reference, in reference order.
template <int... Classes> struct InternedKind
{
    static constexpr int classes[] = {Classes...};

    static void init(CDesignItem &item, EXProperty kind)
    {
        item.EnsureHeldProp(kind);
        for (int i = 0; i < static_cast<int>(sizeof...(Classes)); ++i)
            initRef(item, i, classes[i]);
    }
    static void set(CDesignItem &item, XProperty &given)
    {
        for (int i = 0; i < static_cast<int>(sizeof...(Classes)); ++i)
            feedRef(item, i, given, classes[i]);
    }
    static void write(CDesignItem &item, XAction &writer, std::int32_t)
    {
        for (int i = 0; i < static_cast<int>(sizeof...(Classes)); ++i)
            writeRef(item, writer, i);
    }
    static int read(CDesignItem &item, int tag, const void *data, int)
    {
        for (int i = 0; i < static_cast<int>(sizeof...(Classes)); ++i) {
            if (tag == CDesignItem::refTags[i])
                return readRef(item, i, classes[i], data);
        }
        return 0;
    }
    static constexpr TDesignKindHandlers handlers{&init, &set, &write, &read, nullptr,
                                                  static_cast<int>(sizeof...(Classes))};
};

// Lines: the start arrow, the end arrow and the rest of the line are three formats, each
// interned and filled with the style narrowed to what it covers.
constexpr int connectorTag = 212;
constexpr std::int32_t startArrowWord = CLineStyle::mStartArrow;
constexpr std::int32_t endArrowWord = CLineStyle::mEndArrow;
constexpr std::int32_t lineWord =
    CLineStyle::mPattern | CLineStyle::mDirection | CLineStyle::mColor | CLineStyle::mWidth;

void initLine(CDesignItem &item, EXProperty kind)
{
    item.EnsureHeldProp(kind);
    initRef(item, 0, fciArrowFmt, startArrowWord);
    initRef(item, 1, fciArrowFmt, endArrowWord);
    initRef(item, 2, fciLineFmt, lineWord);
    // After Init a line defines every member, whatever its defaults defined.
    item.OwnProp()->SetMembers(CLineStyle::AllMembers);
}

void setLine(CDesignItem &item, XProperty &given)
{
    feedRef(item, 0, given, fciArrowFmt, startArrowWord);
    feedRef(item, 1, given, fciArrowFmt, endArrowWord);
    feedRef(item, 2, given, fciLineFmt, lineWord);
    if (auto *line = ExactCast<CLineStyle>(&given))
        feedValue<std::int32_t>(item, connectorTag, line->m_connectorCode);
}

void writeLine(CDesignItem &item, XAction &writer, std::int32_t)
{
    for (int i = 0; i < CDesignItem::refCount; ++i)
        writeRef(item, writer, i);
    if (auto *line = readStyle<CLineStyle>(item))
        writeValue<std::int32_t>(writer, connectorTag, line->m_connectorCode);
}

int readLine(CDesignItem &item, int tag, const void *data, int)
{
    auto *line = heldStyle<CLineStyle>(item);
    if (!line)
        return 0;
    const std::int32_t word = item.HeldMembers();
    switch (tag) {
    case 58:
        return readRef(item, 0, fciArrowFmt, data, word & startArrowWord);
    case 74:
        return readRef(item, 1, fciArrowFmt, data, word & endArrowWord);
    case 90:
        return readRef(item, 2, fciLineFmt, data);
    case connectorTag:
        return readValue<std::int32_t>(item, tag, line->m_connectorCode, data);
    default:
        return 0;
    }
}

// Money: a style whose positive format the item does not offer gets the positive format that
// goes with its negative one, and keeps the negative format chosen.
void setMoney(CDesignItem &item, XProperty &given)
{
    XProperty *copied = nullptr;
    if (!given.Duplicate(&copied))
        return;
    XPtr<XProperty> copy;
    copy.Attach(copied);
    auto *money = ExactCast<CMoneyStyle>(copy.Get());
    const XProperty *own = item.HeldProp();
    if (money && own && !(own->GetApplicableMembers() & CMoneyStyle::mPositiveFormat)) {
        if (money->m_members & CMoneyStyle::mNegativeFormat) {
            const CMoneyFormatPairing pairing(static_cast<std::uint16_t>(money->m_negativeFormat));
            money->m_negativeFormat = static_cast<std::int16_t>(pairing.Negative());
            money->m_positiveFormat = static_cast<std::int16_t>(pairing.Positive());
            money->m_members |= CMoneyStyle::mPositiveFormat;
        } else {
            money->m_members &= ~CMoneyStyle::mPositiveFormat;
        }
    }
    feedRef(item, 0, *copy, fciMoneyFmt);
}

// Spacing: the group distance travels beside the format of the four other spacings.
constexpr int groupDistanceTag = 328;

void setSpacing(CDesignItem &item, XProperty &given)
{
    auto *spacing = ExactCast<CSpacingStyle>(&given);
    if (spacing && (spacing->m_members & CSpacingStyle::mGroupDistance))
        feedValue<double>(item, groupDistanceTag, spacing->m_groupDistance);
    feedRef(item, 0, given, fciSpacingFmt);
}

void writeSpacing(CDesignItem &item, XAction &writer, std::int32_t)
{
    if (auto *spacing = readStyle<CSpacingStyle>(item))
        writeValue<double>(writer, groupDistanceTag, spacing->m_groupDistance);
    writeRef(item, writer, 0);
}

int readSpacing(CDesignItem &item, int tag, const void *data, int)
{
    auto *spacing = heldStyle<CSpacingStyle>(item);
    if (!spacing)
        return 0;
    if (tag == groupDistanceTag)
        return readValue<double>(item, tag, spacing->m_groupDistance, data);
    if (tag == CDesignItem::refTags[0])
        return readRef(item, 0, fciSpacingFmt, data);
    return 0;
}

// Kinds whose backgrounds are kept as formats but travel only as the objects written ahead of
// the item; SetProp changes none of them (nothing is applicable).
template <class Style, CBackground Style::*First, CBackground Style::*Second>
void initBackgrounds(CDesignItem &item, EXProperty kind)
{
    item.EnsureHeldProp(kind);
    if (auto *style = heldStyle<Style>(item)) {
        initBackgroundRef(item, 0, style->*First);
        initBackgroundRef(item, 1, style->*Second);
    }
    item.OwnProp()->SetApplicableMembers(0);
}

// Summary items: only the row flag travels, as 0 or 1.
constexpr int rowFlagTag = 708;

void setSummaryItem(CDesignItem &item, XProperty &given)
{
    auto *summary = ExactCast<CSummaryItemStyle>(&given);
    if (summary && (summary->m_members & CSummaryItemStyle::mRowFlag))
        feedValue<std::int32_t>(item, rowFlagTag, summary->m_rowFlag ? 1 : 0);
}

void writeSummaryItem(CDesignItem &item, XAction &writer, std::int32_t)
{
    auto *summary = readStyle<CSummaryItemStyle>(item);
    if (summary && (summary->m_members & CSummaryItemStyle::mRowFlag))
        writeValue<std::int32_t>(writer, rowFlagTag, summary->m_rowFlag ? 1 : 0);
}

int readSummaryItem(CDesignItem &item, int tag, const void *data, int)
{
    auto *summary = heldStyle<CSummaryItemStyle>(item);
    if (!summary || tag != rowFlagTag || !data)
        return 0;
    const std::int32_t flag = scalarOf<std::int32_t>(data) != 0 ? 1 : 0;
    std::int32_t present = summary->m_rowFlag ? 1 : 0;
    const int answer = readValue<std::int32_t>(item, tag, present, &flag);
    summary->m_rowFlag = static_cast<std::uint8_t>(present);
    return answer;
}

} // namespace design_format_kinds

void AddFormatKinds(KindTable &table)
{
    using namespace design_format_kinds;
    // Every kind here starts from its defaults and the shared formats of them alone, so a
    // project keeps the start of each (DesignKindStarts).
    table[xpBoxStyle] = InternedKind<fciBckFmt, fciBoxFmt>::handlers;
    for (EXProperty kind :
         {xpBoxShadow, xpLineShadow, xpTextShadow, xpPictureShadow, xpProjectShadow})
        table[kind] = InternedKind<fciShadow>::handlers;
    table[xpLineStyle] = {&initLine, &setLine, &writeLine, &readLine, nullptr, 3};
    for (EXProperty kind :
         {xpTextStyle, xpTextStyle2, xpReportText1, xpReportText2, xpReportText3, xpReportText4})
        table[kind] = InternedKind<fciLogFont, fciTextFmt>::handlers;
    table[xpImageStyle] = InternedKind<fciPictureFmt, fciBckFmt, fciBoxFmt>::handlers;
    table[xpSubChartStyle] = InternedKind<fciSubChartFmt>::handlers;
    table[xpAmountStyle] = InternedKind<fciAmountFmt>::handlers;
    using Money = InternedKind<fciMoneyFmt>;
    table[xpMoneyStyle] = {&Money::init, &setMoney, &Money::write, &Money::read, nullptr, 1};
    using Spacing = InternedKind<fciSpacingFmt>;
    table[xpSpacingStyle] = {&Spacing::init, &setSpacing, &writeSpacing, &readSpacing, nullptr, 1};

    table[xpReportStyle] = {&initBackgrounds<CReportStyle, &CReportStyle::m_oddBackground,
                                             &CReportStyle::m_evenBackground>,
                            &SetNothing, &WriteNothing, &ReadNothing, nullptr, 2};
    table[xpIndexItemStyle] = {
        &initBackgrounds<CIndexItemStyle, &CIndexItemStyle::m_secondBackground,
                         &CIndexItemStyle::m_firstBackground>,
        &SetNothing, &WriteNothing, &ReadNothing, nullptr, 2};
    table[xpIndexStyle] = {
        &initBackgrounds<CIndexStyle, &CIndexStyle::m_oddRows, &CIndexStyle::m_evenRows>,
        &SetNothing, &WriteNothing, &ReadNothing, nullptr, 2};
    table[xpSummaryItemStyle] = {
        &initBackgrounds<CSummaryItemStyle, &CSummaryItemStyle::m_secondBackground,
                         &CSummaryItemStyle::m_firstBackground>,
        &setSummaryItem, &writeSummaryItem, &readSummaryItem, nullptr, 2};
}

} // namespace kvx::design_kind_table
