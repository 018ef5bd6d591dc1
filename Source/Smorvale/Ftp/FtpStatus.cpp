#include "FtpStatus.h"

#include "Smorvale/SysData/SmorvaleResources.h"

namespace sm {

bool IFtpStatus::GetStringMessage(EStatus status, ECode code, QString *text)
{
    if (!text)
        return false;
    std::uint32_t id = 0;
    switch (status) {
    case eConnect:
    case eLogin:
        id = code == eFailed ? IDS_FTP_CONNECTION_FAILED : IDS_FTP_CONNECTING;
        break;
    case eTransfer:
        id = code == eFailed ? IDS_FTP_TRANSFER_FAILED : IDS_FTP_TRANSFERRING;
        break;
    case ePutFile:
        if (code == eStarted)
            id = IDS_FTP_TRANSFERRING;
        else if (code == eDone)
            id = IDS_FTP_PUSH_COMPLETE;
        else
            id = IDS_FTP_TRANSFER_FAILED;
        break;
    default:
        return false;
    }
    *text = smorvaleString(id);
    return true;
}

} // namespace sm
