#pragma once
// CObjectPropSink: what a format sheet applies to one chart object (a legend's own box, a
// legend key) goes to that object through the chart model, inside the step the caller holds
// open: the list's properties that carry members, none of the empty ones.

#include "Corvalin/Model/PropEvent.h"

namespace kvx {

class CZTModel;
class XObj;

class CObjectPropSink final : public IXPropEvent
{
public:
    CObjectPropSink(CZTModel *model, XObj *object);

    bool ApplyPropList(CStdPropList *list) override;

    /// Whether any list reached the object.
    bool Applied() const { return m_applied; }

private:
    CZTModel *m_model;
    XObj *m_object;
    bool m_applied = false;
};

} // namespace kvx
