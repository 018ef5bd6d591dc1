#pragma once

// CHFTarget: one auto-text tag: its text, its value for a sub-chart, and its replacement in a
// plain text. Tag objects hold no state; what one expansion carries (default values, whether
// page tags were asked for) travels in a CHFExpansion, so one object serves every thread.

#include "Tessarin/AutoText/AutoTextTag.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

namespace kvx {

class CHFExpansion;
class XChartApp;
class XChSubChart;

class CHFTarget
{
public:
    virtual ~CHFTarget();
    CHFTarget(const CHFTarget &) = default;
    CHFTarget &operator=(const CHFTarget &) = default;

    EAutoTextTag GetType() const { return m_type; }
    /// The tag text: "&[", the name, U+0001 and "]".
    void GetTag(QString &out) const;
    const QString &TagText() const { return m_tag; }
    /// The tag as a saved document's plain text writes it: "&[", the name and "]".
    QString SavedTag() const;

    /// The tag's value for `subChart` with the format code `format` (date tags) into `out`;
    /// without what the value needs (a sub-chart, a project, a chart) the value is empty.
    virtual void GetTagValue(QString &out, unsigned short format, XChSubChart *subChart) const = 0;
    /// Whether the tag takes a format code, and the code it takes by default.
    virtual bool IsFormattingSupported() const { return false; }
    virtual unsigned short GetDefaultFormat() const { return 0; }
    /// Lets the user choose the tag's format code through the application's date-format
    /// dialog; true, the chosen code in `format`, on OK. A tag without formats (and a missing
    /// application) answers false and leaves `format`.
    virtual bool FormatTag(unsigned short &format, XChartApp *app) const
    {
        return (void)format, (void)app, false;
    }

    /// Replaces every occurrence of the tag in `text` by its value (the expansion's default
    /// value where it has one). A date tag followed by a format code is formatted with that
    /// code, which goes with it; otherwise with code 0. A value is never searched again.
    /// Answers whether a value put in holds U+0001 (and so may hold a tag text).
    bool Do(QString &text, XChSubChart *subChart, CHFExpansion &expansion) const;

    /// The written form of a format code, "&[" five digits U+0001 "]", always 9 characters.
    static int GetTagFormatSize() { return 9; }
    static void GetTagFormat(QString &out, unsigned short format);
    /// Reads a format code from exactly 9 characters: "&[", a base-10 integer (blanks and a
    /// sign before it, as the C library reads one) ending at the 8th character, U+0001 and "]".
    /// False, `format` untouched, for anything else.
    static bool GetTagFormatCode(QStringView text, unsigned short &format);

protected:
    CHFTarget(EAutoTextTag type, const char16_t *name);

private:
    /// The value of one occurrence: the expansion's default or the computed one.
    QString ValueOf(unsigned short format, XChSubChart *subChart, CHFExpansion &expansion) const;

    EAutoTextTag m_type;
    const char16_t *m_name;
    QString m_tag; ///< the tag text, made once
};

} // namespace kvx
