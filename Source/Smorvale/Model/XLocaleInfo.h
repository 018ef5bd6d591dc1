#pragma once

// XLocaleInfo: the host's formatting and reading of values for the user's locale, its link
// colours, its clock and the start-up of its services.

#include <cstdint>

class QString;

namespace kvx {

class CAmountStyle;
class CMoneyStyle;

class XLocaleInfo
{
public:
    // The operations stand in the order of the host's interface: the host services
    // (CZTIFHolderFake of the chart library) implement every one of them.

    /// The colour of a link and of a visited link (0xBBGGRR); blue and purple by default.
    virtual std::uint32_t GetURLLinkColor() const { return 0xFF0000; }
    virtual std::uint32_t GetURLLinkVisitedColor() const { return 0x800080; }
    /// The user-default locale's text of the Windows locale item `item` (LOCALE_...) into
    /// `out`; true when the text is not empty. The base knows none.
    virtual bool LocaleInfo(QString &out, std::uint32_t item) const
    {
        (void)item;
        out.clear();
        return false;
    }
    /// Writes a date (days since 30 December 1899) in `format` (a date pattern, optionally a
    /// line feed and a time pattern, with % tokens; "%x" the short date, "%X" the time; empty:
    /// the short date) into `out`; `drawing` asks for the form of a drawn chart. The base
    /// writes the ISO date.
    virtual void FormatDate(QString &out, double date, const QString &format, bool drawing) const;
    /// Writes a text of a field of `category` (2 ZIP code, 3 ZIP code +4, 4 phone number, 5
    /// social security number, 13 e-mail address) in the form the locale writes such numbers
    /// into `out`. The base keeps the text as it is.
    virtual void FormatText(QString &out, const QString &text, int category) const;
    /// Writes a person's name rewritten in name format `format` into `out`: for a format from
    /// 1 to 62 white space becomes blanks and the name is trimmed first; any other format
    /// gives the name unchanged. The formula engine compares names in format 15.
    virtual void FormatName(QString &out, const QString &name, int format) const = 0;
    /// Writes a money amount (in ten-thousandths) formatted by the user's locale into `out`,
    /// with the style's settings, or the locale's own when `style` is null.
    virtual void FormatMoney(QString &out, std::int64_t amount, CMoneyStyle *style) const = 0;
    /// Writes a number formatted with the style's settings (the locale's own where `style` is
    /// null or leaves a member undefined) into `out`. The base writes it in the invariant form.
    virtual void FormatAmount(QString &out, double value, CAmountStyle *style) const;
    /// Orders two person names (negative, 0 or positive): both in name format 15 (through
    /// FormatName), compared as the user's locale sorts texts, case-sensitive.
    virtual int CompareNames(const QString &first, const QString &second) const;
    /// As FormatMoney, for an export: with a style, the locale's number decimal separator and
    /// no grouping separator. The base formats as FormatMoney does.
    virtual void FormatMoneyForExport(QString &out, std::int64_t amount, CMoneyStyle *style) const
    {
        FormatMoney(out, amount, style);
    }

    // ---- reading values typed by the user (the base reads none: every call answers false) ----
    /// The normalised picture reference of `text` into `out`; answers 1 for a local file, 2
    /// for an address to download, anything else for no picture.
    virtual int ParsePicture(const QString &text, QString &out) const
    {
        (void)text, (void)out;
        return 0;
    }
    /// `text` read as a percentage, in ten-thousandths.
    virtual bool ParsePercent(const QString &text, std::int64_t &out) const
    {
        (void)text, (void)out;
        return false;
    }
    /// `text` read as a number, under the amount format `style` first when one is given.
    virtual bool ParseAmount(const QString &text, double &out, CAmountStyle *style) const
    {
        (void)text, (void)out, (void)style;
        return false;
    }
    /// `text` read as money (in ten-thousandths) under the money format `style`, or the
    /// locale's own when `style` is null.
    virtual bool ParseMoney(const QString &text, std::int64_t &out, CMoneyStyle *style) const
    {
        (void)text, (void)out, (void)style;
        return false;
    }
    /// `text` read as a date, in days since 30 December 1899.
    virtual bool ParseDate(const QString &text, double &out) const
    {
        (void)text, (void)out;
        return false;
    }

    // ---- the host's clock ----
    /// The current local date and time as days since 30 December 1899. The base answers 0: the
    /// host keeps no clock of its own, and its projects read the system's.
    virtual double CurrentDate() const { return 0; }

    // ---- the process's start-up of the host's services ----
    /// Starts the drawing and rich-text services for the process (counted); false when they
    /// failed to start. The base has none to start.
    virtual bool initInstance(void *module, bool newerRichEdit)
    {
        (void)module, (void)newerRichEdit;
        return true;
    }
    /// Ends what initInstance started (counted).
    virtual void exitInstance() {}

protected:
    virtual ~XLocaleInfo() = default;
};

} // namespace kvx
