#include "ZentrelClient/View/ZTDFindCallBack.h"

#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Model/ZTTransaction.h"

namespace kvx {

ZTDFindCallBack::ZTDFindCallBack(nsFind::IFindHolder *holder, CZTModel *model, CZTView *view)
    : FindCallback(holder, view)
    , m_pModel(model)
{}

ZTDFindCallBack::~ZTDFindCallBack()
{
    m_pUpdator.reset();
    while (!m_transactions.empty())
        m_transactions.pop_back(); // the innermost closes first
}

void ZTDFindCallBack::BeginTransaction(const QString &name)
{
    if (m_transactions.empty())
        m_pUpdator = std::make_unique<CZTViewUpdator>(View());
    m_transactions.push_back(std::make_shared<CZTTransaction>(m_pModel, name));
}

void ZTDFindCallBack::EndTransaction()
{
    if (!m_transactions.empty())
        m_transactions.pop_back();
    if (m_transactions.empty())
        m_pUpdator.reset(); // the view repaints once
}

} // namespace kvx
