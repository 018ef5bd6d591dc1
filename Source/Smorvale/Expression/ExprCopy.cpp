// Deep copies of expression trees, within a project and into another project. A copy shares no
// node with its source; references the target project cannot satisfy become nodes that keep
// the expression meaningful there.

#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"

#include <QString>

using kvx::XObj;
using kvx::XPtr;
using kvx::XVariant;

namespace expression {

namespace {

IExprNodePtr copyOf(const IExprNodePtr &node, kvx::XProject *project, IXFieldAssigner *assigner)
{
    return node ? node->Copy(project, assigner) : nullptr;
}

IExprNodePtr booleanConstant(bool value)
{
    XVariant boolean;
    boolean.SetBool(value);
    return IExprNodePtr(new CExprConstNode(boolean, false));
}

} // namespace

XPtr<XObj> CExprFieldRefNode::copiedField(kvx::XProject *project, IXFieldAssigner *assigner) const
{
    kvx::XChFieldDef *fieldDef = GetHeader();
    if (!fieldDef)
        return nullptr;
    if (!project)
        return m_fieldDef;
    // Without an assigner the ids are taken as they are, as the assigner's own mapping does.
    const long targetId = assigner ? assigner->GetAssoc(fieldDef->GetId()) : fieldDef->GetId();
    XPtr<kvx::XChFieldDef> counterpart;
    project->GetFieldDef(targetId, &counterpart);
    return XPtr<XObj>(counterpart.Get());
}

IExprNodePtr CExprLogNode::Copy(kvx::XProject *project, IXFieldAssigner *assigner) const
{
    const IExprNodePtr right = copyOf(m_right, project, assigner);
    const IExprNodePtr left = copyOf(m_left, project, assigner);
    return IExprNodePtr(new CExprLogNode(left.Get(), right.Get(), m_oper));
}

IExprNodePtr CExprBinaryNode::Copy(kvx::XProject *project, IXFieldAssigner *assigner) const
{
    const IExprNodePtr right = copyOf(m_right, project, assigner);
    const IExprNodePtr left = copyOf(m_left, project, assigner);
    return IExprNodePtr(new CExprBinaryNode(left.Get(), right.Get(), m_oper));
}

IExprNodePtr CExprDotNode::Copy(kvx::XProject *project, IXFieldAssigner *assigner) const
{
    const IExprNodePtr left = copyOf(m_left, project, assigner);
    const IExprNodePtr right = copyOf(m_right, project, assigner);
    return IExprNodePtr(new CExprDotNode(left.Get(), right.Get()));
}

IExprNodePtr CExprNotNode::Copy(kvx::XProject *project, IXFieldAssigner *assigner) const
{
    return IExprNodePtr(new CExprNotNode(copyOf(m_oper, project, assigner).Get()));
}

IExprNodePtr CExprToTextNode::Copy(kvx::XProject *project, IXFieldAssigner *assigner) const
{
    return IExprNodePtr(new CExprToTextNode(copyOf(m_oper, project, assigner).Get()));
}

IExprNodePtr CExprConstNode::Copy(kvx::XProject *, IXFieldAssigner *) const
{
    return IExprNodePtr(new CExprConstNode(m_value, m_textForm));
}

IExprNodePtr CExprAnyFieldNode::Copy(kvx::XProject *, IXFieldAssigner *) const
{
    return IExprNodePtr(new CExprAnyFieldNode());
}

IExprNodePtr CExprLevelNode::Copy(kvx::XProject *, IXFieldAssigner *) const
{
    return IExprNodePtr(new CExprLevelNode());
}

IExprNodePtr CExprValueNode::Copy(kvx::XProject *project, IXFieldAssigner *assigner) const
{
    const XPtr<XObj> field = copiedField(project, assigner);
    if (!field)
        return IExprNodePtr(new CExprAnyFieldNode()); // every field stands in for the lost one
    auto *copy = new CExprValueNode(field.Get());
    copy->m_textForm = m_textForm;
    return IExprNodePtr(copy);
}

IExprNodePtr CExprIsHiddenNode::Copy(kvx::XProject *project, IXFieldAssigner *assigner) const
{
    const XPtr<XObj> field = copiedField(project, assigner);
    if (!field) // a field that does not exist is hidden and empty
        return booleanConstant(m_oper == opHidden || m_oper == opEmpty);
    return IExprNodePtr(new CExprIsHiddenNode(field.Get(), m_oper));
}

IExprNodePtr CExprExclusionNode::Copy(kvx::XProject *project, IXFieldAssigner *assigner) const
{
    const XPtr<XObj> field = copiedField(project, assigner);
    if (!field)
        return booleanConstant(true);
    if (GetType() == etIsCountExcluded)
        return IExprNodePtr(new CExprIsCountExcludedNode(field.Get()));
    return IExprNodePtr(new CExprIsCalculateExcludedNode(field.Get()));
}

IExprNodePtr CExprVarNode::Copy(kvx::XProject *project, IXFieldAssigner *) const
{
    if (!m_constant || !project)
        return IExprNodePtr(new CExprVarNode(*this));
    XVariant value;
    XPtr<kvx::XChConstant> counterpart;
    if (project->FindConstant(Name(), value, &counterpart) && counterpart)
        return IExprNodePtr(new CExprVarNode(counterpart.Get()));
    // The target has no such constant: the reference is frozen into its current value.
    return IExprNodePtr(frozenValue().Get());
}

} // namespace expression
