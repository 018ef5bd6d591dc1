#include "Corvalin/ObjectStream/LoadStorage.h"

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Drawings/DrawingLegendItem.h"
#include "Corvalin/Drawings/DrawingTable.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/ObjectStream/OldFileLinks.h"
#include "Corvalin/ObjectStream/RuleConversion.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionConnectors.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace QY5 {

namespace {

/// Classes filled between their factory's BeginObjectCopy and EndObjectCopy (a drawing table
/// completes its grid there, once its stored cells were read).
bool loadStorageBrackets(int classId)
{
    return classId == kvx::ciChart || classId == kvx::ciBoxLayout6 || classId == kvx::ciTracking ||
           classId == kvx::CDrawingTable::classId;
}

/// The chart-file code below which files keep their criteria inside their rules (before 7.0).
constexpr std::int32_t firstSharedCriteriaChartCode = 13;

} // namespace

CLoadStorage::CLoadStorage(kvx::CDataUnknown *project)
    : m_project(project)
    , m_oldLinks(std::make_unique<COldFileLinks>(project))
{}

CLoadStorage::~CLoadStorage()
{
    endReading(); // a read that stopped inside an object's records
    removePerBoxMemo();
    // A read that stopped early still closes what it opened.
    while (!m_open.empty()) {
        Open open = std::move(m_open.back());
        m_open.pop_back();
        if (open.bracketed && open.object && open.object->GetFactory())
            open.object->GetFactory()->EndObjectCopy(open.object.Get());
    }
}

void CLoadStorage::SetProject(kvx::CDataUnknown *project)
{
    m_project = kvx::XPtr<kvx::CDataUnknown>(project);
    m_oldLinks = std::make_unique<COldFileLinks>(project);
}

kvx::CDataUnknown *CLoadStorage::Current() const
{
    return m_open.empty() ? nullptr : m_open.back().object.Get();
}

bool CLoadStorage::ConversionOn() const
{
    return m_conversionOn;
}

void CLoadStorage::turnConversionOn()
{
    if (m_conversionOn)
        return;
    m_conversionOn = true;
    m_conversion = std::make_unique<CRuleConversion>(m_project.Get());
}

kvx::XPtr<kvx::CDataUnknown> CLoadStorage::find(int classId, int id)
{
    kvx::XPtr<kvx::CDataUnknown> found;
    if (m_open.empty()) {
        if (m_rootSeen)
            return found; // a second root: nothing to read it into
        m_rootSeen = true;
        if (m_rootTarget) {
            if (m_rootTarget->GetClassId() == classId && m_rootTarget->GetId() == id)
                return m_rootTarget;
            return findUnder(m_rootTarget.Get(), classId, id);
        }
        if (classId == kvx::ciProject)
            found = m_project;
        return found;
    }
    kvx::CDataUnknown *holder = m_open.back().object.Get();
    if (!holder || classId == kvx::ciProject)
        return found;
    return findUnder(holder, classId, id);
}

kvx::XPtr<kvx::CDataUnknown> CLoadStorage::findUnder(kvx::CDataUnknown *holder, int classId, int id)
{
    // A chart makes the box design of a level itself, a report its items of negative ids.
    kvx::XPtr<kvx::CDataUnknown> found;
    kvx::PrepareOwnChild(holder, classId, id);
    if (kvx::FindChildObject(holder, classId, id, &found))
        return found;
    kvx::CreateChildObject(holder, classId, &found, id);
    return found;
}

kvx::XPtr<kvx::CDataUnknown> CLoadStorage::findPersonValue(kvx::CDataUnknown *person, int classId,
                                                           int id, bool ownObject, bool &passing)
{
    passing = false;
    // The person's later values in a row ask the design nothing: no memo to install.
    if (!ownObject && m_personValues.Knows(person)) {
        if (kvx::CDataUnknown *value = m_personValues.Begin(person, id)) {
            passing = true;
            return kvx::XPtr<kvx::CDataUnknown>(value);
        }
        ownObject = true;
    }
    kvx::CProjectServices *services = kvx::ProjectOf(person);
    if (!services)
        return findUnder(person, classId, id);
    // Installed for this one value only: nothing outside the read ever sees the memo.
    kvx::CDesignLinkMemo *before = services->ExchangeDesignLinkMemo(&m_linkMemo);
    struct Restore
    {
        kvx::CProjectServices *services;
        kvx::CDesignLinkMemo *before;
        ~Restore() { services->ExchangeDesignLinkMemo(before); }
    } restore{services, before};
    if (!ownObject) {
        if (kvx::CDataUnknown *value = m_personValues.Begin(person, id)) {
            passing = true;
            return kvx::XPtr<kvx::CDataUnknown>(value);
        }
    }
    return findUnder(person, classId, id);
}

bool CLoadStorage::handOverPassing()
{
    Open &open = m_open.back();
    kvx::CDataUnknown *person =
        m_open.size() > 1 ? m_open[m_open.size() - 2].object.Get() : nullptr;
    bool passing = false;
    kvx::XPtr<kvx::CDataUnknown> own =
        person ? findPersonValue(person, open.classId, open.object->GetId(), true, passing)
               : kvx::XPtr<kvx::CDataUnknown>();
    if (!own)
        return false;
    m_personValues.HandOver(*open.object, *own);
    CLoadedPersonValues::Release(*open.object);
    open.object = own;
    open.passing = false;
    open.ownRecords = takesOwnRecords(open.object.Get(), open.classId);
    return true;
}

bool CLoadStorage::takesOwnRecords(const kvx::CDataUnknown *object, int classId) const
{
    return classId != kvx::ciFieldDef && classId != kvx::ciProject &&
           classId != kvx::CDrawingLegendItem::classId && object != m_project.Get();
}

void CLoadStorage::forgetPersonRun()
{
    if (m_linkMemo.Known())
        m_linkMemo.Forget();
    m_personValues.Forget();
}

bool CLoadStorage::beginPassingValue(int classId, int id, bool &ownValue)
{
    // The person's later values in a run (most records of a file): what BeginObject does for
    // them, with no question of the criteria, the conversion or the design's link.
    if (classId != kvx::ciFieldVal || m_conversion || m_open.empty())
        return false;
    const Open &person = m_open.back();
    if (person.classId != kvx::ciPerson || person.passing ||
        !m_personValues.Knows(person.object.Get()))
        return false;
    kvx::CDataUnknown *value = m_personValues.Begin(person.object.Get(), id);
    if (!value) {
        ownValue = true; // asked once: BeginObject goes on to the person's own object
        return false;
    }
    Open open{kvx::XPtr<kvx::CDataUnknown>(value), classId, false, true, true};
    open.inFieldDef = person.inFieldDef;
    // A passing value's records go through the checked path (Open::ownRecords stays false).
    if (open.inFieldDef)
        m_perBoxMemo.Forget();
    m_open.push_back(std::move(open));
    readIn(value->GetFactory()); // the value's records follow
    return true;
}

bool CLoadStorage::beginImpliedConnector(int classId, int id)
{
    // Most connectors of a file are stored as a new one writes them: the box keeps implying
    // them, as a box that joined its chart in an ordinary step does.
    if (classId != kvx::ciConnector || m_open.empty() || m_conversion ||
        COldFileLinks::TakesPropertiesOf(m_fileVersion))
        return false;
    const Open &holder = m_open.back();
    if (holder.passing || holder.impliedConnector || !holder.object)
        return false;
    kvx::CPosition *box = holder.object->AsBox();
    if (!box || !kvx::CPositionConnectors::Implies(*box, id))
        return false;
    endPersonRun();
    Open open;
    open.classId = kvx::ciConnector;
    open.impliedConnector = true;
    open.id = id;
    open.holder = holder.object.Get();
    open.inFieldDef = holder.inFieldDef;
    if (open.inFieldDef)
        m_perBoxMemo.Forget();
    m_open.push_back(std::move(open));
    return true;
}

bool CLoadStorage::keepsHidden(const Open &implied, int tag, bool hidden)
{
    if (tag != kvx::COnnector::tagFlags)
        return true;
    kvx::CPosition *box = implied.holder ? implied.holder->AsBox() : nullptr;
    if (!box)
        return false;
    // Where the connector would keep its flags as they are, the box keeps what it holds.
    return !kvx::COnnector::TakesLineKind(box) ||
           kvx::CPositionConnectors::KeepImpliedHidden(*box, implied.id, hidden);
}

void CLoadStorage::makeImpliedConnector()
{
    const Open implied = std::move(m_open.back());
    m_open.pop_back();
    endReading(); // objects are made outside the reading scope
    kvx::XPtr<kvx::CDataUnknown> object = findUnder(implied.holder, kvx::ciConnector, implied.id);
    if (!object) {
        endPersonRun();
        object = kvx::XPtr<kvx::CDataUnknown>(
            m_oldLinks->Substitute(kvx::ciConnector, implied.holder, implied.id));
    }
    if (!object) {
        ++m_skipDepth; // the rest of the record and its subtree
        ++m_skipped;
        return;
    }
    kvx::CDataUnknown *const made = object.Get();
    Open open{std::move(object), made->GetClassId(), false, false, false};
    open.records = implied.records;
    open.inFieldDef = implied.inFieldDef;
    open.ownRecords = takesOwnRecords(made, open.classId);
    if (open.inFieldDef)
        m_perBoxMemo.Forget();
    m_open.push_back(std::move(open));
    readIn(made->GetFactory());
}

bool CLoadStorage::BeginObject(int classId, int id, bool nested)
{
    endReading();
    if (!nested) {
        endPersonRun(); // the storage may read again after the design changed
        return true;
    }
    // A record inside a connector goes to the connector's own object.
    if (m_skipDepth == 0 && !m_open.empty() && m_open.back().impliedConnector)
        makeImpliedConnector();
    if (m_skipDepth != 0) {
        ++m_skipDepth;
        return true;
    }
    bool ownValue = false; // a value of the run's person that its own object must take
    if (beginPassingValue(classId, id, ownValue))
        return true;
    if (beginImpliedConnector(classId, id))
        return true;
    // A record inside a person's value goes to the value's own object, as it always did.
    if (!m_open.empty() && m_open.back().passing && !handOverPassing()) {
        ++m_skipDepth;
        ++m_skipped;
        return true;
    }
    if (!m_conversionOn) {
        // Criteria stored before a group directly under the project: a file whose rules
        // still name their criteria the old way. A group with the id of a criteria before it
        // is that criteria's own group, which current files store after their criteria.
        if (classId == kvx::ciCriteria)
            m_criteriaIds.push_back(id);
        else if (classId == kvx::ciRefGroup && Current() &&
                 Current()->GetClassId() == kvx::ciProject && !m_criteriaIds.empty() &&
                 std::find(m_criteriaIds.begin(), m_criteriaIds.end(), id) == m_criteriaIds.end())
            turnConversionOn();
    }
    if (m_conversion && Current())
        id = m_conversion->Begin(Current(), classId, id);
    const bool valueOfPerson =
        classId == kvx::ciFieldVal && !m_open.empty() && m_open.back().classId == kvx::ciPerson;
    // The rule conversion of older files works on rules, their groups and designs alone.
    const bool keepsLinkMemo = classId == kvx::ciPerson || valueOfPerson;
    if (!keepsLinkMemo)
        endPersonRun();
    bool passing = false;
    kvx::XPtr<kvx::CDataUnknown> object =
        valueOfPerson ? findPersonValue(Current(), classId, id, ownValue, passing)
                      : find(classId, id);
    if (!object && Current()) {
        endPersonRun();
        object = kvx::XPtr<kvx::CDataUnknown>(m_oldLinks->Substitute(classId, Current(), id));
    }
    if (!object) {
        ++m_skipDepth;
        ++m_skipped;
        return true;
    }
    kvx::CDataUnknown *const made = object.Get();
    // The reference found is the record's own from here on (no count taken for it again).
    Open open{std::move(object), passing ? classId : made->GetClassId(), false, keepsLinkMemo,
              passing};
    open.inFieldDef = classId == kvx::ciFieldDef || (!m_open.empty() && m_open.back().inFieldDef);
    open.ownRecords = !passing && takesOwnRecords(made, open.classId);
    if (open.inFieldDef)
        m_perBoxMemo.Forget();
    if (m_open.empty())
        installPerBoxMemo(made);
    if (loadStorageBrackets(classId) && made->GetFactory()) {
        made->GetFactory()->BeginObjectCopy(made);
        open.bracketed = true;
    }
    m_open.push_back(std::move(open));
    readIn(made->GetFactory()); // the object's records follow
    return true;
}

void CLoadStorage::WriteField(int tag, const void *data, int count)
{
    if (tag == kvx::endOfAttributesTag) {
        endReading();
        return;
    }
    if (m_skipDepth == 0 && !m_open.empty())
        feedField(tag, data, count);
}

void CLoadStorage::feedField(int tag, const void *data, int count)
{
    if (m_open.back().impliedConnector) {
        Open &implied = m_open.back();
        bool hidden = false;
        if (kvx::COnnector::IsNewRecord(implied.id, tag, data, count, hidden) &&
            keepsHidden(implied, tag, hidden)) {
            // It changes nothing on the connector the box implies but its hidden flag, which
            // the box keeps (the arrow ends of a flag word are not read back).
            ++implied.records;
            endPersonRun();
            if (implied.inFieldDef)
                m_perBoxMemo.Forget();
            return;
        }
        makeImpliedConnector();
        if (m_skipDepth != 0)
            return;
    }
    Open &open = m_open.back();
    // The record is a stored one: its object's setters take it as read, not as a user's edit.
    // The scope taken when the object opened serves its records (unless another object took
    // its place).
    if (open.object->GetFactory() != m_readingIn) [[unlikely]]
        readIn(open.object->GetFactory());
    ++open.records;
    if (open.ownRecords && !COldFileLinks::TakesPropertiesOf(m_fileVersion)) {
        // Nothing to do between the check and the write (most records): one call does both.
        if (!open.keepsLinkMemo)
            endPersonRun();
        if (open.inFieldDef)
            m_perBoxMemo.Forget();
        if (const kvx::ERecordFault fault = open.object->ReadCheckedField(tag, data, count);
            fault != kvx::ERecordFault::None)
            noteFault(tag, fault);
        return;
    }
    writeCheckedField(tag, data, count);
}

void CLoadStorage::noteFault(int tag, kvx::ERecordFault fault)
{
    // The record was dropped (the object keeps what it has); the first one is kept.
    if (!m_recordError)
        m_recordError =
            kvx::CRecordError{m_open.back().classId, tag, m_open.back().records - 1, fault};
}

void CLoadStorage::writeCheckedField(int tag, const void *data, int count)
{
    kvx::CDataUnknown *object = m_open.back().object.Get();
    const int classId = m_open.back().classId;
    if (!m_open.back().keepsLinkMemo)
        endPersonRun();
    if (m_open.back().inFieldDef)
        m_perBoxMemo.Forget();
    if (const kvx::ERecordFault fault = object->CheckField(tag, data, count);
        fault != kvx::ERecordFault::None) {
        noteFault(tag, fault);
        return;
    }
    if (m_open.back().passing) {
        if (!CLoadedPersonValues::Takes(tag)) {
            if (!handOverPassing())
                return; // no object to take the record: the value keeps what it has
            object = m_open.back().object.Get();
        } else if (m_personValues.TakeRecord(*object, tag, data, count)) {
            return; // filed into the person's table at the value's end
        }
    }
    if (classId == kvx::ciFieldDef && tag == fieldDefBytesTag) {
        QByteArray bytes(static_cast<const char *>(data), count);
        auto entry = std::find_if(m_deferred.begin(), m_deferred.end(), [object](const auto &held) {
            return held.first.Get() == object;
        });
        if (entry != m_deferred.end())
            entry->second = std::move(bytes);
        else
            m_deferred.emplace_back(kvx::XPtr<kvx::CDataUnknown>(object), std::move(bytes));
        return;
    }
    if (m_conversion && classId == kvx::CDrawingLegendItem::classId && tag == legendCriteriaTag &&
        data) {
        std::int32_t value = 0;
        std::memcpy(&value, data, sizeof value);
        value = m_conversion->LegendCriteria(value);
        object->ExchAttr(tag, &value, 1);
        return;
    }
    if (COldFileLinks::TakesPropertiesOf(m_fileVersion))
        m_oldLinks->Property(object, tag, data, count, m_fileVersion);
    object->ExchAttr(tag, data, count);
    if (object == m_project.Get() && tag == uniqueNumberTag && data) {
        std::int32_t number = 0;
        std::memcpy(&number, data, sizeof number);
        m_uniqueNumber = number;
    }
    if (classId == kvx::ciProject && tag == formatCodeTag && data) {
        std::int32_t code = 0;
        std::memcpy(&code, data, sizeof code);
        const std::int32_t chartCode = kvx::ChartCodeOf(std::int32_t(code & 0xFFFF));
        if (chartCode > 0 && chartCode < firstSharedCriteriaChartCode)
            turnConversionOn();
    }
}

void CLoadStorage::EndObject(int, int, bool nested)
{
    endReading();
    if (!nested) {
        endPersonRun();
        return;
    }
    if (m_skipDepth != 0) {
        --m_skipDepth;
        return;
    }
    if (m_open.empty())
        throw int(errorUnbalanced);
    if (m_open.back().impliedConnector) {
        // Its records changed nothing: the box goes on implying it.
        m_open.pop_back();
        endPersonRun();
        return;
    }
    if (m_open.back().passing) {
        const bool filed = m_personValues.End(*m_open.back().object);
        // Filed into its person's table (most values): no conversion, bracket or old-file link
        // has a part in the end of a value under its person.
        if (filed && !m_conversion && m_open.size() > 1) {
            m_open.pop_back();
            return;
        }
        // Kept by nothing but an object: the person's own value takes what was read.
        if (!filed && !handOverPassing())
            CLoadedPersonValues::Release(*m_open.back().object);
    }
    Open open = std::move(m_open.back());
    m_open.pop_back();
    if (!open.keepsLinkMemo)
        endPersonRun();
    if (m_conversion && !m_open.empty()) {
        // The rest of the holder's record may go to the object that took its place.
        if (kvx::XPtr<kvx::CDataUnknown> instead =
                m_conversion->End(open.object.Get(), m_open.back().object.Get())) {
            m_open.back().object = instead;
            m_open.back().classId = instead->GetClassId();
            m_open.back().ownRecords =
                !m_open.back().passing && takesOwnRecords(instead.Get(), m_open.back().classId);
        }
    }
    if (open.bracketed && open.object->GetFactory())
        open.object->GetFactory()->EndObjectCopy(open.object.Get());
    if (COldFileLinks::ClosesClass(open.classId))
        m_oldLinks->Closed(open.object.Get(), open.classId, m_fileVersion);
    // A passing value that filed its value stays with its person until the run passes it on
    // to the next (or lets it go): no release and fresh start between a person's values.
    if (m_open.empty()) {
        removePerBoxMemo();
        applyDeferred();
        if (open.object.Get() == m_project.Get())
            restoreUniqueNumber();
    }
}

void CLoadStorage::installPerBoxMemo(kvx::CDataUnknown *root)
{
    removePerBoxMemo();
    m_perBoxMemo.Forget();
    if (kvx::CProjectServices *services = kvx::ProjectOf(root)) {
        m_perBoxMemoServices = services;
        m_perBoxMemoBefore = services->ExchangePerBoxFieldsMemo(&m_perBoxMemo);
    }
}

void CLoadStorage::removePerBoxMemo()
{
    if (!m_perBoxMemoServices)
        return;
    m_perBoxMemoServices->ExchangePerBoxFieldsMemo(m_perBoxMemoBefore);
    m_perBoxMemoServices = nullptr;
    m_perBoxMemoBefore = nullptr;
}

void CLoadStorage::restoreUniqueNumber()
{
    // Objects made while reading drew fresh key numbers before their own arrived: the counter
    // goes back to the file's, unless an object of the project holds a higher number.
    if (!m_uniqueNumber)
        return;
    const kvx::CProjectServices *services = kvx::ProjectOf(m_project.Get());
    const std::int32_t highest = services ? services->Notices().HighestKeyNumber() : 0;
    const std::int32_t number = std::max(*m_uniqueNumber, highest);
    m_project->ExchAttr(uniqueNumberTag, &number, 1);
}

void CLoadStorage::readIn(kvx::CDataHolder *holder)
{
    m_reading.reset();
    m_readingIn = holder;
    if (holder)
        m_reading.emplace(*holder);
}

void CLoadStorage::applyDeferred()
{
    std::vector<std::pair<kvx::XPtr<kvx::CDataUnknown>, QByteArray>> deferred;
    deferred.swap(m_deferred);
    for (auto &[object, bytes] : deferred) {
        readIn(object->GetFactory());
        object->ExchAttr(fieldDefBytesTag, bytes.constData(), int(bytes.size()));
    }
    endReading();
}

} // namespace QY5
