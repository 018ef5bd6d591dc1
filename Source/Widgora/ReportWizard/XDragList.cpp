#include "Widgora/ReportWizard/XDragList.h"

#include "Widgora/ReportWizard/ReportListNotices.h"

namespace kvx {

CXDragList::CXDragList(IDragInfoController *controller, QWidget *parent)
    : CDragList(true, parent)
    , m_controller(controller)
{}

CXDragList::~CXDragList() = default;

void CXDragList::EndDrag(int to, int from)
{
    CDragList::EndDrag(to, from);
    if (m_controller)
        m_controller->OnDragEnd();
}

} // namespace kvx
