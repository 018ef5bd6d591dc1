#pragma once
// Shows the FTPS client's reports on a progress display: the stage texts, the range of
// the transfer, one step per block, and the display's cancel as a refusal.

#include "Smorvale/Ftp/FtpStatus.h"

namespace DProgress {
class IProgressDlg;
}

namespace sm {

class CFtpStat : public IFtpStatus
{
public:
    explicit CFtpStat(DProgress::IProgressDlg *progress)
        : m_progress(progress)
    {}
    virtual ~CFtpStat() = default;

    int OnFtpStatus(EStatus status, ECode code, int unused, long value) override;

private:
    DProgress::IProgressDlg *m_progress;
};

} // namespace sm
