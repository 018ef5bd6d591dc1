#pragma once
// CXOleDropTargetEx: the drop target the four drop-target functions make. With a handler it
// hands the drag events to it, as every drop target does; without one the widget's own drag
// handling runs (a widget that has none takes no drop).

#include "Panovex/Transfer/DropTarget.h"

namespace kvx {

class CXOleDropTargetEx : public CDropTarget
{
public:
    CXOleDropTargetEx();
    ~CXOleDropTargetEx() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace kvx
