#include "FtpReachProbe.h"

#include <QtCore/QByteArray>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace sm {

EFtpResult ftpReachOnce(const QByteArray &host, int port, int timeoutSeconds)
{
    addrinfo hints = {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const QByteArray bare = host.startsWith('[') ? host.mid(1, host.size() - 2) : host;
    if (::getaddrinfo(bare.constData(), QByteArray::number(port).constData(), &hints, &found) !=
            0 ||
        !found)
        return EFtpResult::ConnectFailed;
    EFtpResult result = EFtpResult::ConnectFailed;
    for (addrinfo *at = found; at && result != EFtpResult::Done; at = at->ai_next) {
        const int fd = ::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                at->ai_protocol);
        if (fd < 0)
            continue;
        if (::connect(fd, at->ai_addr, at->ai_addrlen) == 0) {
            result = EFtpResult::Done;
        } else if (errno == EINPROGRESS) {
            pollfd waiting = {fd, POLLOUT, 0};
            const int ready = ::poll(&waiting, 1, timeoutSeconds * 1000);
            int error = 0;
            socklen_t length = sizeof(error);
            if (ready == 0)
                result = EFtpResult::TimedOut;
            else if (ready > 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
                     error == 0)
                result = EFtpResult::Done;
        }
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return result;
}

} // namespace sm
