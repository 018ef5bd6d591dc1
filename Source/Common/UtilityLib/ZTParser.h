#pragma once
// Locale-aware parsers for numbers typed by users or found in imported data: plain
// amounts, currency amounts and percentages. A parser is set up once (from a locale id
// or from explicit separators, sign and symbol) and then turns a UTF-16 text into a
// double and a result code telling whether the text was a number and how it was
// written. Parsers hold their settings by value: a copy parses exactly as its source.

#include "Platform/Locale/Locale.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <array>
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

class CZTAmountParser : public CZTParser
{
public:
    CZTAmountParser() = default;
    ~CZTAmountParser() override = default;

    void Init(zt::platform::LCID lcid) override;
    int Parse(QStringView text, double &value) const override;
    int ParseLoose(QStringView text, double &value) const override;
    using CZTParser::Parse;
    using CZTParser::ParseLoose;

    /// Set-up from explicit values. Negative order as the locale's number order:
    /// 0 "(1.1)", 1 "-1.1", 2 "- 1.1", 3 "1.1-", 4 "1.1 -".
    void SetFormat(QStringView decimal, QStringView grouping, QStringView negativeSign,
                   int negativeOrder);
    /// Set-up from a field's amount style: its separators and negative order where it
    /// defines them, the user's default locale's otherwise; the negative sign is always "-".
    void SetStyleFormat(const ZTStyleFormat &style);

    bool isSetUp() const { return m_setUp; }

private:
    void BuildPatterns(QStringView negativeSign, int negativeOrder);
    int ParseWith(QStringView text, double &value, bool loose) const;

    QString m_negativeSign;
    std::array<Pattern, 3> m_patterns;
    int m_ownNegative = 0;
    bool m_setUp = false;
};

class CZTBaseMoneyParser : public CZTParser
{
public:
    ~CZTBaseMoneyParser() override = default;

    int Parse(QStringView text, double &value) const override;
    int ParseLoose(QStringView text, double &value) const override;
    using CZTParser::Parse;
    using CZTParser::ParseLoose;

    /// Set-up from a field's money style: separators, orders and currency symbol where it
    /// defines them, the user's default locale's money settings otherwise; the negative sign
    /// is always "-". The text GetCurrencySymbol answers stays as it was.
    void SetStyleFormat(const ZTStyleFormat &style);

    bool isSetUp() const { return m_setUp; }

protected:
    CZTBaseMoneyParser() = default;
    CZTBaseMoneyParser(const CZTBaseMoneyParser &) = default;
    CZTBaseMoneyParser &operator=(const CZTBaseMoneyParser &) = default;

    /// Common set-up: separators, then the twelve placements of sign and symbol.
    /// Orders as the locale's currency orders (negative 0 to 15, positive 0 to 3).
    void SetMoneyFormat(QStringView decimal, QStringView grouping, QStringView negativeSign,
                        QStringView symbol, int negativeOrder, int positiveOrder);
    /// Both forms of reading: the locale's own placements, or with `loose` every placement.
    int ParseWith(QStringView text, double &value, bool loose) const;

private:
    static constexpr int PatternCount = 12;
    static constexpr int FirstPositive = 10;

    void BuildPatterns(QStringView negativeSign, QStringView symbol, int negativeOrder,
                       int positiveOrder);
    int ReadMatched(QStringView text, qsizetype start, qsizetype length, int patternIndex,
                    double &value) const;

    std::array<Pattern, PatternCount> m_patterns;
    int m_ownNegative = 0;
    int m_ownPositive = 0;
    bool m_setUp = false;
};

class CZTMoneyParser : public CZTBaseMoneyParser
{
public:
    CZTMoneyParser() = default;
    ~CZTMoneyParser() override = default;

    void Init(zt::platform::LCID lcid) override;
    int Parse(QStringView text, double &value) const override;
    int ParseLoose(QStringView text, double &value) const override;
    using CZTParser::Parse;
    using CZTParser::ParseLoose;

    /// Set-up with the given currency symbol (cut to 5 characters) and the money
    /// separators and orders of the locale; used to try further symbols.
    void SetLocaleFormat(QStringView symbol, zt::platform::LCID lcid);

    /// Set-up from explicit values; the symbol is cut to 5 characters.
    void SetFormat(QStringView decimal, QStringView grouping, QStringView negativeSign,
                   int negativeOrder, int positiveOrder, QStringView symbol);

    QString GetCurrencySymbol() const { return m_currencySymbol; }

private:
    /// Reads as the base does; a value beyond MaxCurrencyValue answers ParseOutOfRange and
    /// leaves the output untouched.
    int ParseLimited(QStringView text, double &value, bool loose) const;

    QString m_currencySymbol;
};

class CZTPercentParser : public CZTBaseMoneyParser
{
public:
    CZTPercentParser() = default;
    ~CZTPercentParser() override = default;

    void Init(zt::platform::LCID lcid) override;
    using CZTBaseMoneyParser::Parse;
    using CZTBaseMoneyParser::ParseLoose;

    /// Set-up from explicit values with the symbol "%"; orders as the currency orders.
    void SetFormat(QStringView decimal, QStringView grouping, QStringView negativeSign,
                   int negativeOrder, int positiveOrder);
};

} // namespace zt
