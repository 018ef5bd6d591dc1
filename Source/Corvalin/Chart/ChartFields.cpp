// How the chart takes each of its stored fields (the record table in ChartRecordTable.cpp
// drives them): references, the split value by kind, the colours and the byte block, recorded
// for undo, and how undo and redo replay them; the children it writes.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartFormula.h"
#include "Corvalin/Chart/Chart_p.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/XChProfile.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XAction.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace kvx {

namespace chartfields {

constexpr int profileKindComposite = 3;

std::int32_t idOf(CDataUnknown *object)
{
    return object ? object->GetId() : -1;
}

bool isComposite(CDataUnknown *profile)
{
    auto *typed = profile ? dynamic_cast<XChProfile *>(profile) : nullptr;
    return typed && typed->GetProfileKind() == profileKindComposite;
}

template <class T> T readValue(const void *data)
{
    T value{};
    std::memcpy(&value, data, sizeof value);
    return value;
}

} // namespace chartfields

using namespace chartfields;

// ---- writing ------------------------------------------------------------------------------

int CChart::profileIdForOldFiles() const
{
    if (!isComposite(m_profile.Get()))
        return idOf(m_profile.Get());
    // Older files know no composite profiles: the first profile they can show stands in.
    CDataHolder *own = GetFactory();
    CDataUnknown *root = own ? own->GetRoot() : nullptr;
    XPtr<XIterator> profiles;
    if (root)
        root->GetChildren(ciProfile, &profiles);
    if (!profiles)
        return -1;
    profiles->Reset();
    XPtr<XObj> element;
    while (profiles->Next(element)) {
        CDataUnknown *profile = element ? element->AsDataUnknown() : nullptr;
        if (profile && profile->IsMarked() && !isComposite(profile))
            return profile->GetId();
    }
    return -1;
}

void CChart::WriteChildren(XAction &action)
{
    auto child = [&action](CDataUnknown *object) {
        if (object)
            action.OnChild(chartcore::objOf(object));
    };
    child(m_subChartDesign.Get());
    child(m_rules.Get());
    for (auto &entry : m_boxDesigns)
        child(entry.second);
    for (CDataUnknown *subChart : m_mainSubCharts)
        child(subChart);
    for (CDataUnknown *line : m_auxLines)
        child(line);
    for (CDataUnknown *drawing : m_freeDrawings)
        child(drawing);
    for (CDataUnknown *drawing : m_boundDrawings)
        child(drawing);
    CDataTNamed::WriteChildren(action);
}

// ---- reading and replay ------------------------------------------------------------------

void CChart::reportChange(int mask)
{
    if (CDataFactory *own = factory())
        own->RecordObjectChange(this, mask);
}

XPtr<CDataUnknown> CChart::resolve(int classId, std::int32_t id)
{
    if (id == -1)
        return {};
    XPtr<XObj> found;
    if (!FindCachedObject(classId, id, &found) || !found)
        return {};
    CDataUnknown *data = found->AsDataUnknown();
    // An id that names an object of another class gives no reference.
    if (!data || data->GetClassId() != classId)
        return {};
    return XPtr<CDataUnknown>(data);
}

int CChart::changeReference(int tag, int classId, const void *data, XPtr<CDataUnknown> &member,
                            int mask)
{
    if (!data)
        return 0;
    XPtr<CDataUnknown> target = resolve(classId, readValue<std::int32_t>(data));
    if (target.Get() == member.Get())
        return 0;
    CDataFactory *own = factory();
    const bool listed = tag == 26 || tag == 58 || tag == 74 || tag == 90 || tag == 554;
    if (own)
        own->RecordChangeShort(this, listed ? tagReplayReference : tag, member.Get(), target.Get());
    member = target;
    if (mask)
        reportChange(mask);
    return 0;
}

int CChart::replayReference(CDataUnknown *object, int classId)
{
    std::int32_t id = object ? object->GetId() : -1;
    switch (classId) {
    case ciRefGroup:
        return changeReference(26, ciRefGroup, &id, m_groupExpr, changeGroup);
    case ciProfile:
        return changeReference(58, ciProfile, &id, m_profile, changeLinks);
    case ciReport:
        return changeReference(74, ciReport, &id, m_report, changeLinks);
    case ciIndex:
        return changeReference(90, ciIndex, &id, m_index, changeLinks);
    case ciSummary:
        return changeReference(554, ciSummary, &id, m_summary, changeLinks);
    default:
        return 0;
    }
}

void CChart::recordSplitRemoval()
{
    CDataFactory *own = factory();
    if (!own)
        return;
    switch (m_splitKind) {
    case skNumber: {
        const std::int32_t number = m_splitValue.GetInt();
        own->RecordChangeOld(this, 244, &number, 0);
        break;
    }
    case skObject:
        own->RecordRefChangeOld(this, 250, m_splitObject.Get());
        break;
    case skText: {
        const QString text = m_splitValue.GetText();
        own->RecordChangeOld(this, 243, text.utf16(), static_cast<int>(text.size()));
        break;
    }
    case skFormula: {
        const QByteArray bytes = m_splitFormula ? m_splitFormula->ToBytes() : QByteArray();
        own->RecordChangeOld(this, 241, bytes.constData(), static_cast<int>(bytes.size()));
        break;
    }
    default:
        break;
    }
}

void CChart::resetSplitValue()
{
    m_splitValue.Clear();
    m_splitObject.Release();
    m_splitFormula.Release();
    if (m_splitKind == skNumber)
        m_splitValue.SetInt(defaultSplitNumber);
    else if (m_splitKind == skText)
        m_splitValue.SetText(QString());
}

int CChart::changeSplitKind(std::int32_t kind)
{
    if (kind == m_splitKind)
        return 0;
    if (kind < skNone || kind > skFormula)
        return 0; // a kind this chart cannot hold a value of
    recordSplitRemoval();
    if (CDataFactory *own = factory())
        own->RecordChange(this, 228, &m_splitKind, &kind, 0, 0);
    m_splitKind = kind;
    resetSplitValue();
    reportChange(changeLinks);
    return 0;
}

int CChart::changeSplitNumber(const void *data)
{
    if (!data || m_splitKind != skNumber)
        return 0;
    const auto number = readValue<std::int32_t>(data);
    std::int32_t held = m_splitValue.GetInt();
    if (number == held)
        return 0;
    if (CDataFactory *own = factory())
        own->RecordChange(this, 244, &held, &number, 0, 0);
    m_splitValue.SetInt(number);
    reportChange(changeLinks);
    return 0;
}

int CChart::changeSplitText(const void *data, int count)
{
    if (m_splitKind != skText)
        return 0;
    const auto *text = static_cast<const char16_t *>(data);
    qsizetype length = 0;
    if (text) {
        while ((count <= 0 || length < count) && text[length] != u'\0')
            ++length;
    }
    const QString given = text ? QString(reinterpret_cast<const QChar *>(text), length) : QString();
    const QString held = m_splitValue.GetText();
    if (given == held)
        return 0;
    if (CDataFactory *own = factory()) {
        own->RecordChange(this, 243, held.utf16(), given.utf16(), static_cast<int>(held.size()),
                          static_cast<int>(given.size()));
    }
    m_splitValue.SetText(given);
    reportChange(changeLinks);
    return 0;
}

int CChart::changeSplitObject(const void *data)
{
    if (!data || m_splitKind != skObject)
        return 0;
    XPtr<CDataUnknown> target = resolve(ciFieldDef, readValue<std::int32_t>(data));
    if (target.Get() == m_splitObject.Get())
        return 0;
    if (CDataFactory *own = factory())
        own->RecordChangeShort(this, 250, m_splitObject.Get(), target.Get());
    m_splitObject = target;
    reportChange(changeLinks);
    return 0;
}

int CChart::changeSplitFormula(const void *data, int count)
{
    if (m_splitKind != skFormula)
        return 0;
    XPtr<CExpression> given;
    if (data && count > 0) {
        given = LoadChartFormula(GetFactory(), static_cast<const char *>(data), count);
        if (!given)
            return 0; // a block that cannot be read leaves the held formula alone
    }
    const QByteArray held = m_splitFormula ? m_splitFormula->ToBytes() : QByteArray();
    const QByteArray now = given ? given->ToBytes() : QByteArray();
    if (held == now)
        return 0;
    if (CDataFactory *own = factory()) {
        own->RecordChange(this, 241, held.constData(), now.constData(),
                          static_cast<int>(held.size()), static_cast<int>(now.size()));
    }
    m_splitFormula = given;
    reportChange(changeLinks);
    return 0;
}

int CChart::changeExtraData(const void *data, int count)
{
    const int length = data ? std::max(count, 0) : 0;
    const bool holdsBlock = m_extraData.GetKind() == xvBytes;
    const int heldLength = holdsBlock ? static_cast<int>(m_extraData.GetBytesLength()) : 0;
    if (holdsBlock && heldLength == length &&
        (length == 0 || std::memcmp(m_extraData.GetBytes(), data, length) == 0))
        return 0;
    if (!holdsBlock && length == 0)
        return 0;
    if (CDataFactory *own = factory()) {
        // An empty side is recorded as an empty block, not left out: undo and redo must
        // come back to it.
        static const unsigned char noBytes = 0;
        const void *oldBytes = heldLength ? m_extraData.GetBytes() : &noBytes;
        own->RecordChange(this, 577, oldBytes, length ? data : &noBytes, heldLength, length);
    }
    if (length == 0)
        m_extraData.Clear(); // no block any more: the field is not written
    else
        m_extraData.SetBytes(static_cast<std::uint32_t>(length), data);
    return 0;
}

int CChart::placeDrawing(int tag, const void *data, int count)
{
    if (count != ciDrawing || !data)
        return 0;
    CDataUnknown *pair[2] = {nullptr, nullptr};
    std::memcpy(pair, data, sizeof pair);
    CDataUnknown *drawing = pair[0];
    CDataUnknown *other = pair[1];
    std::vector<CDataUnknown *> *list = nullptr;
    for (auto *candidate : {&m_freeDrawings, &m_boundDrawings}) {
        if (std::find(candidate->begin(), candidate->end(), drawing) != candidate->end())
            list = candidate;
    }
    if (!list || drawing == other)
        return 0;
    auto at = std::find(list->begin(), list->end(), drawing);
    CDataUnknown *previous = at == list->begin() ? nullptr : *(at - 1);
    CDataUnknown *next = at + 1 == list->end() ? nullptr : *(at + 1);
    // Already in place: before `other` (the end without one), or after it (the front).
    if (tag == tagPlaceBefore && next == other)
        return 0;
    if (tag == tagPlaceAfter && previous == other)
        return 0;
    if (other && std::find(list->begin(), list->end(), other) == list->end())
        return 0; // the other drawing is not in the same list
    list->erase(at);
    auto target = other ? std::find(list->begin(), list->end(), other) : list->end();
    if (tag == tagPlaceBefore)
        list->insert(target, drawing);
    else
        list->insert(other ? target + 1 : list->begin(), drawing);
    if (CDataFactory *own = factory()) {
        own->RecordRefSwapped(drawing, tag, other, previous);
        own->RecordObjectChange(this, changeDrawingOrder);
    }
    return 0;
}

void CChart::passOnRuleLink(const void *data, int count)
{
    passNotice(ntBoxDesigns | ntSubCharts, [data, count](CDataUnknown *target) {
        target->SetFieldValue(tagRuleLink, data, count);
    });
}

void CChart::changeColors(const void *data)
{
    if (!data)
        return;
    std::uint64_t colors = 0;
    std::memcpy(&colors, data, sizeof colors);
    const std::uint64_t held = (std::uint64_t(m_color2) << 32) | m_color1;
    if (colors == held)
        return;
    if (CDataFactory *own = factory())
        own->RecordChange(this, tagColors, &held, &colors, 0, 0);
    m_color1 = static_cast<std::uint32_t>(colors);
    m_color2 = static_cast<std::uint32_t>(colors >> 32);
    reportChange(changeStyle);
}

int CChart::writeId(int tag, CDataUnknown *object)
{
    const std::int32_t id = idOf(object);
    return SetFieldValue(tag, &id, 0);
}

} // namespace kvx
