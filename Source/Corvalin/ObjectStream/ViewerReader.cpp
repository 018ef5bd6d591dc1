#include "Corvalin/ObjectStream/ViewerReader.h"

#include "Corvalin/Boundary/Ascii85.h"
#include "Corvalin/Boundary/Cryptor.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/PasswordText.h"
#include "Corvalin/Boundary/XReadFilter.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/ObjectStream/ObjectStreamDecoder.h"
#include "Corvalin/ObjectStream/ViewerHeader.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Smorvale/Compression/StreamCompression.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XVariant.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <cstring>
#include <vector>

namespace QY5 {

namespace {

/// Payloads are copied in pieces of at most this size.
constexpr long viewerReaderPiece = 32768;
/// A stored password text longer than this is no password (the header is damaged).
constexpr std::int32_t viewerReaderLongestPassword = 0x100000;

std::int32_t viewerReaderInt(const char *at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(at[i]);
    return std::int32_t(value);
}

kvx::CProject *viewerReaderProjectOf(kvx::CDataUnknown *object)
{
    return kvx::ProjectObject(object);
}

/// The protection text a type-48 header keeps: Ascii85 of the text's stored form.
QString viewerReaderStoredText(const QByteArray &ascii85)
{
    const QByteArray text = ascii85 + '\0';
    const long length = nsPID::Ascii85Decode(text.constData(), 0, nullptr);
    std::vector<std::uint8_t> bytes(std::size_t(std::max<long>(length, 0)) + 1);
    const long stored = nsPID::Ascii85Decode(text.constData(), long(bytes.size()), bytes.data());
    kvx::XVariant prepared;
    prepared.SetBytes(std::uint32_t(stored), bytes.data());
    QString password;
    nsAW::PreparePwd(prepared, password);
    return password;
}

} // namespace

CReader::CReader(XReadFilter *source)
    : m_source(source)
{
    if (!source)
        return;
    const char *ahead = nullptr;
    const long count = source->Peek(&ahead);
    if (count < 4 || !ahead)
        return;
    if (count >= viewerFixedHeaderSize && std::memcmp(ahead, viewerMagic, 4) == 0)
        SetFileVersion(viewerReaderInt(ahead + 8));
    else
        SetFileVersion(kvx::fileVersion111);
}

CReader::~CReader() = default;

kvx::XIFHolder *CReader::Host() const
{
    kvx::CProject *project = viewerReaderProjectOf(Project());
    return project ? project->GetHolder() : nullptr;
}

long CReader::readSource(void *buffer, long count)
{
    long done = 0;
    while (m_source && done < count) {
        const long got = m_source->Read(static_cast<char *>(buffer) + done, count - done);
        if (got <= 0)
            break;
        done += got;
    }
    return done;
}

bool CReader::readHeaderRest(CViewerHeader &header)
{
    char fixed[44];
    if (readSource(fixed, 44) != 44)
        return false;
    header.fileType = viewerReaderInt(fixed);
    header.headerVersion = viewerReaderInt(fixed + 4);
    header.authorKey1 = viewerReaderInt(fixed + 8);
    header.authorKey2 = viewerReaderInt(fixed + 12);
    header.boxCount = viewerReaderInt(fixed + 16);
    header.author = QByteArray(fixed + 20, 24);
    header.realVersion = header.headerVersion;
    header.protection = 0;
    if (!header.HasProtectionFields())
        return true;
    char more[8];
    if (readSource(more, 8) != 8)
        return false;
    header.realVersion = viewerReaderInt(more);
    header.protection = viewerReaderInt(more + 4);
    if (header.protection != 48)
        return true;
    char lengthBytes[4];
    if (readSource(lengthBytes, 4) != 4)
        return false;
    const std::int32_t length = viewerReaderInt(lengthBytes);
    if (length < 0 || length > viewerReaderLongestPassword)
        return false;
    header.storedPassword.resize(length);
    return readSource(header.storedPassword.data(), length) == length;
}

int CReader::GetFileInfo(kvx::CProjectFileInfo &info)
{
    char magic[4] = {};
    const bool viewer = readSource(magic, 4) == 4 && std::memcmp(magic, viewerMagic, 4) == 0;
    info.flags &= ~0xF0u;
    CViewerHeader header;
    std::int32_t version = kvx::fileVersion100;
    if (!viewer || !readHeaderRest(header)) {
        info.version = 7;
        info.savedValue = -1;
        info.count = -1;
        info.author.Clear();
    } else {
        info.version = header.fileType;
        version = header.Version();
        info.savedValue =
            std::int64_t(std::uint32_t(header.authorKey1)) | std::int64_t(header.authorKey2) << 32;
        info.count = header.boxCount;
        // The header keeps the author record's first 24 bytes, not its texts.
        info.author.Clear();
        info.author.SetHead(header.author);
        info.flags |= std::uint32_t(header.protection) & 0xF0u;
        if (header.protection == 48)
            info.protectionText = viewerReaderStoredText(header.storedPassword);
    }
    info.programVersion = std::uint32_t(version);
    info.preview.Clear();
    std::wstring name;
    kvx::CProjectFileInfo::GetProdName(name, version, nullptr);
    info.productName = QString::fromStdWString(name);
    return 0;
}

int CReader::GetFileInfo(kvx::CProjectFileInfo *info)
{
    return info ? GetFileInfo(*info) : kvx::prWrongArgument;
}

int CReader::ReadObjectStream()
{
    kvx::XIFHolder *host = Host();
    auto aborted = [host] {
        kvx::XBacking *backing = host ? host->getBacking() : nullptr;
        return backing && backing->IsReaderAborted();
    };
    int result = kvx::prStreamBroken;
    {
        // A stream that breaks off inside an object's records leaves no reading scope behind.
        struct EndReading
        {
            CReader &reader;
            ~EndReading() { reader.endReading(); }
        } end{*this};
        result = DecodeObjectStream(m_buffer, *this, aborted);
    }
    // A damaged record was dropped and the stream read to its end: the read still fails, so
    // that the step that runs it takes back what was read.
    return result == kvx::prOk && RecordError() ? kvx::prStreamBroken : result;
}

int CReader::Read(kvx::XDataFactory *target)
{
    kvx::CProject *project = viewerReaderProjectOf(target ? target->GetRoot() : nullptr);
    if (!project)
        return kvx::prWrongArgument;
    SetProject(project);
    try {
        char magic[4] = {};
        const long got = readSource(magic, 4);
        QString storedText;
        if (got == 4 && std::memcmp(magic, viewerMagic, 4) == 0) {
            CViewerHeader header;
            char lengthBytes[4];
            if (!readHeaderRest(header) || readSource(lengthBytes, 4) != 4)
                return kvx::prStreamBroken;
            SetFileVersion(header.headerVersion);
            const std::int64_t length = std::uint32_t(viewerReaderInt(lengthBytes));
            const bool transformed = kvx::IsViewerCode(header.fileType & 0xFFFF);
            QByteArray shared;
            long at = 0;
            if (!transformed && m_source && m_source->SharedBytes(shared, at) && at >= 0 &&
                shared.size() - at >= length) {
                // A payload in memory already (an embedded copy) is decoded where it lies.
                m_buffer.SetBlock(std::move(shared), std::size_t(at), std::size_t(length));
            } else {
                QByteArray payload;
                while (payload.size() < length) {
                    const long piece =
                        long(std::min<std::int64_t>(viewerReaderPiece, length - payload.size()));
                    const qsizetype at = payload.size();
                    payload.resize(at + piece);
                    if (readSource(payload.data() + at, piece) != piece)
                        return kvx::prStreamBroken; // nothing deciphered, expanded or decoded
                }
                int result = 0;
                if (transformed) {
                    sm::CMemoryStream stream(std::move(payload));
                    if (header.protection != 0) {
                        if (header.protection == 48)
                            storedText = viewerReaderStoredText(header.storedPassword);
                        QByteArray commandLine;
                        if (kvx::XIFHolder *host = Host())
                            host->getCmdLinePswd(commandLine);
                        ztxcrypt::DecipherStream(Host(), &stream, &result, commandLine,
                                                 header.protection, storedText);
                    }
                    if (result != 0)
                        return kvx::prNoReaderOrWriter; // 200: no valid password, nothing read
                    payload = XCompressStream(&stream, sm::kDecompress) == 0 ? stream.takeData()
                                                                             : QByteArray();
                }
                m_buffer.SetBlock(std::move(payload));
            }
        } else if (got == 4 && std::memcmp(magic, rawStreamMagic, 4) == 0) {
            m_buffer.SetSource(m_source.Get());
        } else {
            return kvx::prStreamBroken;
        }
        // The tracking replays what it read once the whole project is there.
        kvx::CTrackLoadingScope loading(project);
        project->BeginBatch();
        int result = kvx::prStreamBroken;
        try {
            result = ReadObjectStream();
        } catch (...) {
            project->EndBatch();
            throw;
        }
        project->EndBatch();
        m_buffer.Clear();
        if (result == 0 && !storedText.isEmpty())
            project->FileInfo().SetProtectionText(storedText);
        return result;
    } catch (...) {
        m_buffer.Clear();
        return kvx::prViewerUnreadable;
    }
}

} // namespace QY5
