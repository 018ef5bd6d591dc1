#include "Panovex/Panels/ZTPalette.h"

#include "Panovex/Panels/IPaletteManager.h"

namespace kvx {

CZTPalette::CZTPalette(IPaletteManager *manager)
    : m_pManager(manager)
{}

CZTPalette::~CZTPalette() = default;

void CZTPalette::DetachFromManager()
{
    if (!m_pManager)
        return;
    IPaletteManager *manager = m_pManager;
    m_pManager = nullptr;
    manager->NotifyDestroyed(this);
}

void CZTPalette::NotifyHideShow(int hidden)
{
    if (m_nHidden == hidden)
        return;
    m_nHidden = hidden;
    OnAfterHideShow(hidden == 0);
}

} // namespace kvx
