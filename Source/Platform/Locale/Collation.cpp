#include "Platform/Locale/Collation.h"

#include <unicode/ucol.h>

#include <memory>

namespace zt::platform {

namespace {

struct CollatorCloser
{
    void operator()(UCollator *c) const { ucol_close(c); }
};

} // namespace

int compareStrings(LCID lcid, const QString &first, const QString &second)
{
    if (lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT || lcid == 0)
        lcid = userDefaultLCID();
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray name = localeNameForLCID(lcid).toLatin1();
    std::unique_ptr<UCollator, CollatorCloser> collator(
        ucol_open(name.isEmpty() ? "" : name.constData(), &status));
    if (U_FAILURE(status) || !collator)
        return QString::compare(first, second);
    // Tertiary strength: letters that differ only in case differ.
    ucol_setStrength(collator.get(), UCOL_TERTIARY);
    const UCollationResult result = ucol_strcoll(
        collator.get(), reinterpret_cast<const UChar *>(first.utf16()), int32_t(first.size()),
        reinterpret_cast<const UChar *>(second.utf16()), int32_t(second.size()));
    return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

} // namespace zt::platform
