#pragma once
// A snapshot of the user's regional settings (separators, digits, currency, date and time
// formats, the list separator), read from the locale layer for the user's default locale.
// One process-wide instance is shared by every window (`GetSingletonRegSettings`); the main
// frame refreshes it with `Update` when the system's settings change. The shared instance is
// used from the user-interface thread only and is not locked.
//
// Stored form (`Serialize`): the 22 fields in the order of the members below, each text in
// the archive's UTF-16 text form and each number as 32 bits little-endian; both text forms
// read, and bytes that end early raise the archive's end-of-file exception.

#include <QtCore/QString>

#include <cstdint>

namespace zt::platform {
class Archive;
}

namespace kvx {

class CRegSettings
{
public:
    /// Empty texts and zero numbers, then `Update`.
    CRegSettings();
    CRegSettings(const CRegSettings &) = default;
    CRegSettings &operator=(const CRegSettings &) = default;
    virtual ~CRegSettings();

    /// All 22 fields equal, texts exactly.
    bool operator==(const CRegSettings &other) const;

    /// Re-reads every field from the locale layer, in the stored order. An item the locale
    /// cannot give leaves an empty text or 0.
    void Update();

    /// Stores or loads the fields, as the archive's mode says.
    virtual void Serialize(zt::platform::Archive &archive);

    /// The process-wide snapshot, made (and so filled) on first use.
    static CRegSettings &GetSingletonRegSettings();

    const QString &decimalSeparator() const { return m_decimalSeparator; }
    const QString &thousandSeparator() const { return m_thousandSeparator; }
    std::int32_t decimalDigits() const { return m_decimalDigits; }
    std::int32_t leadingZero() const { return m_leadingZero; }
    const QString &currencySymbol() const { return m_currencySymbol; }
    std::int32_t currencyDigits() const { return m_currencyDigits; }
    std::int32_t positiveCurrencyFormat() const { return m_positiveCurrencyFormat; }
    std::int32_t negativeCurrencyFormat() const { return m_negativeCurrencyFormat; }
    const QString &dateSeparator() const { return m_dateSeparator; }
    const QString &timeSeparator() const { return m_timeSeparator; }
    const QString &shortDateFormat() const { return m_shortDateFormat; }
    const QString &longDateFormat() const { return m_longDateFormat; }
    std::int32_t dateOrder() const { return m_dateOrder; }
    std::int32_t twentyFourHourTime() const { return m_twentyFourHourTime; }
    std::int32_t timeLeadingZero() const { return m_timeLeadingZero; }
    const QString &morningDesignator() const { return m_morningDesignator; }
    const QString &afternoonDesignator() const { return m_afternoonDesignator; }
    const QString &timeFormat() const { return m_timeFormat; }
    std::int32_t timeMarkerPosition() const { return m_timeMarkerPosition; }
    const QString &monetaryDecimalSeparator() const { return m_monetaryDecimalSeparator; }
    const QString &monetaryThousandSeparator() const { return m_monetaryThousandSeparator; }
    const QString &listSeparator() const { return m_listSeparator; }

private:
    /// Every field, in the stored order, as a tuple of references.
    template <typename Self> static auto fieldsOf(Self &self);

    QString m_decimalSeparator;
    QString m_thousandSeparator;
    std::int32_t m_decimalDigits = 0;
    std::int32_t m_leadingZero = 0;
    QString m_currencySymbol;
    std::int32_t m_currencyDigits = 0;
    std::int32_t m_positiveCurrencyFormat = 0;
    std::int32_t m_negativeCurrencyFormat = 0;
    QString m_dateSeparator;
    QString m_timeSeparator;
    QString m_shortDateFormat;
    QString m_longDateFormat;
    std::int32_t m_dateOrder = 0;
    std::int32_t m_twentyFourHourTime = 0;
    std::int32_t m_timeLeadingZero = 0;
    QString m_morningDesignator;
    QString m_afternoonDesignator;
    QString m_timeFormat;
    std::int32_t m_timeMarkerPosition = 0;
    QString m_monetaryDecimalSeparator;
    QString m_monetaryThousandSeparator;
    QString m_listSeparator;
};

/// The class of the shared instance; it adds nothing.
class CRSSingleton final : public CRegSettings
{};

} // namespace kvx
