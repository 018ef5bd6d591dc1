#include "FtpManager.h"

#include "Smorvale/Ftp/ProgressWrap.h"

namespace sm {

IFtpManager::~IFtpManager() = default;

bool IFtpManager::LocFileToFtpFile(const QString &localPath, const QString &remoteName,
                                   ILocalProgress *progress)
{
    CProgressWrap wrap(progress);
    return LocFileToFtpFile(localPath, remoteName, static_cast<DProgress::IProgressDlg *>(&wrap));
}

} // namespace sm
