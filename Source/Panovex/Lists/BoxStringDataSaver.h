#pragma once
// CBoxStringDataSaver: what a combo box or list box keeps to show each string in a font able
// to show it: one code-page mask per string, in the box's order (-1 for a string that needs
// no font of its own), and one font per mask. A copy gets its own fonts.

#include "Panovex/Lists/CodePageFonts.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace kvx {

class CBoxStringDataSaver
{
public:
    CBoxStringDataSaver() = default;
    CBoxStringDataSaver(const CBoxStringDataSaver &other);
    CBoxStringDataSaver &operator=(const CBoxStringDataSaver &other);
    virtual ~CBoxStringDataSaver();

    /// The cached font of a mask, or none.
    virtual const QFont *GetItemFont(std::uint32_t mask) const;
    /// The font a string is painted with: none for the box's own.
    const QFont *FontForString(int index) const;
    /// The entry of a string, -1 when there is none.
    std::uint32_t GetStringCP(int index) const;
    int StringCPCount() const { return static_cast<int>(m_itemCodePages.size()); }

protected:
    /// Records the entry of a string that entered the box at `index`; 1 when it needs a font
    /// of its own. An index past the entries records nothing.
    int InsertStringCP(int index, const QString &text);
    void RemoveStringCP(int index);

private:
    CCodePageFontCache m_fontCache;
    std::vector<std::uint32_t> m_itemCodePages;
};

} // namespace kvx
