#include "TessarinEdit/View/ZTViewUpdator.h"

#include "TessarinEdit/View/ZTView.h"

namespace kvx {

CZTViewUpdator::CZTViewUpdator(CZTView *view)
    : m_view(view)
{
    if (m_view && m_view->GetLockOffscreen())
        return;
    if (m_view) {
        m_view->SetLockOffscreen(true);
        m_view->SetActiveViewUpdator(this);
    }
    m_ownsLock = true;
}

CZTViewUpdator::~CZTViewUpdator()
{
    Update();
}

void CZTViewUpdator::Update()
{
    if (m_aborted || !m_ownsLock || !m_view)
        return;
    CZTView *view = m_view;
    m_ownsLock = false;
    view->SetLockOffscreen(false);
    if (!m_locked)
        view->UpdateWindowOffscreen();
    view->SetActiveViewUpdator(nullptr);
}

} // namespace kvx
