#include "Corvalin/ChartFile/ChartReader.h"

#include "Corvalin/Boundary/Cryptor.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Boundary/StreamReadBytes.h"
#include "Corvalin/Boundary/XReadFilter.h"
#include "Corvalin/ChartFile/GroupHandler.h"
#include "Corvalin/ChartFile/PictureRecords.h"
#include "Corvalin/ChartFile/ReadCompletion.h"
#include "Corvalin/ChartFile/RecordCheck.h"
#include "Corvalin/ChartFile/RecordWalk.h"
#include "Corvalin/Model/DataFactory.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace ZTX {

namespace {

constexpr char readerProtectedMark[10] = {'p', 'r', 'o', 't', 'e', 'c', 't', 'e', 'd', '.'};
constexpr long readerChunk = 65536;
constexpr std::uint16_t readerDocumentGroup = 0x4001;
constexpr std::uint16_t readerCopyGroup = 0x4023;
constexpr std::uint16_t readerCopyChunk = 0x00AA;
constexpr std::uint16_t readerFileInformation = 0x0004;
constexpr std::uint16_t readerPreview = 0x0085;
constexpr std::uint16_t readerDescription = 0x0D0B;
constexpr std::uint32_t readerPreviewFlag = 0x8000;
/// What a file without a file information record (or a protected one) tells of its version.
constexpr std::int32_t readerDownLevelVersion = kvx::fileVersion100;

std::uint16_t readerWord(const char *at)
{
    return std::uint16_t(std::uint8_t(at[0]) | std::uint8_t(at[1]) << 8);
}

std::uint32_t readerLong(const char *at)
{
    return std::uint32_t(readerWord(at)) | std::uint32_t(readerWord(at + 2)) << 16;
}

bool readerIsProtected(const char *bytes, long count)
{
    return count >= 10 && std::memcmp(bytes, readerProtectedMark, 10) == 0;
}

/// The project's own sub-chart, null when it has none.
kvx::CSubChart *readerOwnSubChart(kvx::CProject &project)
{
    kvx::CDataUnknown *own = project.Document().OwnSubChart();
    return own ? own->AsSubChart() : nullptr;
}

kvx::CProject *readerProjectOf(kvx::XDataFactory *target)
{
    kvx::XProject *project = target ? target->GetProject() : nullptr;
    return kvx::ProjectObject(project);
}

/// The preview record's picture (`data`: a record whose length is its count + 16) as the
/// project's file information keeps it: a device-independent bitmap becomes a bitmap file
/// (kind 1), other kind-0 bytes stay as they are (kind 4), kind 1 becomes kind 7.
void readerPreviewInto(kvx::CPreviewPicture &preview, const char *data)
{
    const int count = readerWord(data + 2);
    const int kind = readerWord(data + 6);
    const char *bytes = data + 16;
    QByteArray picture(bytes, count);
    int type = 0;
    if (kind == 0 && count >= 40 && readerLong(bytes) == 40) {
        const int bits = readerWord(bytes + 14);
        const std::uint32_t compression = readerLong(bytes + 16);
        const std::uint32_t used = readerLong(bytes + 32);
        std::uint32_t palette = 0;
        if (compression == 3 && (bits == 16 || bits == 32))
            palette = 3;
        else if ((bits == 1 || bits == 4 || bits == 8) && used == 0)
            palette = 1u << bits;
        // A palette count no bitmap of this size can hold is damage: no preview.
        if (used > std::uint32_t(count) || palette + used > std::uint32_t(count))
            return;
        QByteArray header(14, '\0');
        header[0] = 'B';
        header[1] = 'M';
        const std::uint32_t size = std::uint32_t(count) + 14;
        const std::uint32_t offset = 14 + 40 + 4 * (palette + used);
        for (int i = 0; i < 4; ++i) {
            header[2 + i] = char(size >> (8 * i));
            header[10 + i] = char(offset >> (8 * i));
        }
        picture.prepend(header);
        type = 1;
    } else if (kind == 0) {
        type = 4;
    } else if (kind == 1) {
        type = 7;
    } else {
        return;
    }
    kvx::XPtr<kvx::CPreviewImage> image;
    image.Assign(new kvx::CPreviewImage(type, picture));
    preview.picture = kvx::XPtr<kvx::XObj>(image.Get());
    preview.width = readerWord(data + 12);
    preview.height = readerWord(data + 14);
}

} // namespace

/// Hands every record of a pass to the reader's dispatch, asking the host between records
/// whether to stop (never in the last pass).
class CReaderPassVisitor final : public IRecordVisitor
{
public:
    CReaderPassVisitor(CReader &reader, kvx::XBacking *backing)
        : m_reader(reader)
        , m_backing(backing)
    {}
    void OnRecord(const CStreamRecord &record) override
    {
        if (m_reader.m_pass < 2 && m_backing && m_backing->IsReaderAborted())
            CReader::Fail(kvx::prStopped);
        m_reader.dispatch(record);
        m_reader.failOnRefusedChange();
    }

private:
    CReader &m_reader;
    kvx::XBacking *m_backing;
};

/// The reader's own groups (the top-level records, the embedded copy) as group handlers.
class CReaderOwnGroup final : public IGroupHandler
{
public:
    using Member = void (CReader::*)(std::uint16_t tag, std::uint16_t length, const char *data);
    explicit CReaderOwnGroup(Member member)
        : m_member(member)
    {}
    void OnRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                  const char *data) override
    {
        (reader.*m_member)(tag, length, data);
    }

private:
    Member m_member;
};

void CReader::makeGroupHandlers(bool olderLayouts)
{
    m_topLevel = std::make_unique<CReaderOwnGroup>(&CReader::onTopLevel);
    m_pictures = std::make_unique<CPictureRecords>();
    m_groupSlots.clear();
    int count = 0;
    const CGroupHandlerRow *rows = RegisteredGroupHandlers(count);
    m_groupSlots.reserve(std::size_t(count) + 1);
    for (int i = 0; olderLayouts && i < count; ++i) {
        if (rows[i].group != readerCopyGroup && rows[i].make)
            m_groupSlots.push_back({rows[i].group, rows[i].make()});
    }
    m_groupSlots.push_back(
        {readerCopyGroup, std::make_unique<CReaderOwnGroup>(&CReader::OnEmbeddedCopyGroup)});
}

kvx::CSubChart *CReader::SubChart()
{
    if (!m_subChartTaken && m_project) {
        m_subChartTaken = true;
        m_subChart = readerOwnSubChart(*m_project);
        if (!m_subChart && m_project->Creation().NewScenarioWithChart(nullptr) != -1)
            m_subChart = readerOwnSubChart(*m_project);
    }
    return m_subChart;
}

long CReader::RemainingBytes() const
{
    if (!m_current || m_data.isEmpty())
        return 0;
    return long(m_data.constData() + m_data.size() - m_current);
}

void CReader::SetSubChart(kvx::CSubChart *subChart)
{
    m_subChart = subChart;
    m_subChartTaken = true;
}

IGroupHandler *CReader::GroupHandler(std::uint16_t group) const
{
    for (const CGroupSlot &slot : m_groupSlots) {
        if (slot.group == group)
            return slot.handler.get();
    }
    return nullptr;
}

int CReader::ProbePrefix(const char *ahead, long count)
{
    if (!ahead)
        return -1;
    if (count >= 4 && std::memcmp(ahead, recordMagic, 4) == 0)
        return 0;
    if (readerIsProtected(ahead, count))
        return 0;
    if (count >= 8 && std::memcmp(ahead + 4, recordMagic, 4) == 0)
        return 4;
    if (readerIsProtected(ahead + 4, count - 4))
        return 4;
    return -1;
}

CReader::CReader(XReadFilter *source, int prefix, kvx::CSerializer *registry)
    : m_source(source)
    , m_prefix(prefix)
    , m_registry(registry ? registry : &kvx::CSerializer::Instance())
{}

CReader::~CReader() = default;

kvx::XIFHolder *CReader::host() const
{
    return m_project ? m_project->GetHolder() : nullptr;
}

bool CReader::loadData(bool decrypt)
{
    if (!m_loaded && m_source) {
        m_loaded = true;
        QByteArray chunk(readerChunk, Qt::Uninitialized);
        long prefix = m_prefix;
        bool tooLarge = false;
        for (;;) {
            const long got = m_source->Read(chunk.data(), readerChunk);
            if (got < 1)
                break;
            if (prefix >= got) {
                prefix -= got;
                continue;
            }
            if (qsizetype(m_data.size()) + (got - prefix) >
                qsizetype(std::numeric_limits<std::int32_t>::max())) {
                tooLarge = true;
                break;
            }
            m_data.append(chunk.constData() + prefix, got - prefix);
            prefix = 0;
        }
        if (tooLarge)
            m_data = QByteArray();
        if (decrypt && readerIsProtected(m_data.constData(), long(m_data.size()))) {
            QByteArray commandLine;
            kvx::XIFHolder *holder = host();
            if (holder)
                holder->getCmdLinePswd(commandLine);
            auto length = std::uint32_t(m_data.size());
            ztxcrypt::DecipherChartBuffer(holder, reinterpret_cast<std::uint8_t *>(m_data.data()),
                                          &length, commandLine);
            if (length < std::uint32_t(m_data.size()))
                m_data.truncate(qsizetype(length));
        }
    }
    m_loaded = true;
    return !m_data.isEmpty();
}

int CReader::checkStream()
{
    if (!loadData(true))
        return kvx::prFileUnreadable;
    const CWalkResult walk = WalkRecordStream(m_data.constData(), long(m_data.size()), nullptr);
    switch (walk.status) {
    case EWalkStatus::NotAChartStream:
        return kvx::prFileTooShort;
    case EWalkStatus::Unreadable:
        noteDamage(walk);
        return kvx::prBrokenRecords;
    case EWalkStatus::Walked:
        break;
    }
    noteDamage(walk);
    return 0;
}

void CReader::noteDamage(const CWalkResult &walk)
{
    m_damage.Clear();
    if (walk.status == EWalkStatus::Unreadable) {
        // The record the walk stopped at, its tag when the bytes before the trailer hold it.
        const long length = long(m_data.size()) - (walk.trailer ? trailerSize : 0);
        const int tag =
            walk.end + 2 <= length ? int(readerWord(m_data.constData() + walk.end)) : -1;
        m_damage.NoteBreak(tag, long(m_prefix) + walk.end);
        if (m_project)
            m_project->FileInfo().ReadDamage().Merge(m_damage);
        return;
    }
    if (!walk.trailer)
        m_damage.Note(kvx::EReadDamage::TrailerMissing);
    else if (!walk.checkAgrees)
        m_damage.Note(kvx::EReadDamage::TrailerWrong);
    if (walk.closedSilently > 0)
        m_damage.Note(kvx::EReadDamage::GroupNotClosed, walk.closedSilently);
    if (const int skipped = walk.endedAtDocument ? recordsAfterDocument(walk) : 0; skipped > 0)
        m_damage.Note(kvx::EReadDamage::RecordsSkipped, skipped);
    // The project keeps what its read passed over, for the program to ask before a save.
    if (m_project)
        m_project->FileInfo().ReadDamage().Merge(m_damage);
}

void CReader::noteBrokenRecord()
{
    const char *bytes = m_data.constData();
    if (!m_current || m_current < bytes || m_current >= bytes + m_data.size())
        return;
    const long offset = long(m_current - bytes);
    const int tag = offset + 2 <= long(m_data.size()) ? int(readerWord(m_current)) : -1;
    m_damage.NoteBreak(tag, long(m_prefix) + offset);
    if (m_project)
        m_project->FileInfo().ReadDamage().NoteBreak(tag, long(m_prefix) + offset);
}

int CReader::recordsAfterDocument(const CWalkResult &walk) const
{
    // After the document only its description (a text record) is written; any other record
    // there is content no reader looks at.
    const char *bytes = m_data.constData();
    const long end = long(m_data.size()) - (walk.trailer ? trailerSize : 0);
    int skipped = 0;
    for (long at = walk.end; at < end;) {
        if (end - at < 4 || (readerWord(bytes + at) & groupBit)) {
            ++skipped;
            at += 2;
            continue;
        }
        const long next = at + 4 + long(readerWord(bytes + at + 2));
        if (readerWord(bytes + at) != readerDescription || next > end)
            ++skipped;
        at = next;
    }
    return skipped;
}

bool CReader::carriesCopy() const
{
    // The copy's end marker: the check let it through only after the copy's start, and only a
    // copy that ends is read. A file cut inside its copy is read from its older records.
    struct Finder final : IRecordVisitor
    {
        void OnRecord(const CStreamRecord &record) override
        {
            found = found || (record.group && record.tag == (readerCopyGroup | groupEndBit));
        }
        bool found = false;
    } finder;
    WalkRecordStream(m_data.constData(), long(m_data.size()), &finder);
    return finder.found;
}

void CReader::runPass(int pass)
{
    m_pass = pass;
    m_handler = m_topLevel.get();
    m_handlers.clear();
    m_groups.clear();
    kvx::XIFHolder *holder = host();
    CReaderPassVisitor visitor(*this, holder ? holder->getBacking() : nullptr);
    // The same walk as the check: it ends where the check ended.
    WalkRecordStream(m_data.constData(), long(m_data.size()), &visitor);
}

void CReader::dispatch(const CStreamRecord &record)
{
    m_current = m_data.constData() + record.offset;
    if (record.group && !(record.tag & groupEndBit)) {
        m_groups.push_back(record.tag);
        if (IGroupHandler *handler = GroupHandler(record.tag)) {
            m_handlers.push_back(m_handler);
            m_handler = handler;
        }
        m_handler->OnRecord(*this, record.tag, 0, nullptr);
    } else if (record.group) {
        m_handler->OnRecord(*this, record.tag, 0, nullptr);
        if (GroupHandler(std::uint16_t(record.tag & ~groupEndBit)) && !m_handlers.empty()) {
            m_handler = m_handlers.back();
            m_handlers.pop_back();
        }
        // A stray end the check accepts (0x6020 directly in 0x4016) closes nothing.
        if (!m_groups.empty() && std::uint16_t(m_groups.back() | groupEndBit) == record.tag)
            m_groups.pop_back();
    } else {
        m_handler->OnRecord(*this, record.tag, record.length, record.data);
    }
}

void CReader::failOnRefusedChange() const
{
    // The read answers one of its own codes: the file could not be read into the project.
    if (m_project && kvx::IsCommandError(m_project->GetResult()))
        Fail(kvx::prReadFailed);
}

int CReader::Read(kvx::XDataFactory *target)
{
    kvx::CProject *project = readerProjectOf(target);
    if (!project)
        return kvx::prWrongArgument;
    kvx::XPtr<kvx::CProject> held(project);
    m_project = project;
    m_text = QByteArray(1024, '\0');
    m_subChart = nullptr;
    m_subChartTaken = false;
    m_projectMark = project->Document().DocumentMode();
    m_distanceScale = defaultDistanceScale;
    m_current = nullptr;
    int result = 0;
    try {
        result = checkStream();
        makeGroupHandlers(!carriesCopy());
        if (result == 0) {
            for (int pass = 0; pass < 3; ++pass)
                runPass(pass);
            // Built from the older records alone: the designs of the sub-chart they filled (a
            // file whose groups never asked for one filled none) and the down-level file type.
            kvx::CSubChart *filled = m_subChartTaken ? m_subChart : nullptr;
            if (m_legacy && CReadCompletion(*project).CompleteDownLevel(filled) ==
                                CReadCompletion::EEnd::Stopped)
                Fail(kvx::prStopped);
            failOnRefusedChange();
        }
    } catch (const CReadError &error) {
        result = error.Code();
        // A record whose content its reader cannot take: the record the passes were at.
        if (result == kvx::prBrokenRecords)
            noteBrokenRecord();
    } catch (...) {
        result = kvx::prReadFailed;
    }
    m_current = nullptr;
    // Neither the file image nor the copy outlives the passes.
    m_copy.Drop();
    m_data = QByteArray();
    m_text = QByteArray();
    m_handlers.clear();
    m_handler = nullptr;
    m_groups.clear();
    // The handlers and the keyed objects belong to this read.
    m_groupSlots.clear();
    m_topLevel.reset();
    m_pictures.reset();
    m_keyed.Clear();
    m_subChart = nullptr;
    m_subChartTaken = false;
    m_project = nullptr;
    return result;
}

const char *CReader::RecordText(const char *bytes, int length, char replacement)
{
    const qsizetype room = 2 * qsizetype(std::max(length, 0)) + 2;
    if (m_text.size() < room)
        m_text.resize(room);
    char *out = m_text.data();
    int at = 0;
    while (bytes && at < length && bytes[at] != '\0') {
        const char c = bytes[at++];
        if (replacement != 0 && (c == '\r' || c == '\n')) {
            if (c == '\r' && at < length && bytes[at] == '\n')
                ++at;
            *out++ = replacement;
        } else {
            *out++ = c;
        }
    }
    *out = '\0';
    return m_text.constData();
}

void CReader::onTopLevel(std::uint16_t tag, std::uint16_t length, const char *data)
{
    if (tag == readerDocumentGroup) {
        if (m_pass == 0) {
            m_flags = 4;
            m_keyLow = -1;
            m_keyHigh = -1;
            m_authorBlock = kvx::CAuthorBlock();
        }
        return;
    }
    if (tag == std::uint16_t(readerDocumentGroup | groupEndBit)) {
        // The document is read: the hierarchy the file names becomes the current one.
        if (m_pass == 2 && m_project)
            CReadCompletion(*m_project)
                .RestoreHierarchy(CReadCompletion::HierarchyKey(m_keyLow, m_keyHigh),
                                  m_authorBlock);
        return;
    }
    if (tag & groupBit)
        return;
    switch (tag) {
    case 1:
    case 2:
    case 3: {
        const int pass = tag == 1 ? 0 : 1;
        if (m_pass != pass)
            return;
        const int needed = tag == 3 ? 2 : 4;
        if (length < needed || readerWord(data) > length)
            Fail(kvx::prBrokenRecords);
        if (tag == 1 && readerWord(data + 2) != 0)
            Fail(kvx::prBrokenRecords);
        if (tag == 2 && readerWord(data + 2) != 2 && readerWord(data + 2) != 4)
            Fail(kvx::prBrokenRecords);
        return;
    }
    case readerFileInformation:
        if (m_pass != 1 || length < 24)
            return;
        m_flags |= readerLong(data) & (flagProtectedCopy | flagCompressedCopy);
        m_keyLow = std::int32_t(readerLong(data + 12));
        m_keyHigh = std::int32_t(readerLong(data + 16));
        if (length >= 48)
            m_authorBlock = CReadCompletion::AuthorBlockFrom(data + 24);
        return;
    default:
        return;
    }
}

void CReader::OnEmbeddedCopyGroup(std::uint16_t tag, std::uint16_t length, const char *data)
{
    if (m_pass != 2)
        return;
    if (tag == readerCopyGroup) {
        m_copy.Begin();
        return;
    }
    if (tag == readerCopyChunk) {
        m_copy.Append(data, length);
        return;
    }
    if (tag != std::uint16_t(readerCopyGroup | groupEndBit) || !m_copy.IsOpen())
        return;
    const bool isProtected = (m_flags & flagProtectedCopy) != 0;
    const bool isCompressed = (m_flags & flagCompressedCopy) != 0;
    m_flags &= ~(flagProtectedCopy | flagCompressedCopy);
    int result = m_copy.Prepare(host(), isProtected, isCompressed);
    if (result == 0) {
        result = ReadEmbeddedCopy();
        m_legacy = false;
        // The copy replaced the content: its own sub-chart is the one to fill from now on.
        m_subChart = nullptr;
        m_subChartTaken = false;
    }
    m_copy.Drop();
    if (result != 0)
        Fail(result);
}

int CReader::ReadEmbeddedCopy()
{
    std::shared_ptr<sm::CMemoryStream> stream = m_copy.Stream();
    if (!stream || !m_project)
        return kvx::prStreamBroken;
    // The copy is read inside this read (the project's access filter is busy with it), so the
    // registry only picks the reader: the copy's own content decides, as for any probe.
    CStreamReadBytes bytes(stream);
    kvx::XPtr<kvx::CReadFilter> filter;
    filter.Assign(new kvx::CReadFilter(&bytes, m_registry->MaxProbeLength()));
    int code = kvx::ftProbe;
    kvx::XPtr<kvx::XDataReader> reader;
    if (!m_registry->FindReader(code, nullptr, filter.Get(), &reader) || !reader)
        return kvx::prNoMatchingFormat;
    const std::int32_t fileType = m_project->VersionInfo().FileType();
    const std::int32_t templateType = m_project->VersionInfo().TemplateType();
    // The open emptied the project before this reader ran and the records before the copy
    // put nothing into it: the copy is read into it as it is (emptying it again would make
    // its built-in objects anew under other ids).
    const int result = reader->Read(m_project);
    // The project was read from this chart file, whatever its copy's own kind.
    XSetFileType(m_project, kvx::EFileType(fileType), kvx::ETemplateType(templateType));
    return result;
}

int CReader::GetFileInfo(kvx::CProjectFileInfo *info)
{
    if (!info)
        return kvx::prWrongArgument;
    if (!loadData(false))
        return kvx::prFileUnreadable;
    std::wstring name;
    kvx::EFileType types[4] = {};
    if (readerIsProtected(m_data.constData(), long(m_data.size()))) {
        info->flags |= flagProtectedCopy;
        info->programVersion = std::uint32_t(readerDownLevelVersion);
        kvx::CProjectFileInfo::GetProdName(name, readerDownLevelVersion, types);
        info->version = types[0];
        info->productName = QString::fromStdWString(name);
        info->savedValue = -1;
        info->count = -1;
        info->preview.Clear();
        info->author.Clear();
        return 0;
    }

    struct Finder final : IRecordVisitor
    {
        void OnRecord(const CStreamRecord &record) override
        {
            if (stopped || record.group)
                return;
            if (!information && record.tag == readerFileInformation && record.length >= 24) {
                information = &record.data[0];
                informationLength = record.length;
                stopped = !(readerLong(record.data) & readerPreviewFlag);
            } else if (information && record.tag == readerPreview && record.length >= 16 &&
                       record.length == readerWord(record.data + 2) + 16) {
                preview = record.data;
                stopped = std::int16_t(readerWord(record.data + 4)) == 1;
            }
        }
        const char *information = nullptr;
        int informationLength = 0;
        const char *preview = nullptr;
        bool stopped = false;
    } finder;
    const CWalkResult walk = WalkRecordStream(m_data.constData(), long(m_data.size()), &finder);
    if (walk.status == EWalkStatus::Unreadable && !finder.stopped)
        return kvx::prBrokenRecords;

    info->productName.clear();
    info->preview.Clear();
    if (!finder.information) {
        info->version = 1;
        info->programVersion = std::uint32_t(readerDownLevelVersion);
        info->savedValue = -1;
        info->count = -1;
        info->author.Clear();
        for (QString &text : info->texts)
            text.clear();
    } else {
        const char *data = finder.information;
        const int length = finder.informationLength;
        info->flags |= readerLong(data) & flagProtectedCopy;
        info->version = std::int32_t(readerLong(data + 4));
        info->programVersion = readerLong(data + 8);
        info->savedValue = std::int64_t(readerLong(data + 12)) |
                           std::int64_t(std::int32_t(readerLong(data + 16))) << 32;
        info->count = std::int32_t(readerLong(data + 20));
        // The tail: the author block, five summary texts, the author's name and address, a
        // value, the product name; each taken only when all its bytes remain.
        int at = 24 + 24;
        QString texts[8];
        int read = 0;
        info->author.Clear();
        if (at <= length) {
            info->author.SetHead(QByteArray(data + 24, kvx::CAuthorRecord::headSize));
            for (; read < 7; ++read) {
                if (length - at < 2)
                    break;
                const int count = readerWord(data + at);
                if (count < 1 || length - at < 2 * count)
                    break;
                texts[read] = QString::fromUtf16(reinterpret_cast<const char16_t *>(data + at + 2),
                                                 count - 1);
                at += 2 * count;
            }
        }
        for (int i = 0; i < 5; ++i)
            info->texts[i] = texts[i];
        info->author.name = texts[5];
        info->author.email = texts[6];
        if (read == 7 && length - at >= 4) {
            info->author.last = readerLong(data + at);
            at += 4;
            if (length - at >= 4) {
                const int count = readerWord(data + at);
                if (count >= 1 && length - at >= 2 * count)
                    info->productName = QString::fromUtf16(
                        reinterpret_cast<const char16_t *>(data + at + 2), count - 1);
            }
        } else if (info->programVersion >= std::uint32_t(kvx::fileVersion111)) {
            info->author.last |= 0x1 | 0x2; // a newer file without the value
        }
    }
    if (finder.information && finder.preview)
        readerPreviewInto(info->preview, finder.preview);
    if (info->productName.isEmpty()) {
        kvx::CProjectFileInfo::GetProdName(name, std::int32_t(info->programVersion), nullptr);
        info->productName = QString::fromStdWString(name);
    }
    return 0;
}

} // namespace ZTX
