#include "TessarinEdit/View/SelChanger.h"

#include "TessarinEdit/View/ZTView.h"

namespace kvx {

CZTSelChanger::CZTSelChanger(CZTView *view, bool noAction)
    : m_view(view)
    , m_noAction(noAction)
{
    if (m_view && !m_noAction)
        m_view->IncreaseSelChange();
}

CZTSelChanger::~CZTSelChanger()
{
    if (m_view && !m_noAction)
        m_view->DecreaseSelChange();
}

} // namespace kvx
