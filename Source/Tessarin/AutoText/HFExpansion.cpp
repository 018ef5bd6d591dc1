#include "Tessarin/AutoText/HFExpansion.h"

namespace kvx {

void CHFExpansion::SetDefaultValue(EAutoTextTag tag, const QString &value)
{
    if (IsAutoTextTag(tag))
        m_defaults[std::size_t(tag)] = value;
}

bool CHFExpansion::CheckDefaultValue(EAutoTextTag tag, QString &out) const
{
    if (!IsAutoTextTag(tag) || m_defaults[std::size_t(tag)].isEmpty())
        return false;
    out = m_defaults[std::size_t(tag)];
    return true;
}

} // namespace kvx
