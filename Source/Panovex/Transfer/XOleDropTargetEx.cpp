#include "Panovex/Transfer/XOleDropTargetEx.h"

#include <QtWidgets/QWidget>

namespace kvx {

CXOleDropTargetEx::CXOleDropTargetEx() = default;

CXOleDropTargetEx::~CXOleDropTargetEx() = default;

bool CXOleDropTargetEx::eventFilter(QObject *watched, QEvent *event)
{
    if (!Handler())
        return false;
    return CDropTarget::eventFilter(watched, event);
}

} // namespace kvx
