#pragma once

// ZTX::CDownLevelShownTexts: the texts boxes show for the values the version 4.1 layout has no
// record for (a date above all), as the box's field values write them: formatted by the field
// definition, line breaks removed, narrow in the ANSI code page and cut to what a text record
// holds. One object serves one save: a date's text is made once per field and date, since
// neither the definitions' formats nor the locale change while the file is written, and the
// boxes of a chart share few dates.

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvx {
class CFieldDef;
class XVariant;
} // namespace kvx

namespace ZTX {

class CDownLevelShownTexts
{
public:
    CDownLevelShownTexts();
    ~CDownLevelShownTexts();
    CDownLevelShownTexts(const CDownLevelShownTexts &) = delete;
    CDownLevelShownTexts &operator=(const CDownLevelShownTexts &) = delete;

    /// The narrow text `field` shows for `value` into `narrow`, for a value that is no text,
    /// amount, money, picture or empty value: false when the field gives no text (or an
    /// empty one) for it.
    bool NarrowShown(kvx::CFieldDef &field, const kvx::XVariant &value, QByteArray &narrow);

    /// The text a field shows for `value`, made anew (what NarrowShown keeps).
    static bool MakeShown(kvx::CFieldDef &field, const kvx::XVariant &value, QByteArray &narrow);

private:
    struct CShown
    {
        bool shown;
        QByteArray narrow;
    };
    /// A place of the dates' table: a field (null: free), a date's bits and its text's number.
    struct CSlot
    {
        const kvx::CFieldDef *field = nullptr;
        std::uint64_t date = 0;
        std::size_t text = 0;
    };

    static std::size_t placeOf(const kvx::CFieldDef *field, std::uint64_t date);
    void grow();

    /// The dates' texts by field and date, an open table (a power of two, at most half
    /// full): a save asks it for every date of every box.
    std::vector<CSlot> m_slots;
    std::vector<CShown> m_texts;
};

} // namespace ZTX
