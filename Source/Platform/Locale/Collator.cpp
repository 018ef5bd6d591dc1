#include "Platform/Locale/Collator.h"

#include <unicode/ucol.h>

namespace zt::platform {

Collator::Collator(LCID lcid)
    : m_lcid(lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT || lcid == 0
                 ? userDefaultLCID()
                 : lcid)
{
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray name = localeNameForLCID(m_lcid).toLatin1();
    m_collator = ucol_open(name.isEmpty() ? "" : name.constData(), &status);
    if (U_FAILURE(status) && m_collator) {
        ucol_close(m_collator);
        m_collator = nullptr;
    }
    // Tertiary strength: letters that differ only in case differ.
    if (m_collator)
        ucol_setStrength(m_collator, UCOL_TERTIARY);
}

Collator::~Collator()
{
    if (m_collator)
        ucol_close(m_collator);
}

int Collator::Compare(const QString &first, const QString &second) const
{
    if (!m_collator)
        return QString::compare(first, second);
    const UCollationResult result = ucol_strcoll(
        m_collator, reinterpret_cast<const UChar *>(first.utf16()), int32_t(first.size()),
        reinterpret_cast<const UChar *>(second.utf16()), int32_t(second.size()));
    return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

QByteArray Collator::SortKey(const QString &text) const
{
    if (!m_collator)
        return {};
    const auto *units = reinterpret_cast<const UChar *>(text.utf16());
    QByteArray key(64, Qt::Uninitialized);
    int32_t length = ucol_getSortKey(m_collator, units, int32_t(text.size()),
                                     reinterpret_cast<uint8_t *>(key.data()), int32_t(key.size()));
    if (length > key.size()) {
        key.resize(length);
        length = ucol_getSortKey(m_collator, units, int32_t(text.size()),
                                 reinterpret_cast<uint8_t *>(key.data()), int32_t(key.size()));
    }
    key.resize(length > 0 ? length : 0);
    return key;
}

} // namespace zt::platform
