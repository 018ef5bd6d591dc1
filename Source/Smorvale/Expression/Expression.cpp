#include "Smorvale/Expression/Expression.h"

#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Expression/ExprNodes.h"

#include <QString>

using kvx::XPtr;
using namespace expression;

CExpression::CExpression(IExprNode *root, const CountOptions *options)
    : m_root(root)
{
    if (options)
        m_options = *options;
}

XPtr<CExpression> CExpression::New(bool value)
{
    kvx::XVariant boolean;
    boolean.SetBool(value);
    const IExprNodePtr root(new CExprConstNode(boolean, false));
    return XPtr<CExpression>(new CExpression(root.Get(), nullptr));
}

bool CExpression::IsEmpty() const
{
    return !m_root || m_root->IsEmpty();
}

bool CExpression::IsFalse() const
{
    return m_root && m_root->IsFalse();
}

bool CExpression::GetRootNode(IExprNode **out) const
{
    if (!m_root)
        return false;
    m_root->AddRef();
    *out = m_root.Get();
    return true;
}

void CExpression::visitNode(IExprNodePtr &slot, const ForEachCallback &callback,
                            unsigned long parameter)
{
    if (!slot)
        return;
    IExprNode *node = slot.Get();
    if (auto *pair = dynamic_cast<CExprPairNode *>(node)) {
        visitNode(pair->m_left, callback, parameter);
        visitNode(pair->m_right, callback, parameter);
    } else if (auto *unary = dynamic_cast<CExprUnaryNode *>(node)) {
        visitNode(unary->m_oper, callback, parameter);
    }
    callback(slot, parameter);
}

void CExpression::ForEach(const ForEachCallback &callback, unsigned long parameter)
{
    visitNode(m_root, callback, parameter);
}

void CExpression::Stringize(QString &out, kvx::XLocaleInfo *locale) const
{
    if (m_root)
        m_root->Stringize(out, locale, epOutermost);
}

QString CExpression::Stringize(kvx::XLocaleInfo *locale) const
{
    QString text;
    Stringize(text, locale);
    return text;
}

void CExpression::Stringize(QByteArray &out, kvx::XLocaleInfo *locale, unsigned codePage) const
{
    out = zt::platform::unicodeToCodePage(Stringize(locale), codePage);
}

QByteArray CExpression::StringizeAnsi(kvx::XLocaleInfo *locale) const
{
    QByteArray text;
    Stringize(text, locale, zt::platform::CP_ACP);
    return text;
}

XPtr<CExpression> CExpression::Copy() const
{
    return CopyTo(nullptr, nullptr);
}

XPtr<CExpression> CExpression::CopyTo(kvx::XProject *target, IXFieldAssigner *assigner) const
{
    const IExprNodePtr root = m_root ? m_root->Copy(target, assigner) : nullptr;
    return XPtr<CExpression>(new CExpression(root.Get(), &m_options));
}
