#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/ChartReaderBytes_p.h"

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

using namespace chart_reader;

namespace {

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

} // namespace ZTX
