#include "FtpStat.h"

#include "Smorvale/Progress/IProgressDlg.h"

namespace sm {

int CFtpStat::OnFtpStatus(EStatus status, ECode code, int, long value)
{
    if (!m_progress)
        return 1;
    switch (status) {
    case eConnect:
    case eLogin:
    case ePutFile: {
        QString text;
        if (GetStringMessage(status, code, &text))
            m_progress->SetDescriptionText(text);
        return 1;
    }
    case eTransferSize:
        m_progress->ResetProgress(static_cast<int>(value));
        return 1;
    case eBlockSent:
        if (m_progress->IsAbort())
            return 0;
        m_progress->StepIt(1);
        return 1;
    default:
        return 1;
    }
}

} // namespace sm
