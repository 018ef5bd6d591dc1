#include "Corvalin/Boundary/FileReadBytes.h"

#include "Platform/CompoundFile/CompoundFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The first eight bytes of every compound file.
constexpr unsigned char kCompoundFileSignature[8] = {0xD0, 0xCF, 0x11, 0xE0,
                                                     0xA1, 0xB1, 0x1A, 0xE1};

enum class EFileKind { Unknown, Plain, Compound };

// What the file at `fd` is; Unknown when its start cannot be read.
EFileKind fileKindOf(int fd)
{
    unsigned char head[sizeof kCompoundFileSignature];
    std::size_t got = 0;
    while (got < sizeof head) {
        const ssize_t n = ::pread(fd, head + got, sizeof head - got, off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return EFileKind::Unknown;
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    if (got == sizeof head && std::memcmp(head, kCompoundFileSignature, sizeof head) == 0)
        return EFileKind::Compound;
    return EFileKind::Plain;
}

} // namespace

CFileReadBytes::CFileReadBytes(const QString &path, bool openNow)
    : m_path(path)
    , m_keepOpen(openNow)
{
    if (openNow)
        Open();
}

CFileReadBytes::~CFileReadBytes()
{
    m_keepOpen = false;
    Close(0);
    CloseHandles();
}

void CFileReadBytes::Open()
{
    if (m_opened)
        return;
    const QByteArray name = m_path.toUtf8();
    const int fd = name.isEmpty() ? -1 : ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    // A path that does not exist or cannot be examined leaves the error word as it was.
    const EFileKind kind = fd < 0 ? EFileKind::Unknown : fileKindOf(fd);
    if (kind == EFileKind::Plain) {
        m_fd = fd;
        m_error = btNoError;
    } else {
        if (fd >= 0)
            ::close(fd);
        if (kind == EFileKind::Compound) {
            zt::platform::HResult result = zt::platform::E_FAIL;
            auto storage = std::make_unique<zt::platform::Storage>(
                zt::platform::Storage::loadFromFile(m_path, &result));
            if (storage->isValid() && zt::platform::succeeded(result)) {
                m_storage = std::move(storage);
                m_error = btNoError;
            } else {
                m_error = zt::platform::succeeded(result) ? std::uint32_t(zt::platform::E_FAIL)
                                                          : std::uint32_t(result);
            }
        }
    }
    m_opened = true;
}

void CFileReadBytes::CloseHandles()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_storage.reset();
}

bool CFileReadBytes::GetStorage(zt::platform::Storage *storage)
{
    Open();
    if (!m_storage)
        return XReadBytes::GetStorage(storage);
    if (storage)
        *storage = *m_storage;
    return true;
}

long CFileReadBytes::Read(long count, void *buffer)
{
    Open();
    if (m_error != btNoError || m_fd < 0 || count <= 0 || !buffer)
        return 0;
    auto *out = static_cast<char *>(buffer);
    long got = 0;
    while (got < count) {
        const ssize_t n = ::read(m_fd, out + got, std::size_t(count - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_error = btReadFault;
            return 0;
        }
        if (n == 0)
            break;
        got += long(n);
    }
    if (got < count)
        m_error = btShortRead;
    return got;
}

bool CFileReadBytes::Close(int code)
{
    if (m_error == btShortRead)
        m_error = btNoError;
    if (m_error == btNoError)
        m_error = std::uint32_t(code);
    if (!m_opened || m_keepOpen)
        return m_error == btNoError;
    CloseHandles();
    m_opened = false;
    return m_error == btNoError;
}

bool CFileReadBytes::Rewind()
{
    if (!m_opened)
        return true;
    if (m_error == btShortRead)
        m_error = btNoError;
    if (m_error == btNoError && m_fd >= 0 && ::lseek(m_fd, 0, SEEK_SET) != 0)
        m_error = btReadFault;
    return m_error == btNoError;
}
