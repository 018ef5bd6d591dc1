#include "Corvalin/Tracking/TrackDoing.h"

#include "Corvalin/Annotations/RepItemSupport.h"
#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/FieldTable.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectMode.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/UseGuard.h"
#include "Corvalin/Tracking/TrackFixer.h"
#include "Corvalin/Tracking/TrackInformation.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace kvx {

namespace track_doing_impl {

/// Keeps, in the order met, the shared format objects an object announces before its fields.
class CSharedFormatCollector final : public XAction
{
public:
    void OnReference(XObj *object) override
    {
        CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
        if (data && data->AsCached())
            found.push_back(data);
    }
    void OnField(int, const void *, int) override {}
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return nullptr; }

    std::vector<CDataUnknown *> found;
};

/// The stored form of a list of objects: a count, then (id, class id) per object.
QByteArray storedPairs(const std::vector<CDataUnknown *> &objects)
{
    QByteArray value(4 + 8 * static_cast<qsizetype>(objects.size()), '\0');
    const auto count = static_cast<std::int32_t>(objects.size());
    std::memcpy(value.data(), &count, 4);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::int32_t pair[2] = {objects[i]->GetId(), objects[i]->GetClassId()};
        std::memcpy(value.data() + 4 + 8 * i, pair, 8);
    }
    return value;
}

} // namespace track_doing_impl

namespace {
const TClassCreator<CTrackDoing> g_trackDoingCreator(ciTrackDoing, "CTrackDoing");
}

CTrackDoing::CTrackDoing(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{}

CTrackDoing::~CTrackDoing() = default;

int CTrackDoing::GetClassId()
{
    return ciTrackDoing;
}

bool CTrackDoing::isRemoval() const
{
    return track_kind::ChangeOf(m_kind) == track_kind::tkDelete;
}

void CTrackDoing::SetReferencedObjects(const std::vector<CDataUnknown *> &objects)
{
    if (!isRemoval())
        return;
    track_doing_impl::CSharedFormatCollector collector;
    for (CDataUnknown *object : objects) {
        if (object)
            object->WriteFields(collector);
    }
    const QByteArray value = track_doing_impl::storedPairs(collector.found);
    SetFieldValue(tagReferenced, value.constData(), static_cast<int>(value.size()));
}

CUndoKeeper &CTrackDoing::keeper() const
{
    CProjectServices *project = ProjectOf(this);
    m_keeper.SetProject(project ? &project->Root() : nullptr);
    return m_keeper;
}

CDoing *CTrackDoing::Step() const
{
    if (CDoing *live = m_keeper.LiveStep())
        return live;
    // Identities resolve only once the chart has been read: not while the tracking loads or
    // stored records are fed to the model.
    const CTracking *owner = GetHolder() ? GetHolder()->AsTracking() : nullptr;
    const CDataHolder *factory = GetFactory();
    if ((owner && owner->IsLoading()) || (factory && factory->IsReadingRecords()) ||
        m_keeper.StoredForm().isEmpty())
        return nullptr;
    CDoing *rebuilt = keeper().GetStep().Get();
    // A step rebuilt from its stored form is filed like one recorded in this session.
    if (rebuilt && !m_leaving)
        const_cast<CTrackDoing *>(this)->AddToIndex();
    return rebuilt;
}

bool CTrackDoing::CanReject() const
{
    return !keeper().Refused();
}

void CTrackDoing::TakeStep(const CSelfDestroyDoing &step, nmStream::IZtStream *scratch)
{
    if (keeper().TakeLive(step, scratch))
        AddToIndex();
}

CTracking *CTrackDoing::tracking() const
{
    CDataUnknown *holder = GetHolder();
    return holder ? holder->AsTracking() : nullptr;
}

bool CTrackDoing::indexable() const
{
    const CTracking *owner = tracking();
    return owner && !owner->IsLoading() && Step();
}

void CTrackDoing::AddToIndex()
{
    if (!indexable() || m_leaving)
        return;
    CTracking *owner = tracking();
    // Filed once: a doing that is filed again replaces its entries.
    owner->UnindexDoing(this);
    owner->IndexDoing(this, Step());
}

void CTrackDoing::RemoveFromIndex()
{
    if (indexable())
        tracking()->UnindexDoing(this);
}

bool CTrackDoing::replay(int mode, ITrackFixer *fixer)
{
    Step();
    CSelfDestroyDoing step = m_keeper.LiveHold();
    if (!step)
        return false;
    XPtr<CTrackDoing> kept(this);
    // The fix-ups of the replay end with it.
    std::unique_ptr<ITrackFixer> made;
    if (!fixer)
        made = track_fixer::Make(*this,
                                 mode == dmRedo ? track_fixer::fmForward : track_fixer::fmBackward);
    CProjectServices *project = ProjectOf(this);
    // Objects leave side effects to the records while tracked changes are replayed, and the
    // replay is not tracked again.
    std::optional<CProjectModeGuard> replaying;
    if (project)
        replaying.emplace(project->Steps().Mode(), EProjectMode::TrackReplay);
    CTrackSuspendGuard untracked(this);
    step.Get()->Execute(mode);
    return true;
}

bool CTrackDoing::UndoStep(ITrackFixer *fixer)
{
    return replay(dmUndo, fixer);
}

bool CTrackDoing::RedoStep(ITrackFixer *fixer)
{
    return replay(dmRedo, fixer);
}

bool CTrackDoing::RejectStep()
{
    // The step outlives the doing's deletion for as long as it plays.
    Step();
    CSelfDestroyDoing step = m_keeper.LiveHold();
    if (!step)
        return false;
    XPtr<CTrackDoing> kept(this);
    std::unique_ptr<ITrackFixer> fixer = track_fixer::Make(*this, track_fixer::fmBackward);
    CTrackSuspendGuard untracked(this);
    if (CDataFactory *factory = model_services::FactoryOf(this); factory && !IsDeleted())
        factory->DeleteObject(this);
    CProjectServices *project = ProjectOf(this);
    std::optional<CProjectModeGuard> replaying;
    if (project)
        replaying.emplace(project->Steps().Mode(), EProjectMode::TrackReplay);
    step.Get()->Execute(dmUndo);
    return true;
}

bool CTrackDoing::ApplyInformation()
{
    track_information::ApplyFn apply = track_information::Applier();
    CProjectServices *project = ProjectOf(this);
    if (m_information.isEmpty() || !apply || !project)
        return false;
    return apply(m_information, &project->Root());
}

bool CTrackDoing::ResurrectFromInformation(ITrackResurrectHandler *handler)
{
    track_information::ResurrectFn resurrect = track_information::Resurrector();
    CProjectServices *project = ProjectOf(this);
    if (!handler || m_information.isEmpty() || !resurrect || !project)
        return false;
    return resurrect(m_information, &project->Root(), *handler);
}

void CTrackDoing::setStepHead(const void *data, int count)
{
    const QByteArray value =
        data && count > 0 ? QByteArray(static_cast<const char *>(data), count) : QByteArray();
    if (value == m_keeper.Head())
        return;
    const QByteArray old = m_keeper.Head();
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordChange(this, tagStepHead, old.constData(), value.constData(),
                              static_cast<int>(old.size()), static_cast<int>(value.size()));
    m_keeper.SetHead(value);
}

void CTrackDoing::setStepBody(const void *data, int count)
{
    const QByteArray value =
        data && count > 0 ? QByteArray(static_cast<const char *>(data), count) : QByteArray();
    if (value == m_keeper.StoredForm())
        return;
    const QByteArray old = m_keeper.StoredForm();
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordChange(this, tagStepBody, old.constData(), value.constData(),
                              static_cast<int>(old.size()), static_cast<int>(value.size()));
    // The doing's records are filed anew.
    RemoveFromIndex();
    m_keeper.SetStoredForm(value);
    AddToIndex();
}

void CTrackDoing::splitBuffer(const void *data, int count)
{
    QByteArray head;
    QByteArray body;
    if (!m_keeper.Split(data, count, head, body))
        return;
    SetFieldValue(tagStepHead, head.constData(), static_cast<int>(head.size()));
    SetFieldValue(tagStepBody, body.constData(), static_cast<int>(body.size()));
}

void CTrackDoing::LinkOwner(CTrackItem *item)
{
    if (!item || item == m_owner || item->GetId() != m_ownerId)
        return;
    UnlinkOwner();
    m_owner = item;
    item->AddDoing(this);
}

void CTrackDoing::UnlinkOwner()
{
    if (m_owner)
        m_owner->RemoveDoing(this);
    m_owner = nullptr;
}

void CTrackDoing::setOwner(const void *data)
{
    std::int32_t id = -1;
    if (data)
        std::memcpy(&id, data, sizeof id);
    if (id == m_ownerId)
        return;
    // Kept by id: undo may bring the doing back before its item, which then files it.
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordChange(this, tagOwner, &m_ownerId, &id, 0, 0);
    UnlinkOwner();
    m_ownerId = id;
    if (CTracking *tracking = GetHolder() ? GetHolder()->AsTracking() : nullptr;
        tracking && id != -1)
        LinkOwner(tracking->ItemById(id));
}

void CTrackDoing::setBytes(int tag, QByteArray &field, const void *data, int count)
{
    const QByteArray value =
        data && count > 0 ? QByteArray(static_cast<const char *>(data), count) : QByteArray();
    if (value == field)
        return;
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordChange(this, tag, field.constData(), value.constData(),
                              static_cast<int>(field.size()), static_cast<int>(value.size()));
    field = value;
}

QByteArray CTrackDoing::referencedValue() const
{
    std::vector<CDataUnknown *> objects;
    for (const XPtr<CDataUnknown> &object : m_referenced)
        objects.push_back(object.Get());
    return track_doing_impl::storedPairs(objects);
}

void CTrackDoing::setReferenced(const void *data, int count)
{
    const QByteArray given =
        data && count > 0 ? QByteArray(static_cast<const char *>(data), count) : QByteArray();
    const QByteArray current = referencedValue();
    if (given == current)
        return;
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordChange(this, tagReferenced, current.constData(), given.constData(),
                              static_cast<int>(current.size()), static_cast<int>(given.size()));
    std::vector<XPtr<CDataUnknown>> found;
    std::int32_t pairs = 0;
    if (given.size() >= 4)
        std::memcpy(&pairs, given.constData(), 4);
    // The count cannot claim more pairs than the bytes hold.
    const qsizetype available = (given.size() - 4) / 8;
    const qsizetype taken = pairs < 0 ? 0 : std::min<qsizetype>(pairs, available);
    CDataHolder *factory = GetFactory();
    for (qsizetype i = 0; factory && i < taken; ++i) {
        std::int32_t pair[2] = {0, 0};
        std::memcpy(pair, given.constData() + 4 + 8 * i, 8);
        XPtr<XObj> object;
        if (factory->FindChild(pair[1], pair[0], &object) && object && object->AsDataUnknown())
            found.emplace_back(object->AsDataUnknown());
    }
    m_referenced = std::move(found);
}

// The records of a doing, in the order they are written: for files after the version that
// knows them, the objects a removal keeps (a count, then class and id of each), its kind, the
// change it belongs to by id, the stored form of its step, its information and the fixer's
// value, each number with a count of 1. The step's identity table and a whole undo buffer are
// only read (a buffer is split into the two); neither is written. The objects a removal keeps
// are named by the class before the table's rows, in the order they are kept.
struct CTrackDoingFields
{
    using Row = fieldtable::FieldRow<CTrackDoing>;
    using V = fieldtable::EFieldValue;

    static void writeReferenced(const CTrackDoing &doing, int tag, XAction &action)
    {
        const QByteArray referenced = doing.referencedValue();
        action.OnField(tag, referenced.constData(), static_cast<int>(referenced.size()));
    }
    static bool readReferenced(CTrackDoing &doing, int, const void *data, int count)
    {
        doing.setReferenced(data, count);
        return false;
    }
    template <std::int32_t CTrackDoing::*Member>
    static void writeInt(const CTrackDoing &doing, int tag, XAction &action)
    {
        action.OnField(tag, &(doing.*Member), 1);
    }
    template <std::int32_t CTrackDoing::*Member>
    static bool readInt(CTrackDoing &doing, int tag, const void *data, int)
    {
        repitem::TakeInt(&doing, tag, doing.*Member, data);
        return false;
    }
    static void writeOwner(const CTrackDoing &doing, int tag, XAction &action)
    {
        const std::int32_t owner = doing.m_owner ? doing.m_owner->GetId() : -1;
        action.OnField(tag, &owner, 1);
    }
    static bool readOwner(CTrackDoing &doing, int, const void *data, int)
    {
        doing.setOwner(data);
        return false;
    }
    static void writeStepBody(const CTrackDoing &doing, int tag, XAction &action)
    {
        const QByteArray &body = doing.m_keeper.StoredForm();
        action.OnField(tag, body.constData(), static_cast<int>(body.size()));
    }
    static bool readStepBody(CTrackDoing &doing, int, const void *data, int count)
    {
        doing.setStepBody(data, count);
        return false;
    }
    static bool readStepHead(CTrackDoing &doing, int, const void *data, int count)
    {
        doing.setStepHead(data, count);
        return false;
    }
    static bool readStepBuffer(CTrackDoing &doing, int, const void *data, int count)
    {
        doing.splitBuffer(data, count);
        return false;
    }
    static void writeInformation(const CTrackDoing &doing, int tag, XAction &action)
    {
        action.OnField(tag, doing.m_information.constData(),
                       static_cast<int>(doing.m_information.size()));
    }
    static bool readInformation(CTrackDoing &doing, int tag, const void *data, int count)
    {
        doing.setBytes(tag, doing.m_information, data, count);
        return false;
    }

    static const Row rows[];
};

const CTrackDoingFields::Row CTrackDoingFields::rows[] = {
    {CTrackDoing::tagReferenced, CTrackDoing::lastVersionWithoutReferenced, nullptr,
     &writeReferenced, &readReferenced, V::Codec, 0, "referenced"},
    {CTrackDoing::tagKind, 0, nullptr, &writeInt<&CTrackDoing::m_kind>,
     &readInt<&CTrackDoing::m_kind>, V::Scalar, 0, "kind"},
    {CTrackDoing::tagOwner, 0, nullptr, &writeOwner, &readOwner, V::ObjectId, 0, "change"},
    {CTrackDoing::tagStepBody, 0, nullptr, &writeStepBody, &readStepBody, V::Bytes, 0, "step"},
    {CTrackDoing::tagInformation, 0, nullptr, &writeInformation, &readInformation, V::Bytes, 0,
     "information"},
    {CTrackDoing::tagFixerValue, 0, nullptr, &writeInt<&CTrackDoing::m_fixerValue>,
     &readInt<&CTrackDoing::m_fixerValue>, V::Scalar, 0, "fixer-value"},
    {CTrackDoing::tagStepHead, 0, nullptr, nullptr, &readStepHead, V::Bytes, 0, nullptr},
    {CTrackDoing::tagStepBuffer, 0, nullptr, nullptr, &readStepBuffer, V::Bytes, 0, nullptr},
};

int CTrackDoing::ExchAttr(int tag, const void *data, int count)
{
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CTrackDoing>(CTrackDoingFields::rows, *this, tag, data,
                                                     count, mask))
        return 0;
    return CDataHolded::ExchAttr(tag, data, count);
}

ERecordFault CTrackDoing::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CTrackDoing>(CTrackDoingFields::rows, tag))
        return fieldtable::CheckFieldRecord<CTrackDoing>(CTrackDoingFields::rows, tag, data,
                                                         count);
    return CDataHolded::CheckField(tag, data, count);
}

bool CTrackDoing::Attach()
{
    CTrackSuspendGuard untracked(this);
    CDataUseGuard pin(this);
    const bool attached = CDataHolded::Attach();
    // A doing that comes back (undo of its removal) is followed again.
    if (attached)
        AddToIndex();
    return attached;
}

void CTrackDoing::Detach()
{
    CTrackSuspendGuard untracked(this);
    CDataUseGuard pin(this);
    RemoveFromIndex();
    if (!model_services::IsReplayingHistory(this)) {
        if (CDataFactory *factory = model_services::FactoryOf(this);
            factory && !factory->IsRecordingOff()) {
            if (CDataUnknown *holder = GetHolder()) {
                CDataUnknown *pair[2] = {this, nullptr};
                holder->SetFieldValue(CTracking::tagPlaceBefore, pair, ciTrackDoing);
            }
        }
        const std::int32_t none = -1;
        m_leaving = true;
        SetFieldValue(tagOwner, &none, 0);
        SetFieldValue(tagStepBody, nullptr, 0);
        SetFieldValue(tagStepHead, nullptr, 0);
        SetFieldValue(tagInformation, nullptr, 0);
        SetFieldValue(tagReferenced, nullptr, 0);
        m_leaving = false;
    }
    CDataHolded::Detach();
}

bool CTrackDoing::AcceptChild(CDataUnknown *)
{
    return false;
}

void CTrackDoing::RemoveChild(CDataUnknown *)
{}

bool CTrackDoing::HasName()
{
    return false;
}

void CTrackDoing::GetDisplayName(XVariant &out)
{
    out.SetText(QStringLiteral("--TrackDoing--"));
}

void CTrackDoing::Finalize()
{
    m_owner = nullptr;
    m_keeper.Clear();
    m_referenced.clear();
    CDataHolded::Finalize();
}

void CTrackDoing::WriteHeader(XAction &action)
{
    if (isRemoval()) {
        for (const XPtr<CDataUnknown> &object : m_referenced)
            action.OnReference(object.Get());
    }
    CDataHolded::WriteHeader(action);
}

void CTrackDoing::WriteOwnFields(XAction &action)
{
    // A writer that names no version writes what the current version carries.
    fieldtable::WriteFieldRecords<CTrackDoing>(CTrackDoingFields::rows, *this, action,
                                               fieldtable::WrittenVersion(action));
}

} // namespace kvx
