#pragma once

// CFieldValueText: reading a typed value from a text and writing a value as text, for the
// field values. The host's locale reads what the user types; a project without a host (tools,
// tests, files converted without the application) reads numbers, money and dates in the
// invariant form (ISO dates, "." decimals) and picture references by their shape.

#include <cstdint>

class QString;

namespace kvx {

class CMoneyStyle;
class XLocaleInfo;
class XVariant;

class CFieldValueText
{
public:
    /// Field types of the schema's low byte.
    enum EFieldType : int {
        ftText = 1,
        ftName = 2,
        ftMoney = 3,
        ftAmount = 4,
        ftPicture = 5,
        ftDate = 6,
    };
    /// The one money schema whose text is read as a percentage.
    static constexpr std::int32_t percentSchema = 133891;

    explicit CFieldValueText(const XLocaleInfo *locale)
        : m_locale(locale)
    {}

    /// How a picture text reads: 1 a local file, 2 an address, 0 no picture; the normalised
    /// reference into `out`.
    int ParsePicture(const QString &text, QString &out) const;
    bool ParsePercent(const QString &text, std::int64_t &out) const;
    bool ParseAmount(const QString &text, double &out) const;
    bool ParseMoney(const QString &text, std::int64_t &out, CMoneyStyle *style) const;
    bool ParseDate(const QString &text, double &out) const;

    /// Converts `source` (a text) into a value of field type `type` (schema `schema`) in
    /// `target`: money, amount and date by parsing, a picture as its normalised reference
    /// text; a failed conversion leaves `target` empty. Text and name fields take a non-empty
    /// text, are emptied by an empty one, and stay as they are for a source that is no text.
    void ConvertText(const XVariant &source, int type, std::int32_t schema, XVariant &target) const;

    /// `value` as display text: texts as they are, money through the locale's money format,
    /// numbers and dates in the invariant form (an amount in fifteen digits, or in the fewest
    /// that read back as the same double where fifteen would read as no number). Empty for
    /// other kinds.
    QString Format(const XVariant &value) const;

    /// A double as money in ten-thousandths; false when it does not fit (or is no number).
    static bool MoneyFromDouble(double value, std::int64_t &out);

private:
    const XLocaleInfo *m_locale;
};

} // namespace kvx
