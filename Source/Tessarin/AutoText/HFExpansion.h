#pragma once

// CHFExpansion: what one expansion of auto-text tags carries besides the text: the values that
// stand in for computed ones (the printed page number and page count of a header, say) and
// whether a page number or page count was asked for. A caller makes one per call or per chart
// and hands it to the tag list, which is only read, so two charts or threads never share them.

#include "Tessarin/AutoText/AutoTextTag.h"

#include <QtCore/QString>

#include <array>

namespace kvx {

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

private:
    std::array<QString, autoTextTagCount> m_defaults;
    bool m_pageTagsUsed = false;
};

} // namespace kvx
