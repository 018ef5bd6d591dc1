#include "Corvalin/ObjectStream/SaveStorage.h"

#include "Corvalin/Copy/ChartCopySupport.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/ObjectStream/StreamEncoder.h"
#include "Smorvale/Model/XAction.h"


namespace QY5 {

namespace {

/// Whether `object` stands in for an empty field of a person: a value the person hands out for
/// the field without holding it. It is made for the walk only and is never written.
bool saveStorageIsPersonStandIn(kvx::CDataUnknown *object)
{
    // A stand-in never joins the chart: a live object (attached, not deleted) is none, and its
    // class need not be asked.
    if (!object ||
        (object->GetState() & (kvx::dsAttached | kvx::dsDeleted)) == kvx::dsAttached ||
        object->GetClassId() != kvx::ciFieldVal)
        return false;
    kvx::CDataUnknown *holder = object->GetHolder();
    if (!holder || holder->GetClassId() != kvx::ciPerson)
        return false;
    kvx::XPtr<kvx::XObj> held;
    return !holder->FindChild(kvx::ciFieldVal, object->GetId(), &held) || !held ||
           held->AsDataUnknown() != object;
}

} // namespace

CSaveStorage::CSaveStorage(IStreamSink *sink, kvx::IMarkedOverseer *overseer,
                           const CStreamTarget &target, kvx::CDataUnknown *scope)
    : m_target(target)
    , m_encoder(std::make_unique<CStreamEncoder>(sink))
{
    start(overseer, scope);
}

CSaveStorage::CSaveStorage(kvx::XStorage *forward, kvx::IMarkedOverseer *overseer,
                           const CStreamTarget &target)
    : m_target(target)
    , m_forward(forward)
{
    start(overseer, nullptr);
}

CSaveStorage::~CSaveStorage() = default;

void CSaveStorage::start(kvx::IMarkedOverseer *overseer, kvx::CDataUnknown *scope)
{
    m_overseer = overseer;
    m_scope = scope;
    m_productName = m_target.productName.toStdU16String();
    m_marker = std::make_unique<kvx::CMarker>(this, m_target.version);
    m_marker->SetHeldValuesOnly(!scope);
    // Stamped: the objects an earlier save marked need no unmarking walk first.
    m_marker->SetPassStamp(overseer ? kvx::TakePassStamp(overseer->GetMarkRoot()) : 0);
    m_markResult = kvx::RunStampedMarkPass(this, overseer);
}

int CSaveStorage::GetError() const
{
    if (m_markResult != 0)
        return m_markResult;
    return m_encoder ? m_encoder->Error() : 0;
}

void CSaveStorage::Mark(kvx::XObj *object)
{
    if (m_markResult == 0)
        m_marker->MarkUnlessMarked(object);
}

bool CSaveStorage::Save(int *error)
{
    if (GetError() == 0 && m_overseer) {
        m_written.clear();
        m_marker->WalkNested(m_overseer->GetMarkRoot());
        if (m_encoder)
            m_encoder->Flush();
    }
    const int result = GetError();
    if (error)
        *error = result;
    return result == 0;
}

bool CSaveStorage::BeginObject(int classId, int id, bool nested)
{
    kvx::CDataUnknown *object = m_marker->GetBeginning();
    if (!nested) {
        // Marking: the stand-ins of persons' empty fields and, for one object, what lies
        // outside its tree are left unmarked.
        if (saveStorageIsPersonStandIn(object))
            return false;
        return !m_scope || (object && kvx::LiesWithin(object, m_scope));
    }
    const bool written = m_marker->BeginningMarkedNow();
    m_written.push_back(!written                     ? EOpenRecord::Passed
                        : classId == kvx::ciProject ? EOpenRecord::Project
                                                    : EOpenRecord::Written);
    if (!written)
        return true;
    if (m_forward) {
        m_forward->BeginObject(classId, id, true); // the walk goes on whatever it answers
        return true;
    }
    m_encoder->BeginRecord(classId, id);
    return true;
}

void CSaveStorage::WriteField(int tag, const void *data, int count)
{
    if (m_written.empty() || m_written.back() == EOpenRecord::Passed)
        return;
    if (m_written.back() == EOpenRecord::Project) {
        if (tag == 99) {
            data = m_productName.c_str();
            count = int(m_productName.size());
        } else if (tag == 36) {
            data = &m_target.formatCode;
            count = 1;
        }
    }
    if (m_forward)
        m_forward->WriteField(tag, data, count);
    else
        m_encoder->Property(tag, data, count);
}

bool CSaveStorage::WriteTableValue(int id, int tag, const void *data, int count)
{
    // What BeginObject, WriteField and EndObject do with a table entry, which is always
    // written: the marker begins it as marked.
    const bool hasRecord = tag != kvx::endOfAttributesTag;
    if (m_forward) {
        m_forward->BeginObject(kvx::ciFieldVal, id, true);
        if (hasRecord)
            m_forward->WriteField(tag, data, count);
        m_forward->WriteField(kvx::endOfAttributesTag, nullptr, 0);
        m_forward->EndObject(kvx::ciFieldVal, id, true);
        return true;
    }
    m_encoder->BeginRecord(kvx::ciFieldVal, id);
    if (hasRecord)
        m_encoder->Property(tag, data, count);
    m_encoder->Property(kvx::endOfAttributesTag, nullptr, 0);
    m_encoder->EndRecord();
    return true;
}

bool CSaveStorage::WriteImpliedConnector(int id)
{
    if (!m_encoder || id < 0 || std::size_t(id) >= m_keptConnectors.size() ||
        m_keptConnectors[std::size_t(id)].empty())
        return false;
    m_encoder->PutKept(m_keptConnectors[std::size_t(id)]);
    return true;
}

void CSaveStorage::BeginKeptConnector(int)
{
    if (m_encoder)
        m_encoder->BeginKeeping();
}

void CSaveStorage::EndKeptConnector(int id)
{
    if (!m_encoder || id < 0)
        return;
    std::string kept;
    if (!m_encoder->EndKeeping(kept) || kept.empty())
        return; // kept the next time
    if (std::size_t(id) >= m_keptConnectors.size())
        m_keptConnectors.resize(std::size_t(id) + 1);
    m_keptConnectors[std::size_t(id)] = std::move(kept);
}

void CSaveStorage::EndObject(int classId, int id, bool nested)
{
    if (!nested || m_written.empty())
        return;
    const bool written = m_written.back() != EOpenRecord::Passed;
    m_written.pop_back();
    if (!written)
        return;
    if (m_forward) {
        m_forward->EndObject(classId, id, true);
        return;
    }
    m_encoder->EndRecord();
}

} // namespace QY5
