// A field definition after a copy: every reference it holds (its shared formats, the objects of
// its value map, the fields and constants its formula reads, the objects its formula's
// arguments hold) is replaced by what the mapper answers, so that a copy in another project
// keeps nothing that points back into the source.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <map>
#include <vector>

namespace kvx {

namespace field_def_remap {

/// What the mapper answers for the object a value holds; null when the value holds none.
XObj *RemappedObject(XRecache &mapper, XObj *held)
{
    CDataUnknown *data = held ? held->AsDataUnknown() : nullptr;
    if (!data)
        return held;
    return Recached(mapper, data);
}

/// Replaces the object a value holds by the mapper's answer; a dropped object leaves the value
/// empty. Answers whether the value changed.
bool RemapValue(XRecache &mapper, XVariant &value)
{
    if (value.GetKind() != xvObject || !value.GetObject())
        return false;
    XObj *held = value.GetObject();
    XObj *answer = RemappedObject(mapper, held);
    if (answer == held)
        return false;
    if (answer)
        value.SetObject(answer);
    else
        value.Clear();
    return true;
}

/// The field definitions and constants of a stored expression, resolved by id to what the
/// mapper answered for the objects the expression was written from.
class CMappedReferents final : public expression::IFieldDefHolder
{
public:
    bool LookupFieldDef(long id, XObj **out) override { return lookup(fields, id, out); }
    bool LookupConstant(long id, XObj **out) override { return lookup(constants, id, out); }

    std::map<long, XPtr<XObj>> fields;
    std::map<long, XPtr<XObj>> constants;

private:
    static bool lookup(const std::map<long, XPtr<XObj>> &from, long id, XObj **out)
    {
        if (out)
            *out = nullptr;
        const auto found = from.find(id);
        if (found == from.end() || !found->second)
            return false;
        if (out)
            *out = XPtr<XObj>(found->second).Detach();
        return true;
    }
};

/// Every object of `iterator` into `out`.
std::vector<XPtr<XObj>> Collected(XIterator *iterator)
{
    std::vector<XPtr<XObj>> out;
    XPtr<XObj> next;
    while (iterator && iterator->Next(next)) {
        if (next)
            out.push_back(next);
    }
    return out;
}

long IdOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data ? data->GetId() : -1;
}

/// The expression with its fields and constants replaced by the mapper's answers: itself when
/// every answer is the object already read, a copy otherwise. A field or constant the mapper
/// drops leaves the copy as when it is deleted; null when the copy cannot be made whole.
XPtr<CExpression> RemappedExpression(XRecache &mapper, CExpression &expression)
{
    XPtr<XIterator> fieldIterator;
    expression.GetFieldDefs(&fieldIterator);
    XPtr<XIterator> constantIterator;
    expression.GetConstants(&constantIterator);
    const std::vector<XPtr<XObj>> fields = Collected(fieldIterator.Get());
    const std::vector<XPtr<XObj>> constants = Collected(constantIterator.Get());

    CMappedReferents referents;
    bool changed = false;
    XPtr<CExpression> work = expression.Copy();
    if (!work)
        return {};
    for (const XPtr<XObj> &field : fields) {
        XObj *answer = RemappedObject(mapper, field.Get());
        changed = changed || answer != field.Get();
        if (answer)
            referents.fields[IdOf(field.Get())] = XPtr<XObj>(answer);
        else if (XChFieldDef *gone = field->AsFieldDef())
            work->RemoveFieldDef(gone);
    }
    for (const XPtr<XObj> &constant : constants) {
        XObj *answer = RemappedObject(mapper, constant.Get());
        changed = changed || answer != constant.Get();
        if (answer)
            referents.constants[IdOf(constant.Get())] = XPtr<XObj>(answer);
        else if (auto *gone = dynamic_cast<XChConstant *>(constant.Get()))
            work->ChangeConstant(gone, XVariant(), true);
    }
    if (!changed)
        return XPtr<CExpression>(&expression);
    // The stored form names every referent by id: read back against the answers, the copy
    // refers to them and to nothing of the source.
    const QByteArray bytes = work->ToBytes();
    const char *cursor = bytes.constData();
    bool ok = false;
    XPtr<CExpression> remapped =
        CExpression::Load(cursor, bytes.constData() + bytes.size(), &referents, &ok);
    return ok ? remapped : XPtr<CExpression>();
}

} // namespace field_def_remap

void CFieldDef::remapFormula(XRecache &mapper)
{
    if (m_expression) {
        XPtr<CExpression> remapped =
            field_def_remap::RemappedExpression(mapper, *m_expression.Get());
        if (remapped.Get() != m_expression.Get()) {
            adjustUsage(-1);
            m_expression = std::move(remapped);
            adjustUsage(+1);
        }
    }
    adjustArgumentUsage(-1);
    for (CFormulaArg &argument : m_function.arguments)
        field_def_remap::RemapValue(mapper, argument.value);
    adjustArgumentUsage(+1);
}

} // namespace kvx
