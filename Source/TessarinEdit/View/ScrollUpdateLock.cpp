#include "TessarinEdit/View/ScrollUpdateLock.h"

#include "TessarinEdit/View/ZTView.h"

namespace kvx {

CScrollUpdateLock::CScrollUpdateLock(CZTView *view)
    : m_view(view)
{
    if (!m_view || m_view->GetLockScrollUpdate())
        return;
    m_view->SetLockScrollUpdate(true);
    m_view->ScrollLockUpdate();
    m_ownsLock = true;
}

CScrollUpdateLock::~CScrollUpdateLock()
{
    if (!m_ownsLock)
        return;
    m_view->ScrollUnlockUpdate();
    m_view->SetLockScrollUpdate(false);
}

} // namespace kvx
