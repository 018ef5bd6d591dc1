#pragma once
// CXDragList: the drag list of the report settings sheet's sort keys: once a dragged row has
// moved (with its text, image and data), the list tells its controller, which puts the
// report's keys into the rows' new order.

#include "Panovex/Lists/DragList.h"

namespace kvx {

class IDragInfoController;

class CXDragList final : public CDragList
{
public:
    CXDragList(IDragInfoController *controller, QWidget *parent = nullptr);
    ~CXDragList() override;

protected:
    void EndDrag(int to, int from) override;

private:
    IDragInfoController *m_controller;
};

} // namespace kvx
