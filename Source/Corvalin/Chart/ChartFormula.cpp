#include "Corvalin/Chart/ChartFormula.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Expression/Expression.h"

namespace kvx {

namespace chartformula {

// Resolves a stored formula's ids among the project's own field definitions and constants.
class CProjectIdResolver final : public expression::IFieldDefHolder
{
public:
    explicit CProjectIdResolver(CDataUnknown *project)
        : m_project(project)
    {}
    bool LookupFieldDef(long id, XObj **out) override { return lookup(ciFieldDef, id, out); }
    bool LookupConstant(long id, XObj **out) override { return lookup(ciConstant, id, out); }

private:
    bool lookup(int classId, long id, XObj **out)
    {
        *out = nullptr;
        XPtr<XObj> found;
        if (!m_project || !m_project->FindChild(classId, static_cast<int>(id), &found) || !found)
            return false;
        *out = found.Detach();
        return true;
    }

    CDataUnknown *m_project;
};

} // namespace chartformula

void CChartFormulaPart::Deliver(XAction &action)
{
    const QByteArray bytes = m_formula.ToBytes();
    action.OnField(m_tag, bytes.constData(), static_cast<int>(bytes.size()));
}

XPtr<CExpression> LoadChartFormula(CDataHolder *factory, const char *data, int length)
{
    if (!data || length <= 0)
        return {};
    chartformula::CProjectIdResolver resolver(factory ? factory->GetRoot() : nullptr);
    const char *cursor = data;
    bool ok = false;
    XPtr<CExpression> formula = CExpression::Load(cursor, data + length, &resolver, &ok);
    if (!ok || cursor != data + length)
        return {};
    return formula;
}

} // namespace kvx
