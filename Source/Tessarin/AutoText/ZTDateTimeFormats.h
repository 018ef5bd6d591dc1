#pragma once

// CZTDateTimeFormats: the one catalogue of the date formats and time formats the system offers.
// Formats are strftime strings with the "#" flag (see Platform/DateTime/LocaleDateFormat.h).
// Each date format has a fixed id (stored in tag format codes and settings, never renumbered),
// a position in the user's list, and for a format without a year the list position of its
// four-digit-year partner. A date-and-time format is the date part, a line feed and the time
// part. The catalogue never changes after it is built, so any thread may read it.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

namespace kvx {

class CZTDateTimeFormats
{
public:
    struct DateFormat
    {
        const char16_t *format;
        int id;
        unsigned int position;
        unsigned int yearPartner; ///< list position of the four-digit-year form; 0 for none
    };

    /// The process's catalogue, built on first use.
    static const CZTDateTimeFormats &GetDateTimeFormats();

    CZTDateTimeFormats(const CZTDateTimeFormats &) = default;
    CZTDateTimeFormats &operator=(const CZTDateTimeFormats &) = default;

    int GetDateFormatsCount() const;
    int GetTimeFormatsCount() const;

    /// The id at a list position, and the position of an id; 0 outside the table.
    int GetDateIDByOrderNumber(int position) const;
    int GetDateOrderNumberByID(int id) const;
    /// The list position of a format equal to `format` (case-sensitive); 0 when none is.
    int GetDateFormatOrderNumber(const QString &format) const;
    int GetTimeFormatOrderNumber(const QString &format) const;
    /// The format at a list position; a position outside the list means 0.
    void GetDateFormatByOrderNumber(QString &out, int position) const;
    void GetTimeFormatByOrderNumber(QString &out, int position) const;

    /// The format string of a 16-bit tag format code: bits 0-6 the date id (85 and above: 0);
    /// with bit 14 a line feed and the time format at position bits 7-13 (5 and above: 0).
    /// Bit 15 (the caption) is no part of the format.
    void GetTagDateTimeFormat(QString &out, unsigned short code) const;

    /// Whether the format writes a year; "%x" asks the user's short date picture.
    bool IsDateFormatContainsYear(const QString &format) const;
    /// The format's four-digit-year partner; "%x" for a format without one or not in the
    /// table. For "%x" itself: the user's short date as a Windows picture with "yyyy".
    void GetDateFormatWithYear(const QString &format, QString &out) const;

    /// The lines a date or time format chooser shows, in list order: each format applied to
    /// 31 January 2006, 12:30:55 in the user's language, the first (the default) marked "*".
    QStringList DateFormatSamples() const;
    QStringList TimeFormatSamples() const;

private:
    CZTDateTimeFormats();

    std::vector<DateFormat> m_byId;
    std::vector<DateFormat> m_byPosition;
    std::vector<const char16_t *> m_times;
};

/// `date` (an automation date) written with a date-and-time format in the user's language;
/// empty for a date with no calendar date. The process's locale settings stay as they are.
QString FormatLocaleDate(double date, const QString &format);

/// The Windows date and time picture of a date-and-time format ("%#d-%b-%Y\n%#I:%M %p" gives
/// "d-MMM-yyyy h:mm tt"); "%x" or an empty date part is the user's short date picture, and
/// `isShortDateOnly` tells whether that is all.
void GetWinDateTimeFormat(const QString &format, QString &out, bool &isShortDateOnly);

} // namespace kvx
