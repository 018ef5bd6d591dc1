#pragma once
// Collator: the collation of one locale opened once, for a caller that compares many texts
// (a sort) and would otherwise open it at every comparison. Case-sensitive, as compareStrings.

#include "Platform/Locale/Locale.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

struct UCollator;

namespace zt::platform {

class Collator
{
public:
    /// The collation of `lcid` (the user's or the system's default resolved now).
    explicit Collator(LCID lcid);
    ~Collator();
    Collator(const Collator &) = delete;
    Collator &operator=(const Collator &) = delete;

    /// The locale it was opened for.
    LCID Locale() const { return m_lcid; }
    /// Negative, 0 or positive as compareStrings answers for the same locale.
    int Compare(const QString &first, const QString &second) const;
    /// The text's sort key: two keys compare (as bytes) as Compare compares their texts.
    /// Empty when the collation could not be opened.
    QByteArray SortKey(const QString &text) const;

private:
    LCID m_lcid;
    UCollator *m_collator = nullptr;
};

} // namespace zt::platform
