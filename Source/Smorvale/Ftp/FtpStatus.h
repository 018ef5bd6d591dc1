#pragma once
// The sink through which the FTPS client reports each stage of its work, and through
// which a progress display can stop it.

#include <QtCore/QString>

namespace sm {

class IFtpStatus
{
public:
    /// The stage being reported.
    enum EStatus : int {
        eConnect = 0,
        eLogin = 1,
        eDisconnect = 2,
        eChangeDirectory = 3,
        eCurrentDirectory = 4,
        eRemoveDirectory = 5,
        eMakeDirectory = 6,
        eRename = 7,
        eDelete = 8,
        eDataConnection = 9,
        eTransferSize = 10, ///< the long carries the whole 1 KiB blocks to send, plus one
        eTransfer = 11,
        eBlockSent = 12,
        ePutFile = 13,
    };
    enum ECode : int { eFailed = 0, eAborted = 1, eStarted = 2, eDone = 3 };

    /// Answer 1 to let the operation go on; anything else stops it.
    virtual int OnFtpStatus(EStatus status, ECode code, int unused, long value) = 0;

    /// The text a progress display shows for a report; false (and no text) for a stage
    /// that has none, or without an out argument.
    static bool GetStringMessage(EStatus status, ECode code, QString *text);

protected:
    ~IFtpStatus() = default;
};

} // namespace sm
