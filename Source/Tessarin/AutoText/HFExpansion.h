#pragma once

// CHFExpansion: what one expansion of auto-text tags carries besides the text: the values that
// stand in for computed ones (the printed page number and page count of a header, say) and
// whether a page number or page count was asked for. A caller makes one per call or per chart
// and hands it to the tag list, which is only read, so two charts or threads never share them.
// It also keeps the values computed through it (by tag, format code and sub-chart), so a chart
// whose texts repeat a tag computes its value once; the date and time of "now" (Today, Time)
// are computed each time.

#include "Tessarin/AutoText/AutoTextTag.h"

#include <QtCore/QString>

#include <array>
#include <vector>

namespace kvx {

class XChSubChart;

class CHFExpansion
{
public:
    /// The value that replaces the computed one of `tag`; an empty value switches it off. A
    /// value that is no tag is ignored.
    void SetDefaultValue(EAutoTextTag tag, const QString &value);
    /// False when `tag` has no default value; otherwise the value into `out` and true.
    bool CheckDefaultValue(EAutoTextTag tag, QString &out) const;

    /// Whether a page number or page count was asked for since construction or the last
    /// `ClearPageTagsUsed` (texts that depend on the printed page).
    bool PageTagsUsed() const { return m_pageTagsUsed; }
    void NotePageTagUsed() { m_pageTagsUsed = true; }
    void ClearPageTagsUsed() { m_pageTagsUsed = false; }

    /// A value computed through this expansion before; false when there is none.
    bool FindKeptValue(EAutoTextTag tag, unsigned short format, const XChSubChart *subChart,
                       QString &out) const;
    void KeepValue(EAutoTextTag tag, unsigned short format, const XChSubChart *subChart,
                   const QString &value);

private:
    struct KeptValue
    {
        EAutoTextTag tag;
        unsigned short format;
        const XChSubChart *subChart;
        QString value;
    };
    std::array<QString, autoTextTagCount> m_defaults;
    std::vector<KeptValue> m_kept;
    bool m_pageTagsUsed = false;
};

} // namespace kvx
