#include "Corvalin/Formats/ValueFormats.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

#include <QString>

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Formats/FormatSupport.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/Environment.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

using namespace formatsupport;

namespace {

// Record tags: field number times 16 plus the value type.
enum : int {
    tagShape = 0x40,
    tagBorderStyle = 0x14,
    tagBorderColor = 0x24,
    tagBorderPattern = 0x34,
    tagBoxFlags = 0x50,

    tagGrouping = 0x12,
    tagThousandsSeparator = 0x23,
    tagDecimals = 0x32,
    tagDecimalSeparator = 0x43,
    tagNegativeFormat = 0x52,
    tagAmountDisplay = 0x62,
    tagAmountLeadingDigits = 0x72,
    tagPositiveFormat = 0x62,
    tagCurrencySymbol = 0x73,
    tagMoneyDisplay = 0x82,
    tagMoneyLeadingDigits = 0x92,

    tagPageFlags = 0x12,
    tagMargins = 0x29,
    tagPageSize = 0x39,
    tagOrientation = 0x52,
    tagPaperCode = 0x62,
    tagPaperSize = 0x79,
    tagPageMargins = 0x89,
    tagOverlap = 0x98,
    tagPagesAcross = 0xa2,
    tagPagesDown = 0xb2,
    tagPrintScale = 0xc2,
    tagMasterScale = 0xd2,
};

/// The currency symbol record carries at most this many code units.
constexpr int symbolRecordUnits = 6;

// The array overload below hides the shared one inside this namespace.
using formatsupport::finite;

template <std::size_t N>
std::size_t mixUnits(std::size_t hash, const std::array<char16_t, N> &units)
{
    for (char16_t unit : units)
        hash = mix(hash, unit);
    return hash;
}

template <std::size_t N> std::array<double, N> finite(const std::array<double, N> &values)
{
    std::array<double, N> result{};
    for (std::size_t i = 0; i < N; ++i)
        result[i] = finite(values[i]);
    return result;
}

template <std::size_t N>
bool nearlyEqualFinite(const std::array<double, N> &a, const std::array<double, N> &b)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (!NearlyEqual(finite(a[i]), b[i]))
            return false;
    }
    return true;
}

// Reads `N` doubles of a counted record; false for a record with fewer.
template <std::size_t N> bool readDoubles(std::array<double, N> &to, const void *data, int count)
{
    if (count < static_cast<int>(N))
        return false;
    const auto *bytes = static_cast<const char *>(data);
    for (std::size_t i = 0; i < N; ++i)
        to[i] = finite(scalar<double>(bytes + i * sizeof(double)));
    return true;
}

// A text array that is always zero-terminated: what stands in the last unit is dropped, so a
// formatter reading up to the terminator stays inside the array.
template <std::size_t N> std::array<char16_t, N> terminated(std::array<char16_t, N> units)
{
    units[N - 1] = 0;
    return units;
}

// Reads a counted text record into a text array: the array is cleared and at most `limit`
// units are taken (a count of 0 reads up to the terminator).
template <std::size_t N>
void readUnits(std::array<char16_t, N> &to, const void *data, int count, int limit)
{
    to.fill(0);
    const auto *units = static_cast<const char16_t *>(data);
    int length = 0;
    if (count > 0) {
        length = std::min(count, limit);
    } else {
        while (length < limit && units[length] != 0)
            ++length;
    }
    std::memcpy(to.data(), units, sizeof(char16_t) * length);
}

template <std::size_t N> std::array<char16_t, N> unitsOf(const QString &text, int limit)
{
    std::array<char16_t, N> units{};
    const QString cut = text.left(limit);
    std::memcpy(units.data(), cut.utf16(), sizeof(char16_t) * cut.size());
    return units;
}

// Leading digits -1 (no zero before the separator), 0 or a count; any other negative value
// reads as -1, as the display word of a file would give it back.
std::int16_t leadingDigitsOf(std::int16_t value)
{
    return value < 0 ? -1 : value;
}

std::uint16_t displayOf(std::int16_t trailingZeros)
{
    return static_cast<std::uint16_t>((trailingZeros * 2) & 6);
}

// The display word of a file: bit 0 set when the number is written without a plain zero.
std::uint16_t storedDisplay(std::uint16_t display, std::int16_t leadingDigits)
{
    return static_cast<std::uint16_t>((display & ~1u) | (leadingDigits != 0 ? 1u : 0u));
}

bool localeText(const XEnvironment *environment, std::uint32_t item, QString &out)
{
    return environment && environment->LocaleInfo(out, item);
}

// A number the locale answers, or the fallback.
std::int16_t localeNumber(const XEnvironment *environment, std::uint32_t item,
                          std::int16_t fallback)
{
    QString text;
    return localeText(environment, item, text) ? static_cast<std::int16_t>(LeadingInteger(text))
                                               : fallback;
}

// The leading-zero setting of a locale (1: "0.5", 0: ".5") as leading digits.
std::int16_t leadingDigitsFromLocale(const XEnvironment *environment, std::int16_t fallback)
{
    QString text;
    if (!localeText(environment, 0x12, text))
        return fallback;
    return LeadingInteger(text) != 0 ? 0 : -1;
}

} // namespace

int LeadingInteger(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text.at(at) == u'-' || text.at(at) == u'+')) {
        negative = text.at(at) == u'-';
        ++at;
    }
    long long value = 0;
    for (; at < text.size() && text.at(at) >= u'0' && text.at(at) <= u'9'; ++at) {
        value = value * 10 + (text.at(at).unicode() - u'0');
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

// Box border --------------------------------------------------------------------------------

namespace {

// Shape, flags and pattern as the box format keeps them: a shape of 0 is a rectangle, the old
// solid pattern is the solid pen.
std::int8_t boxShapeOf(const CBoxStyle &box)
{
    return static_cast<std::int8_t>(box.m_shape == 0 ? bsRectangle : box.m_shape);
}

std::int32_t boxPatternOf(std::int32_t pattern)
{
    return pattern == CBoxFmt::oldSolidPattern ? lsSolid : pattern;
}

std::uint8_t boxFlagsOf(const CBoxStyle &box)
{
    return box.m_outerFigure ? CBoxFmt::bfOuterFigure : 0;
}

std::size_t borderHash(std::int32_t style, std::uint32_t color, std::int32_t pattern)
{
    return mix(mix(mix(0, static_cast<std::uint32_t>(style)), color),
               static_cast<std::uint32_t>(pattern));
}

} // namespace

bool CBoxFmt::CanTake(const XProperty *property)
{
    if (const CBoxStyle *box = styleOf<CBoxStyle>(property))
        return (box->m_members & BoxCovered) == BoxCovered;
    const CZtImageStyle *image = styleOf<CZtImageStyle>(property);
    return image && (image->m_members & ImageCovered) == ImageCovered;
}

bool CBoxFmt::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CBoxFmt>(prototype, classId, hash))
        return *own;
    if (const CBoxStyle *box = styleOf<CBoxStyle>(prototype)) {
        hash =
            borderHash(box->m_borderStyle, box->m_borderColor, boxPatternOf(box->m_borderPattern));
        return true;
    }
    if (const CZtImageStyle *image = styleOf<CZtImageStyle>(prototype)) {
        hash = borderHash(image->m_frameStyle, image->m_frameColor, image->m_framePattern);
        return true;
    }
    return false;
}

bool CBoxFmt::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CBoxFmt>(other))
        return format->m_shape == m_shape && format->m_borderStyle == m_borderStyle &&
               format->m_borderColor == m_borderColor &&
               format->m_borderPattern == m_borderPattern && format->m_boxFlags == m_boxFlags;
    if (const CBoxStyle *box = styleOf<CBoxStyle>(other))
        return boxShapeOf(*box) == m_shape && boxFlagsOf(*box) == (m_boxFlags & bfOuterFigure) &&
               box->m_borderStyle == m_borderStyle && box->m_borderColor == m_borderColor &&
               boxPatternOf(box->m_borderPattern) == m_borderPattern;
    if (const CZtImageStyle *image = styleOf<CZtImageStyle>(other))
        return m_shape == bsRectangle && image->m_frameStyle == m_borderStyle &&
               image->m_frameColor == m_borderColor && image->m_framePattern == m_borderPattern;
    return false;
}

std::size_t CBoxFmt::HashKey()
{
    return borderHash(m_borderStyle, m_borderColor, m_borderPattern);
}

void CBoxFmt::WriteOwnFields(XAction &action)
{
    action.OnField(tagShape, &m_shape, 0);
    action.OnField(tagBorderStyle, &m_borderStyle, 0);
    action.OnField(tagBorderColor, &m_borderColor, 0);
    action.OnField(tagBorderPattern, &m_borderPattern, 0);
    if (versionOf(action) > boxFlagsVersion)
        action.OnField(tagBoxFlags, &m_boxFlags, 0);
}

void CBoxFmt::ReadField(int tag, const void *data, int)
{
    if (!data)
        return;
    CDataHolder *factory = GetFactory();
    const bool reading = factory && factory->IsReadingRecords();
    switch (tag) {
    case tagShape:
        m_shape = scalar<std::int8_t>(data);
        if (reading && m_shape == 0)
            m_shape = bsRectangle;
        break;
    case tagBorderStyle:
        m_borderStyle = scalar<std::int32_t>(data);
        break;
    case tagBorderColor:
        m_borderColor = scalar<std::uint32_t>(data);
        break;
    case tagBorderPattern:
        m_borderPattern = scalar<std::int32_t>(data);
        if (reading)
            m_borderPattern = boxPatternOf(m_borderPattern);
        break;
    case tagBoxFlags:
        m_boxFlags = scalar<std::uint8_t>(data);
        break;
    default:
        break;
    }
}

void CBoxFmt::SetValue(const XVariant &value)
{
    const XProperty *property = propertyOf(value);
    if (!CanTake(property)) {
        reportTakeError();
        return;
    }
    if (const CBoxStyle *box = styleOf<CBoxStyle>(property)) {
        m_shape = boxShapeOf(*box);
        m_boxFlags = boxFlagsOf(*box);
        m_borderStyle = box->m_borderStyle;
        m_borderColor = box->m_borderColor;
        m_borderPattern = boxPatternOf(box->m_borderPattern);
        return;
    }
    const CZtImageStyle *image = styleOf<CZtImageStyle>(property);
    m_shape = bsRectangle;
    m_boxFlags = 0;
    m_borderStyle = image->m_frameStyle;
    m_borderColor = image->m_frameColor;
    m_borderPattern = image->m_framePattern;
}

bool CBoxFmt::GetValue(XVariant &out)
{
    XProperty *property = propertyOf(out);
    if (CBoxStyle *box = styleOf<CBoxStyle>(out)) {
        const std::int32_t asked = box->m_members & BoxCovered;
        box->m_members = (box->m_members & CBoxStyle::mBackground) | asked;
        if (asked & CBoxStyle::mShape)
            box->m_shape = m_shape;
        if (asked & CBoxStyle::mBorderStyle)
            box->m_borderStyle = m_borderStyle;
        if (asked & CBoxStyle::mBorderColor)
            box->m_borderColor = m_borderColor;
        if (asked & CBoxStyle::mBorderPattern)
            box->m_borderPattern = m_borderPattern;
        if (asked & CBoxStyle::mOuterFigure)
            box->m_outerFigure = (m_boxFlags & bfOuterFigure) ? 1 : 0;
        property->SetApplicableMembers((property->GetApplicableMembers() & CBoxStyle::mBackground) |
                                       BoxCovered);
        return true;
    }
    if (CZtImageStyle *image = styleOf<CZtImageStyle>(out)) {
        const std::int32_t asked = image->m_members & ImageCovered;
        image->m_members = (image->m_members & 0x18e) | asked;
        if (asked & CZtImageStyle::mFrameStyle)
            image->m_frameStyle = m_borderStyle;
        if (asked & CZtImageStyle::mFrameColor)
            image->m_frameColor = m_borderColor;
        if (asked & CZtImageStyle::mFramePattern)
            image->m_framePattern = m_borderPattern;
        property->SetApplicableMembers(ImageCovered);
        return true;
    }
    return false;
}

// Numbers and money -------------------------------------------------------------------------

namespace {

// The value of a number or money format, built alike from a style (normalised as a take
// would store it) and from a format object, so that matching and hashing agree.
struct NumberValue
{
    std::uint16_t display = 0;
    std::int16_t grouping = 0;
    CSeparatorText thousands{};
    std::int16_t decimals = 0;
    CSeparatorText decimal{};
    std::int16_t negative = 0;
    std::int16_t positive = 0; ///< money only
    CCurrencyText symbol{};    ///< money only
    std::int16_t leading = 0;

    bool operator==(const NumberValue &) const = default;

    std::size_t Hash() const
    {
        std::size_t hash = mix(mix(0, display), static_cast<std::uint16_t>(grouping));
        hash = mixUnits(hash, thousands);
        hash = mix(hash, static_cast<std::uint16_t>(decimals));
        hash = mixUnits(hash, decimal);
        hash = mix(mix(hash, static_cast<std::uint16_t>(negative)),
                   static_cast<std::uint16_t>(positive));
        hash = mixUnits(hash, symbol);
        return mix(hash, static_cast<std::uint16_t>(leading));
    }
};

template <class Style> NumberValue numberValueOf(const Style &style)
{
    NumberValue value;
    value.display = displayOf(style.m_trailingZeros);
    value.grouping = style.m_grouping;
    value.thousands = terminated(style.m_thousandsSeparator);
    value.decimals = style.m_decimals;
    value.decimal = terminated(style.m_decimalSeparator);
    value.negative = style.m_negativeFormat;
    value.leading = leadingDigitsOf(style.m_leadingDigits);
    return value;
}

NumberValue valueOf(const CAmountStyle &amount)
{
    return numberValueOf(amount);
}

NumberValue valueOf(const CMoneyStyle &money)
{
    NumberValue value = numberValueOf(money);
    value.positive = money.m_positiveFormat;
    value.symbol = terminated(money.m_currencySymbol);
    return value;
}

template <class Format> NumberValue numberValueOfFormat(const Format &format)
{
    NumberValue value;
    value.display = format.m_display;
    value.grouping = format.m_grouping;
    value.thousands = format.m_thousandsSeparator;
    value.decimals = format.m_decimals;
    value.decimal = format.m_decimalSeparator;
    value.negative = format.m_negativeFormat;
    value.leading = format.m_leadingDigits;
    return value;
}

NumberValue valueOf(const CAmountFmt &amount)
{
    return numberValueOfFormat(amount);
}

NumberValue valueOf(const CMoneyFmt &money)
{
    NumberValue value = numberValueOfFormat(money);
    value.positive = money.m_positiveFormat;
    value.symbol = money.m_currencySymbol;
    return value;
}

template <class Format> void takeNumberValue(Format &format, const NumberValue &value)
{
    format.m_display = value.display;
    format.m_grouping = value.grouping;
    format.m_thousandsSeparator = value.thousands;
    format.m_decimals = value.decimals;
    format.m_decimalSeparator = value.decimal;
    format.m_negativeFormat = value.negative;
    format.m_leadingDigits = value.leading;
}

// Writes the asked-for members shared by amounts and money into a style.
template <class Style, class Format>
void fillNumberMembers(Style &style, const Format &format, std::int32_t asked)
{
    if (asked & Style::mGrouping)
        style.m_grouping = format.m_grouping;
    if (asked & Style::mThousandsSeparator)
        style.m_thousandsSeparator = format.m_thousandsSeparator;
    if (asked & Style::mDecimals)
        style.m_decimals = format.m_decimals;
    if (asked & Style::mDecimalSeparator)
        style.m_decimalSeparator = format.m_decimalSeparator;
    if (asked & Style::mLeadingDigits)
        style.m_leadingDigits = format.m_leadingDigits;
    if (asked & Style::mTrailingZeros)
        style.m_trailingZeros = static_cast<std::int16_t>((format.m_display / 2) & 3);
    if (asked & Style::mNegativeFormat)
        style.m_negativeFormat = format.m_negativeFormat;
}

// Reads the records shared by amounts and money; false for another tag.
template <class Format>
bool readNumberRecord(Format &format, int tag, int displayTag, int leadingTag, const void *data,
                      int count)
{
    if (tag == displayTag) {
        const auto stored = scalar<std::uint16_t>(data);
        format.m_display = static_cast<std::uint16_t>(stored & ~1u);
        format.m_leadingDigits = (stored & 1u) ? -1 : 0;
    } else if (tag == leadingTag) {
        format.m_leadingDigits = leadingDigitsOf(scalar<std::int16_t>(data));
    } else if (tag == tagGrouping) {
        format.m_grouping = scalar<std::int16_t>(data);
    } else if (tag == tagThousandsSeparator) {
        readUnits(format.m_thousandsSeparator, data, count, 3);
    } else if (tag == tagDecimals) {
        format.m_decimals = scalar<std::int16_t>(data);
    } else if (tag == tagDecimalSeparator) {
        readUnits(format.m_decimalSeparator, data, count, 3);
    } else if (tag == tagNegativeFormat) {
        format.m_negativeFormat = scalar<std::int16_t>(data);
    } else {
        return false;
    }
    return true;
}

template <class Format> void writeNumberRecords(Format &format, XAction &action, int displayTag)
{
    const std::uint16_t display = storedDisplay(format.m_display, format.m_leadingDigits);
    action.OnField(displayTag, &display, 0);
    action.OnField(tagGrouping, &format.m_grouping, 0);
    action.OnField(tagThousandsSeparator, format.m_thousandsSeparator.data(),
                   static_cast<int>(format.m_thousandsSeparator.size()));
    action.OnField(tagDecimals, &format.m_decimals, 0);
    action.OnField(tagDecimalSeparator, format.m_decimalSeparator.data(),
                   static_cast<int>(format.m_decimalSeparator.size()));
    action.OnField(tagNegativeFormat, &format.m_negativeFormat, 0);
}

} // namespace

// Amount format -----------------------------------------------------------------------------

bool CAmountFmt::CanTake(const XProperty *property)
{
    const CAmountStyle *amount = styleOf<CAmountStyle>(property);
    return amount && (amount->m_members & Covered) == Covered;
}

bool CAmountFmt::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CAmountFmt>(prototype, classId, hash))
        return *own;
    const CAmountStyle *amount = styleOf<CAmountStyle>(prototype);
    if (!amount)
        return false;
    hash = valueOf(*amount).Hash();
    return true;
}

bool CAmountFmt::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CAmountFmt>(other))
        return valueOf(*format) == valueOf(*this);
    const CAmountStyle *amount = styleOf<CAmountStyle>(other);
    return amount && valueOf(*amount) == valueOf(*this);
}

std::size_t CAmountFmt::HashKey()
{
    return valueOf(*this).Hash();
}

void CAmountFmt::WriteOwnFields(XAction &action)
{
    writeNumberRecords(*this, action, tagAmountDisplay);
    if (versionOf(action) > leadingDigitsVersion && m_leadingDigits > 0)
        action.OnField(tagAmountLeadingDigits, &m_leadingDigits, 0);
}

void CAmountFmt::ReadField(int tag, const void *data, int count)
{
    if (data)
        readNumberRecord(*this, tag, tagAmountDisplay, tagAmountLeadingDigits, data, count);
}

void CAmountFmt::SetValue(const XVariant &value)
{
    const CAmountStyle *amount = styleOf<CAmountStyle>(value);
    if (!amount || (amount->m_members & Covered) != Covered) {
        reportTakeError();
        return;
    }
    takeNumberValue(*this, valueOf(*amount));
}

bool CAmountFmt::GetValue(XVariant &out)
{
    XProperty *property = propertyOf(out);
    CAmountStyle *amount = styleOf<CAmountStyle>(out);
    if (!amount)
        return false;
    const std::int32_t asked = amount->m_members & Covered;
    amount->m_members = asked;
    fillNumberMembers(*amount, *this, asked);
    property->SetApplicableMembers(Covered);
    return true;
}

// Money format ------------------------------------------------------------------------------

bool CMoneyFmt::CanTake(const XProperty *property)
{
    const CMoneyStyle *money = styleOf<CMoneyStyle>(property);
    return money && (money->m_members & Covered) == Covered;
}

bool CMoneyFmt::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CMoneyFmt>(prototype, classId, hash))
        return *own;
    const CMoneyStyle *money = styleOf<CMoneyStyle>(prototype);
    if (!money)
        return false;
    hash = valueOf(*money).Hash();
    return true;
}

bool CMoneyFmt::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CMoneyFmt>(other))
        return valueOf(*format) == valueOf(*this);
    const CMoneyStyle *money = styleOf<CMoneyStyle>(other);
    return money && valueOf(*money) == valueOf(*this);
}

std::size_t CMoneyFmt::HashKey()
{
    return valueOf(*this).Hash();
}

void CMoneyFmt::WriteOwnFields(XAction &action)
{
    writeNumberRecords(*this, action, tagMoneyDisplay);
    action.OnField(tagPositiveFormat, &m_positiveFormat, 0);
    action.OnField(tagCurrencySymbol, m_currencySymbol.data(), symbolRecordUnits);
    if (versionOf(action) > leadingDigitsVersion && m_leadingDigits > 0)
        action.OnField(tagMoneyLeadingDigits, &m_leadingDigits, 0);
}

void CMoneyFmt::ReadField(int tag, const void *data, int count)
{
    if (!data || readNumberRecord(*this, tag, tagMoneyDisplay, tagMoneyLeadingDigits, data, count))
        return;
    if (tag == tagPositiveFormat)
        m_positiveFormat = scalar<std::int16_t>(data);
    else if (tag == tagCurrencySymbol)
        readUnits(m_currencySymbol, data, count, symbolRecordUnits);
}

void CMoneyFmt::SetValue(const XVariant &value)
{
    const CMoneyStyle *money = styleOf<CMoneyStyle>(value);
    if (!money || (money->m_members & Covered) != Covered) {
        reportTakeError();
        return;
    }
    const NumberValue taken = valueOf(*money);
    takeNumberValue(*this, taken);
    m_positiveFormat = taken.positive;
    m_currencySymbol = taken.symbol;
}

bool CMoneyFmt::GetValue(XVariant &out)
{
    XProperty *property = propertyOf(out);
    CMoneyStyle *money = styleOf<CMoneyStyle>(out);
    if (!money)
        return false;
    const std::int32_t asked = money->m_members & Covered;
    money->m_members = asked;
    fillNumberMembers(*money, *this, asked);
    if (asked & CMoneyStyle::mPositiveFormat)
        money->m_positiveFormat = m_positiveFormat;
    if (asked & CMoneyStyle::mCurrencySymbol)
        money->m_currencySymbol = m_currencySymbol;
    property->SetApplicableMembers(Covered);
    return true;
}

// Default number and money formats ----------------------------------------------------------

CAmountFmt0::CAmountFmt0(CDataUnknown *holder, int id, const XEnvironment *environment)
    : CAmountFmt(holder, id)
{
    QString text;
    m_grouping = localeNumber(environment, 0x10, 3);
    m_thousandsSeparator =
        unitsOf<4>(localeText(environment, 0x0f, text) ? text : QStringLiteral(","), 3);
    m_decimals = 0;
    m_decimalSeparator =
        unitsOf<4>(localeText(environment, 0x0e, text) ? text : QStringLiteral("."), 3);
    m_display = 0;
    m_negativeFormat = localeNumber(environment, 0x1010, 2);
    m_leadingDigits = leadingDigitsFromLocale(environment, 0);
}

XPtr<CDataCached> CAmountFmt0::Make(CDataUnknown *holder, int id, const XEnvironment *environment)
{
    return XPtr<CDataCached>(new CAmountFmt0(holder, id, environment));
}

CMoneyFmt0::CMoneyFmt0(CDataUnknown *holder, int id, const XEnvironment *environment)
    : CMoneyFmt(holder, id)
{
    QString text;
    m_grouping = localeNumber(environment, 0x18, 3);
    m_thousandsSeparator =
        unitsOf<4>(localeText(environment, 0x17, text) ? text : QStringLiteral(","), 3);
    m_decimals = localeNumber(environment, 0x19, 2);
    m_decimalSeparator =
        unitsOf<4>(localeText(environment, 0x16, text) ? text : QStringLiteral("."), 3);
    m_display = 0;
    m_negativeFormat = localeNumber(environment, 0x1c, 2);
    m_positiveFormat = localeNumber(environment, 0x1b, 0);
    m_currencySymbol =
        unitsOf<7>(localeText(environment, 0x14, text) ? text : QStringLiteral("$"), 5);
    m_leadingDigits = leadingDigitsFromLocale(environment, -1);
}

XPtr<CDataCached> CMoneyFmt0::Make(CDataUnknown *holder, int id, const XEnvironment *environment)
{
    return XPtr<CDataCached>(new CMoneyFmt0(holder, id, environment));
}

// Sub-chart page ----------------------------------------------------------------------------

namespace {

std::uint16_t paperCodeOf(std::int32_t code)
{
    return static_cast<std::uint16_t>(code);
}

std::size_t pageHash(std::uint16_t flags, std::int16_t orientation, std::uint16_t paperCode,
                     std::int16_t across, std::int16_t down, std::int16_t printScale,
                     std::int16_t masterScale)
{
    std::size_t hash =
        mix(mix(0, flags & CSubChartFmt::keptFlags), static_cast<std::uint16_t>(orientation));
    hash = mix(mix(hash, paperCode), static_cast<std::uint16_t>(across));
    hash = mix(mix(hash, static_cast<std::uint16_t>(down)), static_cast<std::uint16_t>(printScale));
    return mix(hash, static_cast<std::uint16_t>(masterScale));
}

} // namespace

bool CSubChartFmt::CanTake(const XProperty *property)
{
    const CSubChartStyle *page = styleOf<CSubChartStyle>(property);
    return page && (page->m_members & Covered) == Covered;
}

bool CSubChartFmt::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CSubChartFmt>(prototype, classId, hash))
        return *own;
    const CSubChartStyle *page = styleOf<CSubChartStyle>(prototype);
    if (!page)
        return false;
    hash = pageHash(static_cast<std::uint16_t>(page->m_pageFlags),
                    static_cast<std::int16_t>(page->m_orientation), paperCodeOf(page->m_paperCode),
                    static_cast<std::int16_t>(page->m_pagesAcross),
                    static_cast<std::int16_t>(page->m_pagesDown),
                    static_cast<std::int16_t>(page->m_printScale),
                    static_cast<std::int16_t>(page->m_masterScale));
    return true;
}

bool CSubChartFmt::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CSubChartFmt>(other))
        return matchesFormat<CSubChartStyleProp>(*this, *format, Covered);
    const CSubChartStyle *page = styleOf<CSubChartStyle>(other);
    if (!page)
        return false;
    const std::uint16_t paperCode = paperCodeOf(page->m_paperCode);
    return ((page->m_pageFlags ^ m_pageFlags) & keptFlags) == 0 &&
           nearlyEqualFinite(page->m_margins, m_margins) &&
           nearlyEqualFinite(page->m_pageMargins, m_pageMargins) &&
           nearlyEqualFinite(page->m_pageSize, m_pageSize) &&
           nearlyEqualFinite(page->m_chartOffset, m_chartOffset) &&
           (paperCode != 0 || nearlyEqualFinite(page->m_paperSize, m_paperSize)) &&
           NearlyEqual(finite(page->m_overlap), m_overlap) &&
           static_cast<std::int16_t>(page->m_orientation) == m_orientation &&
           paperCode == m_paperCode &&
           static_cast<std::int16_t>(page->m_pagesAcross) == m_pagesAcross &&
           static_cast<std::int16_t>(page->m_pagesDown) == m_pagesDown &&
           static_cast<std::int16_t>(page->m_printScale) == m_printScale &&
           static_cast<std::int16_t>(page->m_masterScale) == m_masterScale;
}

std::size_t CSubChartFmt::HashKey()
{
    return pageHash(m_pageFlags, m_orientation, static_cast<std::uint16_t>(m_paperCode),
                    m_pagesAcross, m_pagesDown, m_printScale, m_masterScale);
}

void CSubChartFmt::WriteOwnFields(XAction &action)
{
    action.OnField(tagPageFlags, &m_pageFlags, 0);
    action.OnField(tagMargins, m_margins.data(), static_cast<int>(m_margins.size()));
    action.OnField(tagPageSize, m_pageSize.data(), static_cast<int>(m_pageSize.size()));
    action.OnField(tagOrientation, &m_orientation, 0);
    const auto paperCode = static_cast<std::uint16_t>(m_paperCode);
    action.OnField(tagPaperCode, &paperCode, 0);
    if (m_paperCode == 0)
        action.OnField(tagPaperSize, m_paperSize.data(), static_cast<int>(m_paperSize.size()));
    action.OnField(tagPageMargins, m_pageMargins.data(), static_cast<int>(m_pageMargins.size()));
    action.OnField(tagOverlap, &m_overlap, 0);
    action.OnField(tagPagesAcross, &m_pagesAcross, 0);
    action.OnField(tagPagesDown, &m_pagesDown, 0);
    action.OnField(tagPrintScale, &m_printScale, 0);
    action.OnField(tagMasterScale, &m_masterScale, 0);
}

void CSubChartFmt::ReadField(int tag, const void *data, int count)
{
    if (!data)
        return;
    switch (tag) {
    case tagPageFlags:
        m_pageFlags = static_cast<std::uint16_t>((m_pageFlags & ~keptFlags) |
                                                 (scalar<std::uint16_t>(data) & keptFlags));
        break;
    case tagMargins:
        readDoubles(m_margins, data, count);
        break;
    case tagPageSize:
        readDoubles(m_pageSize, data, count);
        break;
    case tagOrientation:
        m_orientation = scalar<std::int16_t>(data);
        break;
    case tagPaperCode:
        m_paperCode = scalar<std::uint16_t>(data);
        if (m_paperCode != 0)
            m_paperSize = {};
        break;
    case tagPaperSize:
        if (m_paperCode == 0)
            readDoubles(m_paperSize, data, count);
        break;
    case tagPageMargins:
        readDoubles(m_pageMargins, data, count);
        break;
    case tagOverlap:
        m_overlap = finite(scalar<double>(data));
        break;
    case tagPagesAcross:
        m_pagesAcross = scalar<std::int16_t>(data);
        break;
    case tagPagesDown:
        m_pagesDown = scalar<std::int16_t>(data);
        break;
    case tagPrintScale:
        m_printScale = scalar<std::int16_t>(data);
        break;
    case tagMasterScale:
        m_masterScale = scalar<std::int16_t>(data);
        break;
    default:
        break;
    }
}

void CSubChartFmt::SetValue(const XVariant &value)
{
    const CSubChartStyle *page = styleOf<CSubChartStyle>(value);
    if (!page || (page->m_members & Covered) != Covered) {
        reportTakeError();
        return;
    }
    // The centring bits are taken with the print options: the match compares them, so a
    // page taken without them would never be found again.
    m_pageFlags =
        static_cast<std::uint16_t>((m_pageFlags & ~keptFlags) | (page->m_pageFlags & keptFlags));
    m_margins = finite(page->m_margins);
    m_pageSize = finite(page->m_pageSize);
    m_chartOffset = finite(page->m_chartOffset);
    m_orientation = static_cast<std::int16_t>(page->m_orientation);
    m_paperCode = paperCodeOf(page->m_paperCode);
    m_paperSize = m_paperCode == 0 ? finite(page->m_paperSize) : std::array<double, 2>{};
    m_pageMargins = finite(page->m_pageMargins);
    m_overlap = finite(page->m_overlap);
    m_pagesAcross = static_cast<std::int16_t>(page->m_pagesAcross);
    m_pagesDown = static_cast<std::int16_t>(page->m_pagesDown);
    m_printScale = static_cast<std::int16_t>(page->m_printScale);
    m_masterScale = static_cast<std::int16_t>(page->m_masterScale);
}

bool CSubChartFmt::GetValue(XVariant &out)
{
    XProperty *property = propertyOf(out);
    CSubChartStyle *page = styleOf<CSubChartStyle>(out);
    if (!page)
        return false;
    const std::int32_t asked = page->m_members & Covered;
    page->m_members = asked;
    if (asked == Covered) {
        page->m_pageFlags = m_pageFlags;
    } else {
        std::int32_t flags = 0;
        if (asked & CSubChartStyle::mCentreHorz)
            flags |= CSubChartStyle::pfCentreHorz;
        if (asked & CSubChartStyle::mCentreVert)
            flags |= CSubChartStyle::pfCentreVert;
        if (asked & CSubChartStyle::mPrintOptions)
            flags |= CSubChartStyle::printOptionsMask;
        page->m_pageFlags = (page->m_pageFlags & ~flags) | (m_pageFlags & flags);
    }
    if (asked & CSubChartStyle::mMargins)
        page->m_margins = m_margins;
    if (asked & CSubChartStyle::mPageSize)
        page->m_pageSize = m_pageSize;
    if (asked & CSubChartStyle::mChartOffset)
        page->m_chartOffset = m_chartOffset;
    if (asked & CSubChartStyle::mOrientation)
        page->m_orientation = m_orientation;
    if (asked & CSubChartStyle::mPaper) {
        page->m_paperCode = m_paperCode;
        page->m_paperSize = m_paperSize;
    }
    if (asked & CSubChartStyle::mPageMargins)
        page->m_pageMargins = m_pageMargins;
    if (asked & CSubChartStyle::mOverlap)
        page->m_overlap = m_overlap;
    if (asked & CSubChartStyle::mPagesAcross)
        page->m_pagesAcross = m_pagesAcross;
    if (asked & CSubChartStyle::mPagesDown)
        page->m_pagesDown = m_pagesDown;
    if (asked & CSubChartStyle::mPrintScale)
        page->m_printScale = m_printScale;
    if (asked & CSubChartStyle::mMasterScale)
        page->m_masterScale = m_masterScale;
    property->SetApplicableMembers(Covered);
    return true;
}

// Default page ------------------------------------------------------------------------------

CSubChartFmt0::CSubChartFmt0(CDataUnknown *holder, int id, const XEnvironment *environment)
    : CSubChartFmt(holder, id)
{
    m_pageFlags = 0x203 | CSubChartStyle::pfPrintCentredHorz | CSubChartStyle::pfPrintCentredVert;
    m_chartOffset = {0.0, 0.0};
    m_margins = {0.25, 0.25, 0.25, 0.25};
    m_orientation = CSubChartStyle::orientLandscape;
    // A locale that answers its measurement system with 0 is metric (and so is an answer
    // without digits); one that does not answer gets the U.S. page.
    QString measure;
    const bool metric = localeText(environment, 0x0d, measure) && LeadingInteger(measure) == 0;
    double width = metric ? 297.0 / 25.4 : 8.5;
    double height = metric ? 210.0 / 25.4 : 11.0;
    m_paperCode = metric ? 9 : 1;
    // Landscape: the larger length first.
    if ((m_orientation == CSubChartStyle::orientLandscape) != (width > height))
        std::swap(width, height);
    m_pageSize = {width, height};
    m_paperSize = {0.0, 0.0};
    m_pageMargins = {};
    m_overlap = 0.0;
    m_pagesAcross = 1;
    m_pagesDown = 1;
    m_printScale = 100;
    m_masterScale = 100;
}

XPtr<CDataCached> CSubChartFmt0::Make(CDataUnknown *holder, int id, const XEnvironment *environment)
{
    return XPtr<CDataCached>(new CSubChartFmt0(holder, id, environment));
}

// Creators ----------------------------------------------------------------------------------

ZT_FORMAT_CREATOR(CBoxFmt, fciBoxFmt)
ZT_FORMAT_CREATOR(CAmountFmt, fciAmountFmt)
ZT_FORMAT_CREATOR(CMoneyFmt, fciMoneyFmt)
ZT_FORMAT_CREATOR(CSubChartFmt, fciSubChartFmt)

namespace {

CBoxFmt::Creator g_boxFmtCreator;
CAmountFmt::Creator g_amountFmtCreator;
CMoneyFmt::Creator g_moneyFmtCreator;
CSubChartFmt::Creator g_subChartFmtCreator;

// The project's defaults of these classes come from its environment.
[[maybe_unused]] const bool g_defaultMakers =
    CDataCacher::RegisterDefaultMaker(fciSubChartFmt, &CSubChartFmt0::Make) &&
    CDataCacher::RegisterDefaultMaker(fciAmountFmt, &CAmountFmt0::Make) &&
    CDataCacher::RegisterDefaultMaker(fciMoneyFmt, &CMoneyFmt0::Make);

} // namespace

} // namespace kvx
