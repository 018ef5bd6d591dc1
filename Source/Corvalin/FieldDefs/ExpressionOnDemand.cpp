#include "Corvalin/FieldDefs/ExpressionOnDemand.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Smorvale/Expression/Expression.h"

namespace kvx {

CExpressionOnDemand::CExpressionOnDemand(XPtr<CExpression> expression, int tag)
    : m_expression(std::move(expression))
    , m_tag(tag)
{}

CExpressionOnDemand::~CExpressionOnDemand() = default;

void CExpressionOnDemand::Deliver(XAction &action)
{
    if (m_expression && !m_made) {
        const bool sixForm = annot::TargetVersion(action) >= versionSixForm;
        const long size = sixForm ? m_expression->Size600() : m_expression->Size511();
        if (size > 0)
            m_buffer =
                m_expression->ToBytes(sixForm ? CExpression::format600 : CExpression::format511);
        else
            m_expression.Release();
        m_made = true;
    }
    action.OnField(m_tag, m_buffer.isEmpty() ? nullptr : m_buffer.constData(),
                   static_cast<int>(m_buffer.size()));
}

} // namespace kvx
