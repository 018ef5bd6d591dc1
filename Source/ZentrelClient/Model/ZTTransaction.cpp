#include "ZentrelClient/Model/ZTTransaction.h"

#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx {

CZTTransaction::CZTTransaction(CZTModel *model, const QString &name, void *origin, bool beginNow,
                               bool undoable, bool endOption)
    : m_pModel(model)
    , m_bEndOption(endOption)
{
    if (beginNow)
        Begin(name, origin, undoable);
}

CZTTransaction::~CZTTransaction()
{
    if (m_bOpen)
        End();
}

void CZTTransaction::Begin(const QString &name, void *origin, bool undoable)
{
    if (m_bOpen || !m_pModel)
        return;
    m_pModel->BeginTransaction(name, origin, 0, undoable);
    m_bOpen = true;
}

int CZTTransaction::End(int hint, bool replaceHint)
{
    if (!m_bOpen || !m_pModel)
        return kNoTransactionCode;
    m_bOpen = false;
    return m_pModel->EndTransaction(hint, replaceHint, m_bEndOption);
}

void CZTTransaction::Cancel()
{
    if (!m_bOpen || !m_pModel)
        return;
    m_bOpen = false;
    m_pModel->CancelTransaction();
}

bool CZTTransaction::AddText(const QString &text, bool replace)
{
    if (!m_bOpen || !m_pModel || text.isNull())
        return false;
    return m_pModel->SetTransactionName(text, replace);
}

} // namespace kvx
