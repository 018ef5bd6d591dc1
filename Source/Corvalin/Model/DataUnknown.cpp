#include "Corvalin/Model/DataUnknown.h"

#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/EngineHeap.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <iterator>
#include <typeinfo>
#include <utility>
#include <vector>

namespace kvx {

namespace {

// Serves the three-operation iterator through the write protocol.
class IteratorAction final : public XAction
{
public:
    explicit IteratorAction(XDataIterator &iterator)
        : m_iterator(iterator)
    {}
    void OnReference(XObj *object) override { m_iterator.OnReference(object); }
    void OnField(int tag, const void *data, int count) override
    {
        m_iterator.OnField(tag, data, count);
    }
    void OnLazyValue(XOnDmnd *part) override
    {
        if (part)
            part->Deliver(*this);
    }
    void OnChild(XObj *child) override { m_iterator.OnChild(child); }
    const int *GetVersion() override { return nullptr; }

private:
    XDataIterator &m_iterator;
};

// The walk of forAllData: gathers the children one object hands out, each held, in their
// order. The walk visits them from its own stack, so a branch of any depth takes no stack.
class SubtreeAction final : public XAction
{
public:
    explicit SubtreeAction(std::vector<XPtr<CDataUnknown>> &children)
        : m_children(children)
    {}
    void OnReference(XObj *) override {}
    void OnField(int, const void *, int) override {}
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *child) override
    {
        if (CDataUnknown *object = child ? child->AsDataUnknown() : nullptr)
            m_children.emplace_back(object);
    }
    const int *GetVersion() override { return nullptr; }

private:
    std::vector<XPtr<CDataUnknown>> &m_children;
};

} // namespace

void *CDataUnknown::operator new(std::size_t size) noexcept
{
    // An object's size is a multiple of its alignment: a block aligned as its size allows.
    return EngineHeapAllocateObject(size, 0);
}

void *CDataUnknown::operator new(std::size_t size, EngineHeapGroup group) noexcept
{
    return EngineHeapAllocateObject(size, group.id);
}

void CDataUnknown::operator delete(void *block) noexcept
{
    EngineHeapFree(block);
}

void CDataUnknown::operator delete(void *block, EngineHeapGroup) noexcept
{
    EngineHeapFree(block);
}

CDataUnknown::CDataUnknown(CDataUnknown *holder, int id)
    : m_id(id)
    , m_holder(holder)
    , m_factory(holder ? holder->m_factory : nullptr)
{}

CDataUnknown::~CDataUnknown()
{
    releaseHolder();
}

unsigned long CDataUnknown::AddRef()
{
    const std::int32_t count = plainCount() + 1;
    setPlainCount(count);
    return static_cast<unsigned long>(count);
}

unsigned long CDataUnknown::Release()
{
    const std::int32_t count = plainCount();
    if (count != 1) {
        setPlainCount(count - 1);
        return static_cast<unsigned long>(count - 1);
    }
    // The last reference: the count stays at 1, so references taken and dropped while the
    // object finalises or is destroyed never start a second destruction. The parts deleted
    // meanwhile see that their holder is going.
    m_state |= dsLastRelease;
    if (!(m_state & dsFinalized))
        Finalize();
    delete this;
    return 0;
}

int CDataUnknown::GetLoadState()
{
    return static_cast<int>(m_state & dsLoadStateMask);
}

void CDataUnknown::SetLoadState(int state)
{
    m_state = (m_state & ~dsLoadStateMask) | (static_cast<std::uint32_t>(state) & dsLoadStateMask);
}

int CDataUnknown::GetClassId()
{
    return -1;
}

int CDataUnknown::GetId()
{
    return m_id;
}

void CDataUnknown::DoEnum(XDataIterator &iterator)
{
    IteratorAction adapter(iterator);
    WriteFields(adapter);
}

void CDataUnknown::Finalize()
{
    m_state |= dsFinalized;
}

bool CDataUnknown::GetProp(XProperty *property, bool)
{
    if (property) {
        property->SetMembers(0);
        property->SetApplicableMembers(0);
    }
    return false;
}

void CDataUnknown::SetProp(XProperty *)
{}

bool CDataUnknown::GetValue(XVariant &out)
{
    out.Clear();
    return false;
}

void CDataUnknown::SetValue(const XVariant &)
{}

void CDataUnknown::GetChildren(int, XPtr<XIterator> *out)
{
    if (out)
        out->Assign(new CFakeIterator());
}

bool CDataUnknown::FindChild(int, int, XPtr<XObj> *out)
{
    if (out)
        out->Release();
    return false;
}

int CDataUnknown::ExchAttr(int, const void *, int)
{
    return 0;
}

ERecordFault CDataUnknown::CheckField(int, const void *, int)
{
    return ERecordFault::None;
}

ERecordFault CDataUnknown::ReadCheckedField(int tag, const void *data, int count)
{
    if (const ERecordFault fault = CheckField(tag, data, count); fault != ERecordFault::None)
        return fault;
    ExchAttr(tag, data, count);
    return ERecordFault::None;
}

void CDataUnknown::SetKeyNumber(int)
{}

std::unique_ptr<IExternAction> CDataUnknown::GetExternActionPtr(EExtAction)
{
    return {};
}

bool CDataUnknown::IsMarked()
{
    return !(m_state & dsUnmarked);
}

bool CDataUnknown::Attach()
{
    m_state &= ~dsDeleted;
    m_state |= dsAttached;
    releaseHolder();
    // An object without a holder has nobody to accept it; it stays out of the chart.
    if (!m_holder || !m_holder->AcceptChild(this)) {
        m_state |= dsDeleted;
        Delete(this);
        return false;
    }
    if (m_factory) {
        m_factory->NoteId(GetClassId(), m_id);
        if (GetKey64() != XObject::noKey)
            m_factory->RegisterKey(this);
    }
    m_state |= dsUnmarked;
    return true;
}

void CDataUnknown::Detach()
{
    if (m_factory && GetKey64() != XObject::noKey)
        m_factory->UnregisterKey(this);
}

bool CDataUnknown::AcceptChild(CDataUnknown *)
{
    return false;
}

void CDataUnknown::RemoveChild(CDataUnknown *)
{}

void CDataUnknown::RemapRefs(XRecache &)
{}
void CDataUnknown::OnObjectDeleted(XDataUnknown *)
{}
void CDataUnknown::OnObjectCreated(XDataUnknown *)
{}
void CDataUnknown::OnFieldTypeChanging(XObj *, int)
{}
void CDataUnknown::OnFieldTypeChanged(XObj *, int)
{}
void CDataUnknown::OnFieldKindChanging(XObj *, int)
{}
void CDataUnknown::OnFieldKindChanged(XObj *, int)
{}
void CDataUnknown::OnFieldFlagChanging(XObj *)
{}
void CDataUnknown::OnFieldFlagChanged(XObj *)
{}
void CDataUnknown::ApplyTypeChanges(const std::map<XObj *, const ITypeChange *> &)
{}

void CDataUnknown::ApplyValueSubstitutions(int, std::shared_ptr<nsField::Score> substitutions)
{
    substitutions.reset();
}

std::int64_t CDataUnknown::GetKey64()
{
    return XObject::noKey;
}

bool CDataUnknown::IsDeleted()
{
    return (m_state & dsDeleted) != 0;
}

XProject *CDataUnknown::GetProject()
{
    return m_factory ? m_factory->GetProject() : nullptr;
}

bool CDataUnknown::HasName()
{
    return false;
}

void CDataUnknown::GetDisplayName(XVariant &out)
{
    out.Clear();
}

bool CDataUnknown::GetValueWatched(XVariant &out)
{
    notifyAccess(dsAttributesNotLoaded);
    return GetValue(out);
}

void CDataUnknown::SetFlags(unsigned bits, bool on)
{
    const std::uint32_t flags = bits & dsFlagsMask;
    if (on)
        m_state |= flags;
    else
        m_state &= ~flags;
}

unsigned CDataUnknown::GetFlags()
{
    return m_state & dsFlagsMask;
}

void CDataUnknown::Delete(CDataUnknown *object)
{
    if (!object)
        return;
    XPtr<CDataUnknown> self(object);
    if (object->m_state & dsDeleted) {
        // The holder's RemoveChild calling back, or the end of a refused Attach.
        if (object->m_state & dsAttached) {
            object->m_state &= ~dsAttached;
            object->holdHolder();
        }
        return;
    }
    std::unique_ptr<IExternAction> guard = object->GetExternActionPtr(eaDelete);
    if (object->m_state & dsAttached)
        object->Detach();
    object->m_state |= dsDeleted;
    if (object->m_holder)
        object->m_holder->RemoveChild(object);
    guard.reset();
}

void CDataUnknown::SetMark(bool marked)
{
    if (marked)
        m_state &= ~dsUnmarked;
    else
        m_state |= dsUnmarked;
}

bool CDataUnknown::IsLiveObjectWalk(const XAction &action)
{
    // The walk's action is a type of this file alone: its one descriptor is compared by
    // address, without the comparison of names that types shared across libraries need.
    return &typeid(action) == &typeid(SubtreeAction);
}

void CDataUnknown::WriteObjectLinks(XAction &action)
{
    WriteFields(action);
}

void CDataUnknown::forAllData(XDataAction &action)
{
    forAllData(action, [](CDataUnknown *) { return true; });
}

void CDataUnknown::forAllData(XDataAction &action, bool (*enters)(CDataUnknown *object))
{
    // Depth first, each object before its children and the children in the order the object
    // hands them out: the next object to visit is at the back of `pending`. An object's
    // children are asked for after the action ran on it, as a recursive walk would.
    std::vector<XPtr<CDataUnknown>> pending;
    std::vector<XPtr<CDataUnknown>> children;
    SubtreeAction gather(children);
    action.Apply(this);
    if (enters(this))
        WriteObjectLinks(gather);
    for (;;) {
        pending.insert(pending.end(), std::make_move_iterator(children.rbegin()),
                       std::make_move_iterator(children.rend()));
        children.clear();
        if (pending.empty())
            break;
        XPtr<CDataUnknown> object = std::move(pending.back());
        pending.pop_back();
        action.Apply(object.Get());
        if (enters(object.Get()))
            object->WriteObjectLinks(gather);
    }
}

bool CDataUnknown::QueryNotified(int classId, int id, XPtr<XObj> *out)
{
    notifyAccess(dsChildrenNotLoaded);
    return FindChild(classId, id, out);
}

void CDataUnknown::GetChildrenWatched(int classId, XPtr<XIterator> *out)
{
    notifyAccess(dsChildrenNotLoaded);
    XPtr<XIterator> discarded;
    GetChildren(classId, out ? out : std::addressof(discarded));
}

void CDataUnknown::WriteNotified(const XVariant &value)
{
    notifyAccess(dsAttributesNotLoaded);
    SetValue(value);
}

void CDataUnknown::ReadNotified(XProperty *property)
{
    notifyAccess(dsAttributesNotLoaded);
    SetProp(property);
}

int CDataUnknown::SetFieldValue(int tag, const void *data, int count)
{
    return ExchAttr(tag, data, count);
}

void CDataUnknown::ReportStatus(int code)
{
    if (m_factory)
        m_factory->SetResult(code, false);
}

void CDataUnknown::StoreKeyNumber(int number, std::int32_t *where)
{
    if (!where)
        return;
    // Only a live object is in the index; filing any other one would keep it alive there and
    // let lookups find an object that is not in the chart.
    const bool live = m_factory && (m_state & (dsAttached | dsDeleted)) == dsAttached;
    if (live && GetKey64() != XObject::noKey)
        m_factory->UnregisterKey(this);
    *where = number;
    if (live && GetKey64() != XObject::noKey)
        m_factory->RegisterKey(this);
}

CDataFactory *CDataUnknown::GetDataFactory() const
{
    return m_factory ? m_factory->AsDataFactory() : nullptr;
}

int CDataUnknown::CachedIdOf(XObj *prototype, int classId, XPtr<CDataUnknown> *out)
{
    XPtr<CDataUnknown> found =
        m_factory && prototype ? m_factory->GetCached(prototype, classId) : XPtr<CDataUnknown>();
    const int id = found ? found->GetId() : -1;
    if (out)
        *out = std::move(found);
    return id;
}

void CDataUnknown::notifyAccess(std::uint32_t kind)
{
    if ((m_state & kind) && m_factory)
        m_factory->NotifyAccess(this, static_cast<int>(kind));
}

void CDataUnknown::holdHolder()
{
    if (m_holder && (m_holder->m_state & dsLastRelease)) {
        // The holder is being destroyed (nobody holds it, so neither does this object): a
        // reference to it would outlive it. The object stands detached; its factory, the
        // project's, stays.
        m_holder = nullptr;
        return;
    }
    if (m_state & (dsNew | dsHolderHeld))
        return;
    // The project is never held by what it holds.
    if (!m_holder || (m_factory && m_holder == m_factory->GetRoot()))
        return;
    m_holder->AddRef();
    m_state |= dsHolderHeld;
}

void CDataUnknown::releaseHolder()
{
    if (m_state & dsNew) {
        m_state &= ~dsNew;
        return;
    }
    if (!(m_state & dsHolderHeld))
        return;
    m_state &= ~dsHolderHeld;
    m_holder->Release(); // may destroy the holder, which lets go of its own
}

void CDataUnknown::setHolder(CDataUnknown *holder)
{
    if (!(m_state & dsHolderHeld)) {
        m_holder = holder;
        return;
    }
    // A deleted object moved keeps its new holder instead of its old one.
    CDataUnknown *former = m_holder;
    m_state &= ~dsHolderHeld;
    m_holder = holder;
    holdHolder();
    former->Release();
}

bool CDataUnknown::moveToHolder(CDataUnknown *holder, int id)
{
    XPtr<CDataUnknown> keep(this);
    clearStateBits(dsAttached);
    if (CDataUnknown *old = GetHolder())
        old->RemoveChild(this);
    setHolder(holder);
    setObjectId(id);
    clearStateBits(dsDeleted);
    setStateBits(dsAttached);
    if (holder && holder->AcceptChild(this))
        return true;
    clearStateBits(dsAttached);
    return false;
}

CDataHolded::~CDataHolded() = default;

void CDataHolded::WriteFields(XAction &action)
{
    WriteHeader(action);
    WriteOwnFields(action);
    action.OnField(endOfAttributesTag, nullptr, 0);
    WriteChildren(action);
}

void CDataHolded::WriteHeader(XAction &)
{}
void CDataHolded::WriteOwnFields(XAction &)
{}
void CDataHolded::WriteChildren(XAction &)
{}

} // namespace kvx
