#include "Corvalin/ChartFile/WriteHelper.h"

#include "Corvalin/Boundary/BufferSaveBytes.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Boundary/XSaveFilter.h"
#include "Corvalin/ChartFile/ChartWriter.h"
#include "Corvalin/ChartFile/DownLevelHooks.h"
#include "Corvalin/ChartFile/FileInformation.h"
#include "Corvalin/ChartFile/FixedRecord.h"
#include "Corvalin/ChartFile/PlaceholderBody.h"
#include "Corvalin/Model/DataFactory.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/ObjectStream/ViewerWriter.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Compression/StreamCompression.h"
#include "Smorvale/Compression/StreamProtection.h"
#include "Smorvale/Model/XDataWriter.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <memory>
#include <string>

namespace ZTX {

namespace {

constexpr std::uint16_t helperDocumentGroup = 0x4001;
constexpr std::uint16_t helperBodyGroup = 0x4002;
constexpr std::uint16_t helperCopyGroup = 0x4023;
constexpr std::uint16_t helperCopyChunkTag = 0x00AA;
constexpr std::uint16_t helperEndOf(std::uint16_t start)
{
    return std::uint16_t(start | 0x2000);
}
/// The parameter that keeps the project's password (its stored form).
constexpr int helperPasswordParameter = 1180;
/// A bitmap preview begins with a file header the record does not keep.
constexpr int helperBitmapKind = 1;
constexpr int helperBitmapHeaderSize = 14;
/// The writer type of the version 4.1 layout.
constexpr int helperDownLevelType = 1;

kvx::CProject *writeHelperProjectOf(kvx::XDataFactory *source)
{
    kvx::XProject *project = source ? source->GetProject() : nullptr;
    return kvx::ProjectObject(project);
}

/// The project's format code carried into the family of `types` (chart, template, viewer).
std::int32_t helperFamilyCodeOf(std::int32_t own, const kvx::EFileType types[4])
{
    const std::int32_t code = std::int32_t(std::int16_t(own & 0xFFFF));
    if (kvx::IsChartCode(code))
        return types[0];
    if (kvx::IsTemplateCode(code))
        return std::int32_t((std::uint32_t(own) & 0xFFFF0000u) |
                            (std::uint32_t(types[1]) & 0xFFFF));
    if (kvx::IsViewerCode(code))
        return types[2];
    return own;
}

const char *helperTemplatePhraseOf(int templateType)
{
    switch (templateType) {
    case 0:
        return " Design Template.";
    case 1:
        return " Box Template.";
    case 2:
        return " Branch Template.";
    default:
        return nullptr;
    }
}

/// What the viewer writer of the copy writes through: the buffered sink over the copy's
/// stream, the project as the object saved.
class CHelperCopySaveFilter final : public XSaveFilter, public kvx::CObj
{
public:
    CHelperCopySaveFilter(kvx::CProject &project, XSaveBytes &sink)
        : m_project(project)
        , m_sink(sink)
    {}
    bool GetClassList(int, kvx::XPtr<kvx::XIterator> *out) override
    {
        // Every object of the project is saved.
        if (out)
            *out = nullptr;
        return true;
    }
    kvx::XObj *GetRootObject() override { return static_cast<kvx::XChProject *>(&m_project); }
    long Write(const void *data, long count) override
    {
        if (count == 0)
            return 0;
        return data && count > 0 && m_sink.Write(count, data) ? count : -1;
    }

private:
    kvx::CProject &m_project;
    XSaveBytes &m_sink;
};

/// The project saved as a viewer file of `viewerCode` by the viewer writer the registry has
/// for that code: the engine's into `blocks`, another into `stream`. The save runs inside the
/// chart writer's own save (whose access filter is busy with it), so the writer is driven
/// here as the registry would drive it: its save errors refuse the copy, then Begin and the
/// write. The project's file type is the chart code the registry recorded for this save, so
/// the viewer writer keeps the payload plain: the chart writer compresses and enciphers the
/// whole copy.
bool helperSaveViewerCopy(kvx::CSerializer &registry, kvx::CProject &project, int viewerCode,
                          QY5::CStreamBlocks &blocks, std::shared_ptr<sm::CMemoryStream> &stream)
{
    auto written = std::make_shared<sm::CMemoryStream>();
    kvx::CBufferSaveBytes sink(written);
    kvx::XPtr<CHelperCopySaveFilter> filter;
    filter.Assign(new CHelperCopySaveFilter(project, sink));
    int code = viewerCode;
    kvx::XPtr<kvx::XDataWriter> writer;
    if (!registry.FindWriter(code, nullptr, filter.Get(), &writer) || !writer)
        return false;
    kvx::XPtr<kvx::XIterator> errors;
    if (writer->CheckBeforeSave(static_cast<kvx::XChProject *>(&project), &errors) ||
        writer->Begin(nullptr) != 0)
        return false;
    if (auto *viewer = dynamic_cast<QY5::CWriter *>(writer.Get())) {
        // The engine's viewer writer hands its file over whole, built in place in blocks: the
        // copy is held once, and deflated block by block.
        return viewer->WriteFile(&project, blocks) == 0 && !blocks.IsEmpty();
    }
    const int saved = writer->WriteProject(&project);
    if (!sink.Close(saved) || saved != 0 || written->data().isEmpty())
        return false;
    stream = std::move(written);
    return true;
}

/// `blocks` deflated as XCompressStream compresses a stream of them, into `stream`; true when
/// they were. Else (too long, or zlib failed) `stream` holds them as they are, which a reader
/// still takes (content without the compressed form's mark is read as it is).
bool helperDeflatedCopy(QY5::CStreamBlocks &blocks, std::shared_ptr<sm::CMemoryStream> &stream)
{
    QByteArray storedForm;
    const bool deflated = blocks.DeflatedInto(storedForm);
    stream =
        std::make_shared<sm::CMemoryStream>(deflated ? std::move(storedForm) : blocks.Joined());
    blocks.Clear();
    return deflated;
}

} // namespace

CWriteHelper::CWriteHelper(CWriter &writer)
    : m_writer(writer)
{}

CWriteHelper::~CWriteHelper() = default;

bool CWriteHelper::WriteHeaderAndBody(kvx::XDataFactory *source)
{
    m_project = writeHelperProjectOf(source);
    if (!m_project)
        return false;
    if (m_writer.Type() == helperDownLevelType)
        return writeDownLevel();
    if (!writeFileInformation())
        return false;
    writeStamps();
    CRecordStream &stream = m_writer.Stream();
    stream.WriteMarker(helperDocumentGroup);
    stream.WriteMarker(helperBodyGroup);
    WriteBody();
    if (!WriteCompatibleCopy())
        return false;
    stream.WriteMarker(helperEndOf(helperBodyGroup));
    stream.WriteMarker(helperEndOf(helperDocumentGroup));
    return true;
}

bool CWriteHelper::writeDownLevel()
{
    // The previous program generation reads the body alone: no file information record and
    // no embedded copy, only the stamps and the body in its document group. The 4.1 layout
    // holds no protection: a protected project is refused, its body would hand it out.
    kvx::CProjectFileInfo info;
    m_project->FileInfo().GetFileInfo(info, 0);
    if (CWriter::IsProtected(info.flags))
        return false;
    writeStamps();
    CRecordStream &stream = m_writer.Stream();
    stream.WriteMarker(helperDocumentGroup);
    stream.WriteMarker(helperBodyGroup);
    if (!WriteBody())
        return false;
    stream.WriteMarker(helperEndOf(helperBodyGroup));
    stream.WriteMarker(helperEndOf(helperDocumentGroup));
    return true;
}

bool CWriteHelper::writeFileInformation()
{
    std::uint32_t request = kvx::CProjectFileInfo::frProgramVersion |
                            kvx::CProjectFileInfo::frSavedValue |
                            kvx::CProjectFileInfo::frCount | kvx::CProjectFileInfo::frPreview |
                            kvx::CProjectFileInfo::frSummaryTexts;
    if (!kvx::IsTemplateCode(m_project->VersionInfo().FileType()))
        request |= kvx::CProjectFileInfo::frFreshPreview;
    kvx::CProjectFileInfo info;
    m_project->FileInfo().GetFileInfo(info, request);

    std::wstring productName;
    kvx::EFileType types[4] = {};
    kvx::CProjectFileInfo::GetProdName(productName, m_writer.GetVersion(), types);
    if (CWriter::IsRefusedProtection(info.flags))
        return false;

    CFileInformation record;
    record.flags = CFileInformation::flagAlways | (info.flags & CFileInformation::flagOneLinePassword);
    if (auto *image = dynamic_cast<kvx::CPreviewImage *>(info.preview.picture.Get())) {
        QByteArray bytes = image->Data();
        if (image->Type() == helperBitmapKind)
            bytes.remove(0, helperBitmapHeaderSize);
        m_preview.bytes = bytes;
        m_preview.kind = image->Type();
        m_preview.width = info.preview.width;
        m_preview.height = info.preview.height;
        if (m_preview.IsEmpty())
            m_preview = CPreviewBytes();
        else
            record.flags |= CFileInformation::flagPreview;
    }
    record.fileCode = helperFamilyCodeOf(info.version, types);
    record.version = m_writer.GetVersion();
    record.authorKey1 = std::int32_t(std::uint64_t(info.savedValue) & 0xFFFFFFFF);
    record.authorKey2 = std::int32_t(std::uint64_t(info.savedValue) >> 32);
    record.count = info.count;
    record.authorHead = info.author.Head();
    record.authorName = info.author.name;
    record.authorMail = info.author.email;
    record.authorLast = info.author.last;
    for (int i = 0; i < 5; ++i)
        record.texts[i] = info.texts[i];
    record.productName = QString::fromStdWString(productName);
    record.Write(m_writer.Stream());
    return true;
}

void CWriteHelper::writeStamps()
{
    CFixedRecord format = CFixedRecord::SelfSized(0x0003, 8);
    format.Set16(2, 1001);
    format.Set8(4, 26);
    format.Set8(5, 12);
    format.Set16(6, 92);
    format.Write(m_writer.Stream());
    CFixedRecord document = CFixedRecord::SelfSized(0x0002, 10);
    document.Set16(2, 2);
    document.Set16(4, 1010);
    document.Set8(6, 26);
    document.Set8(7, 12);
    document.Set16(8, 92);
    document.Write(m_writer.Stream());
}

bool CWriteHelper::WriteBody()
{
    if (m_writer.Type() == helperDownLevelType) {
        m_writer.AppendDescription(" Version 4.1.0.");
        const DownLevelBodyWriter write = RegisteredDownLevelBody();
        return write && write(m_writer.Stream(), *m_project);
    }
    CPlaceholderBody body(m_writer.Stream());
    const bool written = body.Write(m_preview);
    if (!m_preview.IsEmpty())
        m_writer.AppendDescription(" Preview.");
    return written;
}

bool CWriteHelper::WriteCompatibleCopy()
{
    if (m_writer.Type() == helperDownLevelType)
        return true;
    std::wstring productName;
    kvx::EFileType types[4] = {};
    kvx::CProjectFileInfo::GetProdName(productName, m_writer.GetVersion(), types);
    m_writer.AppendDescription(" Compatible with ");
    m_writer.AppendDescription(zt::platform::unicodeToAnsi(QString::fromStdWString(productName)));
    return writeEmbeddedCopy(types[2]);
}

bool CWriteHelper::writeEmbeddedCopy(int viewerCode)
{
    if (!kvx::IsViewerCode(viewerCode))
        return false;
    QY5::CStreamBlocks blocks;
    std::shared_ptr<sm::CMemoryStream> stream;
    if (!helperSaveViewerCopy(m_writer.Registry(), *m_project, viewerCode, blocks, stream))
        return false;
    m_writer.AppendDescription(" Embeded qyv.");
    if (const char *phrase = helperTemplatePhraseOf(m_project->VersionInfo().TemplateType()))
        m_writer.AppendDescription(phrase);
    // A copy left as it was when compression fails is still read back (a reader takes
    // content without the compressed form's mark as it is); only the phrase is left out.
    const bool compressed = stream ? XCompressStream(stream.get(), sm::kCompress) == sm::kStreamDone
                                   : helperDeflatedCopy(blocks, stream);
    if (compressed)
        m_writer.AppendDescription(" Compressed.");

    kvx::XVariant password;
    m_project->Parameters().GetParamValue(helperPasswordParameter, 0, password);
    if (password.GetKind() == kvx::xvBytes && password.GetBytesLength() != 0) {
        if (XProtectStream(stream.get(), sm::kProtect, password.GetBytes(),
                           int(password.GetBytesLength())) != sm::kStreamDone)
            return false;
        m_writer.AppendDescription(" Protected.");
    }

    CRecordStream &records = m_writer.Stream();
    records.WriteMarker(helperCopyGroup);
    if (!records.WriteStreamChunks(helperCopyChunkTag, *stream, std::uint64_t(stream->data().size())))
        return false;
    records.WriteMarker(helperEndOf(helperCopyGroup));
    return true;
}

} // namespace ZTX
