#include "Corvalin/ObjectStream/ViewerWriter.h"

#include "Corvalin/Boundary/Ascii85.h"
#include "Corvalin/Boundary/ErrorList.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/PasswordText.h"
#include "Corvalin/Boundary/SaveError.h"
#include "Corvalin/Boundary/VersionTable.h"
#include "Corvalin/Boundary/XSaveBytes.h"
#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/ObjectStream/ViewerHeader.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Smorvale/Compression/StreamProtection.h"
#include "Smorvale/Compression/StreamResult.h"
#include "Smorvale/Model/XVariant.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <cstring>

namespace QY5 {

namespace {

/// The parameter of the project that keeps its password.
constexpr int viewerPasswordParameter = 1180;

kvx::CProject *viewerWriterProjectOf(kvx::XObj *object)
{
    return kvx::ProjectObject(object);
}

/// The key of a protected payload: the stored form of the password (16, 32) or of the
/// protection text (48).
QByteArray viewerWriterKey(kvx::CProject &project, int protection)
{
    if (protection == 48)
        return nsAW::PreparedPasswordBytes(project.FileInfo().GetProtectionText());
    kvx::XVariant stored;
    project.Parameters().GetParamValue(viewerPasswordParameter, 0, stored);
    QString password;
    nsAW::PreparePwd(stored, password);
    return nsAW::PreparedPasswordBytes(password);
}

/// The payload of a viewer file compressed into `packed` as a memory stream of it would be
/// (sm::compressStream's answers), without gathering it into one buffer first.
int viewerWriterCompressed(const CStreamBlocks &payload, QByteArray &packed)
{
    if (payload.IsEmpty() || payload.Size() >= std::uint64_t(1) << 32)
        return sm::kStreamEmptyOrTooLarge;
    return payload.DeflatedInto(packed) ? sm::kStreamDone : sm::kStreamFailed;
}

} // namespace

CWriter::CWriter(XSaveBytes *sink, int code)
    : m_sink(sink)
    , m_code(code == 0 ? 31 : code)
    , m_version(ViewerVersionOf(code))
{}

CWriter::~CWriter() = default;

int CWriter::ProtectionOf(kvx::CProject &project)
{
    kvx::CProjectFileInfo info;
    project.FileInfo().GetFileInfo(info, 0);
    switch (info.flags & kvx::CProjectFileInfo::fiProtectionMask) {
    case kvx::CProjectFileInfo::fiPasswordProtected:
        return 16;
    case kvx::CProjectFileInfo::fiPasswordWithLines:
        return 32;
    case kvx::CProjectFileInfo::fiProtectionMask:
        return 48;
    default:
        return 0;
    }
}

bool CWriter::CheckBeforeSave(kvx::XProject *project, kvx::XPtr<kvx::XIterator> *errors)
{
    kvx::CProject *own = viewerWriterProjectOf(project);
    if (!own || m_version > lastVersionWithoutProtection ||
        !kvx::IsViewerCode(own->VersionInfo().FileType()) || ProtectionOf(*own) == 0)
        return false;
    if (errors) {
        kvx::XPtr<ZTX::CErrorList> list;
        list.Assign(new ZTX::CErrorList);
        kvx::XPtr<ZTX::CSaveError> error;
        error.Assign(new ZTX::CSaveError(project, saveErrorProtectionNotHeld));
        list->Add(static_cast<kvx::XSaveError *>(error.Get()));
        *errors = kvx::XPtr<kvx::XIterator>(list.Get());
    }
    return true;
}

bool CWriter::WriteBytes(const void *data, long length)
{
    if (m_buffered)
        return m_buffered->Write(length, data);
    if (m_payload) {
        if (length > 0)
            m_payload->Append(data, std::size_t(length));
        return true;
    }
    if (length == 0)
        return true;
    if (!m_sink || !data)
        return false;
    return m_sink->Write(length, data);
}

int CWriter::WriteFile(kvx::XDataFactory *source, CStreamBlocks &file)
{
    kvx::CProject *project = viewerWriterProjectOf(source ? source->GetProject() : nullptr);
    if (!project || m_version == 0)
        return kvx::prWrongArgument;
    kvx::CProjectFileInfo info;
    project->FileInfo().GetFileInfo(info, kvx::CProjectFileInfo::frProgramVersion |
                                              kvx::CProjectFileInfo::frSavedValue |
                                              kvx::CProjectFileInfo::frCount |
                                              kvx::CProjectFileInfo::frProtectionText);
    std::wstring productName;
    kvx::EFileType types[4] = {};
    kvx::CProjectFileInfo::GetProdName(productName, m_version, types);

    CViewerHeader header = CViewerHeader::ForVersion(m_version);
    const int own = project->VersionInfo().FileType();
    const bool viewer = kvx::IsViewerCode(own);
    if (kvx::IsChartCode(own))
        header.fileType = types[0];
    else if (kvx::IsTemplateCode(own))
        header.fileType = std::int32_t(std::uint32_t(project->VersionInfo().TemplateType()) << 16 |
                                       (std::uint32_t(types[1]) & 0xFFFF));
    else if (viewer)
        header.fileType = types[2];
    else
        header.fileType = own;
    header.protection = viewer ? ProtectionOf(*project) : 0;
    if (header.protection != 0 && !header.HasProtectionFields())
        return kvx::prStopped; // the save error CheckBeforeSave reports: the save is refused
    header.authorKey1 = std::int32_t(info.savedValue & 0xFFFFFFFF);
    header.authorKey2 = std::int32_t(info.savedValue >> 32);
    header.boxCount = info.count;
    header.author = info.author.Head();

    CStreamTarget target;
    target.version = m_version;
    target.formatCode = header.fileType;
    target.productName = QString::fromStdWString(productName);

    // A plain payload (a project of another kind than viewer files) is coded straight behind
    // its header, whose length field is filled in at the end: the file is never copied.
    CStreamBlocks payload;
    const bool inPlace = !viewer;
    std::uint64_t headerSize = 0;
    if (inPlace) {
        payload.Append(header.Bytes());
        payload.Append("\0\0\0\0", 4);
        headerSize = payload.Size();
    }
    m_payload = &payload;
    int result = 0;
    {
        kvx::CStdMarkedOverseer overseer(project);
        kvx::XPtr<CSaveStorage> storage;
        storage.Assign(new CSaveStorage(this, &overseer, target));
        storage->Save(&result);
    }
    m_payload = nullptr;
    QByteArray packed;
    if (result == 0 && viewer) {
        result = viewerWriterCompressed(payload, packed);
        payload.Clear();
        if (result == 0 && header.protection != 0) {
            sm::CMemoryStream stream(std::move(packed));
            QByteArray key = viewerWriterKey(*project, header.protection);
            result = XProtectStream(&stream, sm::kProtect,
                                    reinterpret_cast<const unsigned char *>(key.constData()),
                                    int(key.size()));
            key.fill(0);
            packed = stream.takeData();
        }
    }
    if (result != 0)
        return result;
    if (header.protection == 48) {
        const QByteArray prepared = nsAW::PreparedPasswordBytes(info.protectionText);
        nsPID::Ascii85Encode(reinterpret_cast<const std::uint8_t *>(prepared.constData()),
                             long(prepared.size()), header.storedPassword);
    }
    if (inPlace) {
        if (payload.Size() <= headerSize)
            return kvx::prNothingToWrite;
        const std::uint32_t length = std::uint32_t(payload.Size() - headerSize);
        char bytes[4];
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((length >> (8 * i)) & 0xFF);
        payload.Overwrite(headerSize - 4, bytes, 4);
        file = std::move(payload);
        return 0;
    }
    if (packed.isEmpty())
        return kvx::prNothingToWrite;
    file.Clear();
    file.Append(header.Bytes());
    const std::int32_t length = std::int32_t(packed.size());
    for (int i = 0; i < 4; ++i) {
        const char byte = char((std::uint32_t(length) >> (8 * i)) & 0xFF);
        file.Append(&byte, 1);
    }
    file.Append(packed);
    return 0;
}

int CWriter::WriteProject(kvx::XDataFactory *source)
{
    CStreamBlocks file;
    const int result = WriteFile(source, file);
    if (result != 0)
        return result;
    if (!m_sink)
        return kvx::prNothingToWrite;
    // A sink that failed reports it when its owner closes it.
    for (std::size_t i = 0; i < file.BlockCount(); ++i) {
        const QByteArrayView block = file.Block(i);
        if (!m_sink->Write(long(block.size()), block.data()))
            break;
    }
    return 0;
}

} // namespace QY5
