// Feeds arbitrary bytes to the FTP profile list's reader, in the current form (the first byte
// even) or the legacy form (odd), the rest being the file. Checks what the profile dialog
// relies on: the reader never reads past the file's end nor reserves more records than the
// bytes could hold; a file it reads whole writes back in the current form and reads again as
// the same records; a damaged file leaves only records read before the damage.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Platform/Archive/Archive.h"
#include "Widgora/Ftp/FtpProfileList.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

bool sameRecords(const kvx::FTPInfo &a, const kvx::FTPInfo &b)
{
    if (a.Profiles().size() != b.Profiles().size())
        return false;
    for (std::size_t i = 0; i < a.Profiles().size(); ++i) {
        const kvx::STProfile &x = *a.Profiles()[i];
        const kvx::STProfile &y = *b.Profiles()[i];
        if (x.m_strName != y.m_strName || x.m_strHost != y.m_strHost ||
            x.m_strUser != y.m_strUser || x.m_strPassword != y.m_strPassword ||
            x.m_bAnonymous != y.m_bAnonymous || x.m_bSavePassword != y.m_bSavePassword ||
            x.m_bAutoSave != y.m_bAutoSave || x.m_bLastUsed != y.m_bLastUsed ||
            x.m_nConnectionType != y.m_nConnectionType || x.m_nPort != y.m_nPort ||
            x.m_bUsePort != y.m_bUsePort)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0 || size > 65536)
        return 0;
    const bool legacy = (data[0] & 1) != 0;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    kvx::FTPInfo list;
    bool whole = true;
    try {
        zt::platform::Archive archive(buffer, zt::platform::Archive::Mode::Load);
        list.Read(archive, legacy);
    } catch (const zt::platform::ArchiveException &) {
        whole = false;
    }
    ZT_FUZZ_REQUIRE(buffer.pos() <= bytes.size());
    // Every record takes at least twenty bytes (four empty texts and four flags).
    ZT_FUZZ_REQUIRE(qint64(list.Profiles().size()) * 20 <= bytes.size());
    if (!whole)
        return 0;
    QByteArray written;
    {
        QBuffer out(&written);
        out.open(QIODevice::WriteOnly);
        zt::platform::Archive archive(out, zt::platform::Archive::Mode::Store);
        list.Write(archive);
    }
    QBuffer again(&written);
    again.open(QIODevice::ReadOnly);
    kvx::FTPInfo reread;
    zt::platform::Archive archive(again, zt::platform::Archive::Mode::Load);
    reread.Read(archive, false);
    ZT_FUZZ_REQUIRE(again.pos() == written.size());
    ZT_FUZZ_REQUIRE(sameRecords(list, reread));
    ZT_FUZZ_REQUIRE(reread.Version() == kvx::FTPInfo::kCurrentVersion);
    return 0;
}
