#pragma once

// CHostDates: the host services' dates. A Windows date picture ("dd.MM.yyyy", a line feed and
// a time picture "HH:mm") becomes the run-time library's time format the date formatter of
// the platform layer expands in the user's locale; a two-digit year is written with four
// digits outside the user's two-digit year window. Dates typed by the user are read in the
// user's locale, date only. Static members only; nothing is kept between calls, but for the
// two-digit year window a YearWindowBatch holds while it lives.

#include <QtCore/QString>

namespace kvx {

class CHostDates
{
public:
    /// The year a two-digit year window ends with when the user set none.
    static constexpr int DefaultTwoDigitYearMax = 2029;

    /// The end of the user's two-digit year window: the string value "1" under the current
    /// user's "Control Panel\International\Calendars\TwoDigitYearMax"; 2029 when it is
    /// missing, not a string, empty or 0.
    static int TwoDigitYearMax();

    /// While one lives on a thread, TwoDigitYearMax answers there the window read when the
    /// outermost was made: a table that formats thousands of dates reads the user's setting
    /// (and checks its file) once instead of once a date.
    class YearWindowBatch
    {
    public:
        YearWindowBatch();
        ~YearWindowBatch();
        YearWindowBatch(const YearWindowBatch &) = delete;
        YearWindowBatch &operator=(const YearWindowBatch &) = delete;

    private:
        bool m_outermost;
    };

    /// The time format of a Windows date picture for `date` ("%x" or empty: the locale's short
    /// date), with the two-digit year window ending at `yearMax`.
    static QString TimeFormatOf(const QString &picture, double date, int yearMax);
    /// `date` (days since 30 December 1899) by `picture` in the user's locale; empty when the
    /// date has no calendar date.
    static QString FormatDate(double date, const QString &picture);

    /// `text` read as a date in the user's locale, the time of day dropped ("." stands for
    /// "/"). A text that reads as the zero date is refused when it is only an hour with a
    /// final morning mark ("9 a"), which would otherwise pass for 30 December 1899.
    static bool ParseDate(const QString &text, double &date);

    /// Whether a text that reads as the zero date is refused: one or two digits, blanks and a
    /// final "a" or "A" (a lone hour with a morning mark).
    static bool RefusesZeroDate(const QString &text);

    /// The current local date and time, to the second, as an automation date.
    static double CurrentDate();
};

} // namespace kvx
