#include "Corvalin/Annotations/Report.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Annotations/ProjectFieldDefHolder.h"
#include "Corvalin/Annotations/RepItemSupport.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/TypeChange.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/ListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XRecache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvx {

namespace report_impl {

constexpr int reportPropIds[] = {39, 35, 36, 37, 38, 28, 4};
constexpr std::uint8_t newReportFlags = 0x45;
using ItemList = std::vector<XPtr<CDataUnknown>>;
using ItemIterator = CListIterator<XPtr<CDataUnknown>, ItemList>;

std::ptrdiff_t indexIn(const ItemList &list, const CDataUnknown *item)
{
    auto it = std::find_if(list.begin(), list.end(),
                           [item](const auto &entry) { return entry.Get() == item; });
    return it == list.end() ? -1 : it - list.begin();
}

/// The stored form of a filter; empty for none or an empty formula.
QByteArray filterBytes(const CExpression *filter)
{
    return filter && !filter->IsEmpty() ? filter->ToBytes(CExpression::format600) : QByteArray();
}

/// Whether an iterator of the filter's objects yields `object`.
bool yields(XIterator *objects, XObj *object)
{
    XPtr<XIterator> held;
    held.Attach(objects);
    if (!objects)
        return false;
    objects->Reset();
    XPtr<XObj> next;
    while (objects->Next(next)) {
        if (next.Get() == object)
            return true;
    }
    return false;
}

} // namespace report_impl

namespace {
const TClassCreator<CReport> g_reportCreator(ciReport, "CReport");
}

CReport::CReport(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
{}

CReport::~CReport() = default;

int CReport::GetId()
{
    return CDataTNamed::GetId();
}

int CReport::GetClassId()
{
    return ciReport;
}

std::int64_t CReport::GetKey64()
{
    return annot::KeyOf(ciReport, GetId());
}

int CReport::GetPropIds(const int **ids)
{
    *ids = report_impl::reportPropIds;
    return 7;
}

void CReport::MakeGroupItem(int id)
{
    AddItem(ciRepGroupItem, id, nullptr);
}

void CReport::MakeSortItem(int id)
{
    AddItem(ciRepSortItem, id, nullptr);
}

void CReport::MakeSelectionItem(int id)
{
    AddItem(ciRepSelItem, id, nullptr);
}

std::vector<XPtr<CDataUnknown>> *CReport::listOf(int classId)
{
    switch (classId) {
    case ciRepGroupItem:
        return &m_groupItems;
    case ciRepSortItem:
        return &m_sortItems;
    case ciRepSelItem:
        return &m_selItems;
    default:
        return nullptr;
    }
}

const std::vector<XPtr<CDataUnknown>> &CReport::Items(int classId) const
{
    static const report_impl::ItemList none;
    const auto *list = const_cast<CReport *>(this)->listOf(classId);
    return list ? *list : none;
}

CDataUnknown *CReport::findItem(int classId, int id) const
{
    for (const auto &item : Items(classId)) {
        if (item->GetId() == id)
            return item.Get();
    }
    return nullptr;
}

void CReport::changed()
{
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordObjectChange(this, 4);
}

CDataUnknown *CReport::AddItem(int classId, int id, CDataUnknown *before)
{
    if (!listOf(classId))
        return nullptr;
    CDoingScope step(ProjectOf(this));
    XPtr<CDataUnknown> item(findItem(classId, id));
    if (!item) {
        auto *factory = GetDataFactory();
        if (!factory)
            return nullptr;
        item = factory->CreateObject(this, classId, id, nullptr);
        if (!item || item->IsDeleted())
            return nullptr;
    }
    CDataUnknown *pair[2] = {item.Get(), before};
    SetFieldValue(tagMoveBefore, pair, classId);
    return item.Get();
}

void CReport::moveItem(int tag, CDataUnknown *item, CDataUnknown *neighbour, int classId)
{
    // Pending moves belong to the replay that left them; outside a replay they are stale.
    if (!model_services::IsReplayingHistory(this))
        m_pendingMoves.clear();
    report_impl::ItemList *list = listOf(classId);
    if (!list || !item || item == neighbour)
        return;
    if (report_impl::indexIn(*list, item) < 0) {
        if (model_services::IsReplayingHistory(this))
            m_pendingMoves.push_back({item, tag, XPtr<CDataUnknown>(neighbour)});
        return;
    }
    CDataUnknown *predecessor = nullptr;
    if (!repitem::MoveInList(*list, tag, item, neighbour, &predecessor))
        return;
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordRefSwapped(item, tag, neighbour, predecessor);
    changed();
}

void CReport::GetChildren(int classId, XPtr<XIterator> *out)
{
    report_impl::ItemList *list = listOf(classId);
    if (!list) {
        out->Release();
        return;
    }
    out->Assign(new report_impl::ItemIterator(static_cast<XObject *>(this), *list));
}

bool CReport::FindChild(int classId, int id, XPtr<XObj> *out)
{
    CDataUnknown *item = findItem(classId, id);
    if (out)
        out->Assign(item ? static_cast<XObject *>(item) : nullptr);
    return item != nullptr;
}

bool CReport::AcceptChild(CDataUnknown *child)
{
    changed();
    report_impl::ItemList *list = listOf(child->GetClassId());
    if (!list || findItem(child->GetClassId(), child->GetId()))
        return false;
    list->push_back(XPtr<CDataUnknown>(child));
    auto pending = std::find_if(m_pendingMoves.begin(), m_pendingMoves.end(),
                                [child](const PendingMove &move) { return move.item == child; });
    if (pending != m_pendingMoves.end()) {
        const PendingMove move = *pending;
        m_pendingMoves.erase(pending);
        moveItem(move.tag, child, move.neighbour.Get(), child->GetClassId());
    }
    return true;
}

void CReport::RemoveChild(CDataUnknown *child)
{
    changed();
    report_impl::ItemList *list = listOf(child->GetClassId());
    if (!list)
        return;
    const std::ptrdiff_t at = report_impl::indexIn(*list, child);
    if (at < 0)
        return;
    XPtr<CDataUnknown> kept = (*list)[at];
    list->erase(list->begin() + at);
    CDataUnknown::Delete(child);
}

void CReport::takeValuePair(const void *data)
{
    double value[2] = {0.0, 0.0};
    if (data)
        std::memcpy(value, data, sizeof value);
    const auto near = [](double a, double b) { return std::fabs(a - b) * 144.0 <= 0x1p-23; };
    if (near(value[0], m_valuePair[0]) && near(value[1], m_valuePair[1]))
        return;
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordChange(this, tagValuePair, m_valuePair, value, 2, 2);
    std::memcpy(m_valuePair, value, sizeof value);
    changed();
}

void CReport::takeKey(const void *data, int count)
{
    // Unit for unit as stored: a leading U+FFFE or U+FEFF is text, no byte-order mark.
    const QString key = annot::RecordText(static_cast<const char16_t *>(data), count);
    if (key == m_predefinedKey)
        return;
    if (CDataFactory *factory = model_services::FactoryOf(this)) {
        factory->RecordChange(this, tagPredefinedKey, m_predefinedKey.utf16(), key.utf16(),
                              static_cast<int>(m_predefinedKey.size()),
                              static_cast<int>(key.size()));
    }
    m_predefinedKey = key;
    changed();
}

void CReport::takeFilter(const void *data, int count)
{
    XPtr<CExpression> loaded;
    if (data && count > 0) {
        CProjectFieldDefHolder holder(this);
        const char *begin = static_cast<const char *>(data);
        const char *cursor = begin;
        bool ok = false;
        loaded = CExpression::Load(cursor, begin + count, &holder, &ok);
        // A filter that cannot be read whole is not kept half-read.
        if (!ok)
            loaded.Release();
        if (loaded && !model_services::IsReplayingHistory(this))
            loaded->FixExpression(&holder);
    }
    const QByteArray before = report_impl::filterBytes(m_filter.Get());
    const QByteArray after = report_impl::filterBytes(loaded.Get());
    if (before == after)
        return;
    if (CDataFactory *factory = model_services::FactoryOf(this)) {
        factory->RecordChange(this, tagFilter, before.constData(), after.constData(),
                              static_cast<int>(before.size()), static_cast<int>(after.size()));
    }
    m_filter = after.isEmpty() ? XPtr<CExpression>() : std::move(loaded);
    changed();
}

bool CReport::Attach()
{
    if (!model_services::IsReplayingHistory(this)) {
        CDataFactory *factory = model_services::FactoryOf(this);
        if (factory && factory->IsRecordingOff()) {
            const QString name = QStringLiteral("Report1");
            CDataTNamed::ExchAttr(nameTag, name.utf16(), static_cast<int>(name.size()));
        }
        m_flags = report_impl::newReportFlags;
        XPtr<CReportStyleProp> defaults;
        defaults.Assign(new (std::nothrow) CReportStyleProp());
        CDataHolder *holder = GetFactory();
        CDataUnknown *project = holder ? holder->GetRoot() : nullptr;
        if (defaults && project) {
            defaults->m_members = CReportStyle::AllMembers;
            if (project->GetProp(defaults.Get(), false)) {
                m_pairMode = defaults->m_paperSize;
                m_valuePair[0] = defaults->m_customPaperWidth;
                m_valuePair[1] = defaults->m_customPaperHeight;
                m_totalWidth = defaults->m_totalWidth;
                m_countWidth = defaults->m_countWidth;
                m_fieldWidth = defaults->m_fieldWidth;
                m_loRange = defaults->m_lowRange;
                m_loLevel = defaults->m_lowLevel;
                m_hiRange = defaults->m_highRange;
                m_hiLevel = defaults->m_highLevel;
            }
        }
        SetFieldValue(tagPredefinedKey, u"", 0);
        m_hidden = 0;
        for (int part = 0; part < textPartCount; ++part) {
            const bool total = textPartKinds[part] == 28;
            m_text[part].SetDefault(*this, total ? -10 : -8, total ? 700 : 400);
        }
    }
    return CDataTNamed::Attach();
}

void CReport::deleteItems(std::vector<XPtr<CDataUnknown>> &list)
{
    auto *factory = GetDataFactory();
    while (factory && !list.empty()) {
        XPtr<CDataUnknown> first = list.front();
        factory->DeleteObject(first.Get());
        // An item its deletion did not take out must not stop the loop.
        if (!list.empty() && list.front().Get() == first.Get())
            list.erase(list.begin());
    }
}

void CReport::Detach()
{
    if (!model_services::IsReplayingHistory(this)) {
        if (CDataUnknown *holder = GetHolder()) {
            CDataUnknown *pair[2] = {this, nullptr};
            holder->SetFieldValue(tagMoveBefore, pair, ciReport);
        }
        deleteItems(m_groupItems);
        deleteItems(m_sortItems);
        deleteItems(m_selItems);
    }
    m_pendingMoves.clear();
    CDataTNamed::Detach();
}

void CReport::OnObjectDeleted(XDataUnknown *subject)
{
    auto *object = subject ? static_cast<XObj *>(subject)->AsDataUnknown() : nullptr;
    if (!object || object->GetClassId() != ciFieldDef)
        return;
    const int id = object->GetId();
    const report_impl::ItemList groups = m_groupItems;
    for (const auto &group : groups) {
        if (group->GetId() != id)
            group->OnObjectDeleted(subject);
    }
    auto *factory = GetDataFactory();
    for (int classId : {int(ciRepGroupItem), int(ciRepSortItem), int(ciRepSelItem)}) {
        XPtr<CDataUnknown> item(findItem(classId, id));
        if (item && factory)
            factory->DeleteObject(item.Get());
    }
}

void CReport::ApplyTypeChanges(const std::map<XObj *, const ITypeChange *> &changes)
{
    if (!m_filter)
        return;
    // Every changed object is looked at, not just the first: the filter may use any of them.
    bool uses = false;
    for (const auto &entry : changes) {
        CDataUnknown *object = entry.first ? entry.first->AsDataUnknown() : nullptr;
        if (!object)
            continue;
        if (object->GetClassId() == ciConstant) {
            XIterator *constants = nullptr;
            m_filter->GetConstants(&constants);
            uses = report_impl::yields(constants, entry.first);
        } else if (object->GetClassId() == ciFieldDef) {
            XIterator *fieldDefs = nullptr;
            m_filter->GetFieldDefs(&fieldDefs);
            uses = report_impl::yields(fieldDefs, entry.first);
        }
        if (uses)
            break;
    }
    if (!uses)
        return;
    changed();
    if (model_services::IsReplayingHistory(this))
        return;
    XPtr<CExpression> copy = m_filter->Copy();
    std::map<XObj *, const expression::ITypeChange *> engineChanges;
    for (const auto &entry : changes)
        engineChanges.emplace(entry.first, entry.second);
    if (!copy || !copy->ChangeTypes(engineChanges))
        return;
    const QByteArray bytes = report_impl::filterBytes(copy.Get());
    SetFieldValue(tagFilter, bytes.isEmpty() ? nullptr : bytes.constData(),
                  static_cast<int>(bytes.size()));
}

void CReport::WriteChildren(XAction &action)
{
    const bool oldFile = annot::TargetVersion(action) < CReport::versionLevels;
    for (const report_impl::ItemList *list : {&m_groupItems, &m_sortItems, &m_selItems}) {
        for (const auto &item : *list) {
            if (!oldFile || item->GetId() >= -1)
                action.OnChild(static_cast<XObject *>(item.Get()));
        }
    }
    CDataTNamed::WriteChildren(action);
}

} // namespace kvx
