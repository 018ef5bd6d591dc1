#include "Widgora/PropInfo/XPALayoutRows.h"

namespace kvx {

void CXPAFlag::doExchange(bool load)
{
    if (!m_word)
        return;
    if (load) {
        const bool set = (*m_word & m_mask) != 0;
        m_value = set != m_inverted ? 1 : 0;
        return;
    }
    const bool set = (m_value != 0) != m_inverted;
    *m_word = set ? (*m_word | m_mask) : (*m_word & ~m_mask);
}

void CXPAFlag::setTyped(bool on)
{
    m_value = on ? 1 : 0;
    onStoreCtl();
}

void CXPAWordBits::doExchange(bool load)
{
    if (!m_word)
        return;
    if (load)
        m_value = std::uint8_t(*m_word & m_mask);
    else
        *m_word = (*m_word & ~std::uint32_t(m_mask)) | (m_value & m_mask);
}

} // namespace kvx
