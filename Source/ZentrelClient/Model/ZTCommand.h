#pragma once
// CZTCommand: an engine command (kind, value, target) together with the context the chart
// model runs it in: the origin the undo step is begun with (the view that makes the change, a
// selection controller, or null) and the hint the step is ended with (0, 1, 2 or 6). The model
// hands only a copy of the engine part to the project (CZTModel::ExecuteCommand).

#include "Smorvale/Model/XCommand.h"

namespace kvx {

class CXPropList;
class XIterator;
class XObj;
class XVariant;

namespace nmZTUI::View {
class CXObjList;
}

class CZTCommand : public XCommand
{
public:
    using CXObjList = nmZTUI::View::CXObjList;

    // Kind 6: apply the value (a property list, or an object) to the target (an object list,
    // or an object). A null list gives an empty value or target.
    CZTCommand(CXPropList *properties, CXObjList *targets, void *context, int endHint);
    CZTCommand(CXPropList *properties, XObj *target, void *context, int endHint);
    CZTCommand(XObj *value, CXObjList *targets, void *context, int endHint);
    CZTCommand(XObj *value, XObj *target, void *context, int endHint);
    /// Kind 0 with no value and `targets`; callers then set the kind they need (4 for a list of
    /// positions put in order for deleting). Run as it is, kind 0 changes nothing: it closes a
    /// step after changes made directly on the model.
    CZTCommand(XIterator *targets, void *context, int endHint);
    /// Kind 5: a copy of `value` set on `target`.
    CZTCommand(const XVariant *value, XObj *target, void *context, int endHint);
    /// A copy of `command`.
    CZTCommand(const XCommand *command, void *context, int endHint);
    ~CZTCommand() override;

    CZTCommand(const CZTCommand &) = default;
    CZTCommand &operator=(const CZTCommand &) = default;

    /// An integer value as the commands carry it (a whole number).
    static XVariant IntegerValue(int value);

    void *GetContext() const { return m_pContext; }
    int GetEndHint() const { return m_nEndHint; }

private:
    /// A value made from a null object is an empty value.
    void EmptyNullValue();

    void *m_pContext;
    int m_nEndHint;
};

} // namespace kvx
