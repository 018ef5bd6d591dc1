#include "Panovex/Help/GlobalHelpId.h"

namespace kvx {

int CGlobalHelpId::m_nGlobalHelpId = -1;

CGlobalHelpId::CGlobalHelpId(unsigned int helpId)
    : m_saved(m_nGlobalHelpId)
{
    m_nGlobalHelpId = int(helpId);
}

CGlobalHelpId::~CGlobalHelpId()
{
    m_nGlobalHelpId = m_saved;
}

CGlobalHelpId &CGlobalHelpId::operator=(const CGlobalHelpId &other)
{
    m_saved = other.m_saved;
    return *this;
}

int CGlobalHelpId::GetGlobalHelpId()
{
    return m_nGlobalHelpId;
}

} // namespace kvx
