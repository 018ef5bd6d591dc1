#pragma once
// The base of the locale-aware number parsers (ZTParser.h gives every kind): the result codes
// of a parse, a field style's settings as a parser takes them, and what every kind shares:
// the separators, the digits read, the sign and symbol placements matched, the 8-bit and
// currency forms.

#include "Platform/Locale/Locale.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <cstdint>

namespace zt {

/// Result bits of every parse. 0, 1 and 2 are failures; any bit of ParseSuccessMask
/// marks a success.
enum ParseResult : int {
    ParseNotSetUp = 0,       ///< the parser was never set up
    ParseNotANumber = 1,     ///< not a number of this kind (also a null text)
    ParseOutOfRange = 2,     ///< money: the magnitude does not fit a 64-bit currency
    ParseNumber = 0x04,      ///< a number was read
    ParseSymbolFirst = 0x08, ///< money and percent: the symbol stood before the number
    ParseGrouped = 0x10,     ///< at least one grouping separator was met
    ParseNoFraction = 0x20,  ///< no non-zero significant digit after the decimal separator
    ParseSuccessMask = 0x3C,
};

/// True when a parse result code means a number was read.
constexpr bool isParseSuccess(int result)
{
    return (result & ParseSuccessMask) != 0;
}

/// The largest magnitude a 64-bit currency of four decimals holds, as a double.
inline constexpr double MaxCurrencyValue = 922337203685477.625;

/// The settings of a field's amount or money style that a parser takes. A value counts only
/// when its bit is set in `members` (the bits are those of the style's defined-members word);
/// every other value comes from the user's default locale. The engine fills this from its
/// styles, so that this library needs none of the engine's types.
struct ZTStyleFormat
{
    enum : int32_t {
        GroupingSeparator = 0x02,
        DecimalSeparator = 0x08,
        NegativeOrder = 0x40,
        PositiveOrder = 0x80,   ///< money only
        CurrencySymbol = 0x100, ///< money only
    };

    int32_t members = 0;
    QString groupingSeparator;
    QString decimalSeparator;
    int negativeOrder = 0; ///< amounts: as LOCALE_INEGNUMBER; money: as LOCALE_INEGCURR
    int positiveOrder = 0; ///< as LOCALE_ICURRENCY
    QString currencySymbol;
};

class CZTParser
{
public:
    virtual ~CZTParser() = default;

    /// Sets the parser up from a locale id (it may be set up again later).
    virtual void Init(zt::platform::LCID lcid) = 0;
    /// Reads a text written with the locale's own sign and symbol placement.
    virtual int Parse(QStringView text, double &value) const = 0;
    /// Reads a text written with any known sign and symbol placement.
    virtual int ParseLoose(QStringView text, double &value) const = 0;

    /// 8-bit forms: the text is taken from the ANSI code page. A null pointer is a
    /// null text.
    int Parse(const char *text, double &value) const;
    int ParseLoose(const char *text, double &value) const;

    /// Currency forms: on success the value times 10,000, truncated toward zero; on
    /// failure the output is untouched. A value too large for 64 bits answers
    /// ParseOutOfRange.
    int ParseCy(QStringView text, int64_t &cy) const;
    int ParseLooseCy(QStringView text, int64_t &cy) const;
    int ParseCy(const char *text, int64_t &cy) const;
    int ParseLooseCy(const char *text, int64_t &cy) const;

    QString decimalSeparator() const { return m_decimalSeparator; }
    QString groupingSeparator() const { return m_groupingSeparator; }
    /// Whether a number may carry an exponent ("1.5E+3"). A fresh parser allows it;
    /// a separator holding "E" or "e" switches it off for good.
    bool exponentAllowed() const { return m_exponentAllowed; }

protected:
    /// The longest negative sign and currency symbol a parser keeps.
    static constexpr qsizetype MaxNegativeSignLength = 4;
    static constexpr qsizetype MaxSymbolLength = 5;

    /// A numeric setting of the locale (an order such as LOCALE_INEGNUMBER); 0 when it
    /// does not read as a number.
    static int OrderFromLocale(zt::platform::LCID lcid, uint32_t item);

    /// A sign, symbol or bracket placement: the text must begin with the prefix and end
    /// with the suffix; blank rule 1 lets one blank follow the prefix, 2 lets one blank
    /// precede the suffix.
    struct Pattern
    {
        QString prefix;
        QString suffix;
        int blankRule = 0;
        /// False for a negative placement built from an empty negative sign: it would
        /// match every text and turn every number negative.
        bool usable = true;
    };

    void SetDecimalSeparator(QStringView separator);
    void SetGroupingSeparator(QStringView separator);

    /// Matches a pattern against text[start, start + length); on a match moves start
    /// past the prefix and shrinks length to the number between the affixes.
    static bool MatchPattern(QStringView text, qsizetype &start, qsizetype &length,
                             const Pattern &pattern);

    /// Reads the number in text[start, start + count) with this parser's separators.
    int ReadDigits(QStringView text, qsizetype start, qsizetype count, double &value) const;

    /// A narrow text converted from the ANSI code page.
    static QString FromAnsi(const char *text);

private:
    QString m_decimalSeparator;
    QString m_groupingSeparator;
    bool m_exponentAllowed = true;
};

} // namespace zt
