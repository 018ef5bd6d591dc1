// The chart's stored fields in one place: what it declares, writes and reads back, by file
// version, and how undo and redo replay each field.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartFormula.h"
#include "Corvalin/Chart/ChartTreeDottedLines.h"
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

// File versions at which fields join the chart's record.
constexpr std::int32_t chartVersion6 = 0x600F2;
constexpr std::int32_t chartVersion7 = 0x700F2;
constexpr std::int32_t chartVersion71 = 0x710F2;
constexpr std::int32_t chartVersion8 = 0x800F2;
constexpr std::int32_t chartVersion9 = 0x900F2;

// Change masks of the project's update information.
constexpr int maskStyle = 0x2000;
constexpr int maskLinks = 0x8000;
constexpr int maskGroup = 0x40000;
constexpr int maskFlag2 = 0x80;
constexpr int maskFlags = 0x800;
constexpr int maskDrawingOrder = 0x400000;

constexpr int profileKindComposite = 3;
constexpr int tagReplayRef = -68;
constexpr int tagPlaceBefore = -20;
constexpr int tagPlaceAfter = -36;
constexpr int tagRuleLink = -52;

std::int32_t versionOf(XAction &action)
{
    const int *version = action.GetVersion();
    return version ? *version : currentFileVersion;
}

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

/// Hands each object of the iterator to the action as a reference.
void declareAll(XAction &action, XIterator *objects)
{
    if (!objects)
        return;
    objects->Reset();
    XPtr<XObj> object;
    while (objects->Next(object))
        action.OnReference(object.Get());
}

} // namespace chartfields

using namespace chartfields;

// ---- writing -----------------------------------------------------------------------------

void CChart::WriteHeader(XAction &action)
{
    const std::int32_t version = versionOf(action);
    for (CDataUnknown *object : {m_index.Get(), m_report.Get()}) {
        if (object)
            action.OnReference(chartcore::objOf(object));
    }
    if (m_profile && (version >= chartVersion7 || !isComposite(m_profile.Get())))
        action.OnReference(chartcore::objOf(m_profile.Get()));
    if (m_groupExpr)
        action.OnReference(chartcore::objOf(m_groupExpr.Get()));
    if (version >= chartVersion6) {
        if (m_splitField)
            action.OnReference(chartcore::objOf(m_splitField.Get()));
        if (m_splitKind == skObject && m_splitObject)
            action.OnReference(chartcore::objOf(m_splitObject.Get()));
        if (m_splitKind == skFormula && m_splitFormula) {
            // Constants first: a formula's field definitions may use them.
            XPtr<XIterator> constants;
            m_splitFormula->GetConstants(&constants);
            declareAll(action, constants.Get());
            XPtr<XIterator> fields;
            m_splitFormula->GetFieldDefs(&fields);
            declareAll(action, fields.Get());
        }
    }
    if (version >= chartVersion7) {
        for (CDataUnknown *object :
             {m_textFont.Get(), m_textFormat.Get(), m_titleFont.Get(), m_titleFormat.Get(),
              m_styleField1.Get(), m_styleField2.Get(), m_shadow.Get()}) {
            if (object)
                action.OnReference(chartcore::objOf(object));
        }
    }
    CDataTNamed::WriteHeader(action);
}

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

void CChart::WriteOwnFields(XAction &action)
{
    const std::int32_t version = versionOf(action);
    auto writeId = [&action](int tag, std::int32_t id) { action.OnField(tag, &id, 0); };
    writeId(90, idOf(m_index.Get()));
    writeId(74, idOf(m_report.Get()));
    writeId(58, version >= chartVersion7 ? idOf(m_profile.Get()) : profileIdForOldFiles());
    writeId(26, idOf(m_groupExpr.Get()));
    action.OnField(100, &m_flags, 0);
    action.OnField(116, &m_styleValue1, 0);
    action.OnField(132, &m_styleValue2, 0);
    if (version >= chartVersion6) {
        action.OnField(212, &m_styleValue3, 0);
        const std::uint64_t colors = (std::uint64_t(m_color2) << 32) | m_color1;
        action.OnField(214, &colors, 0);
        action.OnField(228, &m_splitKind, 0);
        switch (m_splitKind) {
        case skNumber: {
            const std::int32_t number = m_splitValue.GetInt();
            action.OnField(244, &number, 0);
            break;
        }
        case skObject:
            writeId(250, idOf(m_splitObject.Get()));
            break;
        case skText: {
            const QString text = m_splitValue.GetText();
            action.OnField(243, text.utf16(), static_cast<int>(text.size()));
            break;
        }
        case skFormula:
            if (m_splitFormula) {
                CChartFormulaPart part(*m_splitFormula, 241);
                action.OnLazyValue(&part);
            }
            break;
        default:
            break;
        }
        writeId(266, idOf(m_splitField.Get()));
        action.OnField(276, &m_splitOption, 0);
    }
    if (version >= chartVersion7) {
        action.OnField(288, &m_styleByte1, 0);
        action.OnField(304, &m_styleFlags1, 0);
        writeId(330, idOf(m_textFont.Get()));
        writeId(346, idOf(m_textFormat.Get()));
        action.OnField(352, &m_styleByte2, 0);
        writeId(378, idOf(m_titleFont.Get()));
        writeId(394, idOf(m_titleFormat.Get()));
        writeId(442, idOf(m_shadow.Get()));
        writeId(410, idOf(m_styleField1.Get()));
        writeId(426, idOf(m_styleField2.Get()));
    }
    if (version >= chartVersion71) {
        action.OnField(450, &m_styleShort1, 0);
        action.OnField(466, &m_styleShort2, 0);
        action.OnField(480, &m_styleFlag2, 0);
        action.OnField(496, &m_styleFlags3, 0);
        action.OnField(520, &m_styleReal, 0);
    }
    if (version >= chartVersion8) {
        action.OnField(530, &m_styleShort3, 0);
        writeId(554, idOf(m_summary.Get()));
        action.OnField(560, &m_styleFlag4, 0);
    }
    if (version >= chartVersion9 && m_extraData.GetKind() == xvBytes) {
        action.OnField(577, m_extraData.GetBytes(), static_cast<int>(m_extraData.GetBytesLength()));
    }
    CDataTNamed::WriteOwnFields(action);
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

namespace chartfields {

/// One value field: the member it stores and the change mask it reports (0: recorded, not
/// reported).
template <class T>
int changeValueField(CChart &chart, CDataFactory *factory, int tag, const void *data, T &member,
                     int mask)
{
    if (!data)
        return 0;
    const T value = readValue<T>(data);
    if (std::memcmp(&value, &member, sizeof value) == 0)
        return 0;
    if (factory)
        factory->RecordChange(&chart, tag, &member, &value, 0, 0);
    member = value;
    if (factory && mask)
        factory->RecordObjectChange(&chart, mask);
    return 0;
}

} // namespace chartfields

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
        own->RecordChangeShort(this, listed ? tagReplayRef : tag, member.Get(), target.Get());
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
        return changeReference(26, ciRefGroup, &id, m_groupExpr, maskGroup);
    case ciProfile:
        return changeReference(58, ciProfile, &id, m_profile, maskLinks);
    case ciReport:
        return changeReference(74, ciReport, &id, m_report, maskLinks);
    case ciIndex:
        return changeReference(90, ciIndex, &id, m_index, maskLinks);
    case ciSummary:
        return changeReference(554, ciSummary, &id, m_summary, maskLinks);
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
    reportChange(maskLinks);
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
    reportChange(maskLinks);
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
    reportChange(maskLinks);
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
    reportChange(maskLinks);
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
    reportChange(maskLinks);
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
        own->RecordObjectChange(this, maskDrawingOrder);
    }
    return 0;
}

void CChart::passOnRuleLink(const void *data, int count)
{
    passNotice(ntBoxDesigns | ntSubCharts, [data, count](CDataUnknown *target) {
        target->SetFieldValue(tagRuleLink, data, count);
    });
}

int CChart::ExchAttr(int tag, const void *data, int count)
{
    CDataFactory *own = factory();
    switch (tag) {
    case 26:
        return changeReference(tag, ciRefGroup, data, m_groupExpr, maskGroup);
    case 58:
        return changeReference(tag, ciProfile, data, m_profile, maskLinks);
    case 74:
        return changeReference(tag, ciReport, data, m_report, maskLinks);
    case 90:
        return changeReference(tag, ciIndex, data, m_index, maskLinks);
    case 554:
        return changeReference(tag, ciSummary, data, m_summary, maskLinks);
    case 100: {
        if (!data)
            return 0;
        const auto flags = readValue<std::uint32_t>(data);
        if (flags == m_flags)
            return 0;
        if (own)
            own->RecordChange(this, tag, &m_flags, &flags, 0, 0);
        m_flags = flags;
        return maskFlags; // the caller reports it
    }
    case 116:
        return changeValueField(*this, own, tag, data, m_styleValue1, maskStyle);
    case 132:
        return changeValueField(*this, own, tag, data, m_styleValue2, maskStyle);
    case 212:
        return changeValueField(*this, own, tag, data, m_styleValue3, maskStyle);
    case 214: {
        if (!data)
            return 0;
        // Both colours as one value, the first in the low half.
        std::uint64_t colors = (std::uint64_t(m_color2) << 32) | m_color1;
        changeValueField(*this, own, tag, data, colors, maskStyle);
        m_color1 = static_cast<std::uint32_t>(colors);
        m_color2 = static_cast<std::uint32_t>(colors >> 32);
        return 0;
    }
    case 288:
        return changeValueField(*this, own, tag, data, m_styleByte1, maskStyle);
    case 304:
        return changeValueField(*this, own, tag, data, m_styleFlags1, maskStyle);
    case 352:
        return changeValueField(*this, own, tag, data, m_styleByte2, maskStyle);
    case 450:
        return changeValueField(*this, own, tag, data, m_styleShort1, maskStyle);
    case 466:
        return changeValueField(*this, own, tag, data, m_styleShort2, maskStyle);
    case 480:
        return changeValueField(*this, own, tag, data, m_styleFlag2, maskFlag2);
    case 496:
        return changeValueField(*this, own, tag, data, m_styleFlags3, maskStyle);
    case 520:
        return changeValueField(*this, own, tag, data, m_styleReal, maskStyle);
    case 530:
        return changeValueField(*this, own, tag, data, m_styleShort3, 0);
    case 560:
        return changeValueField(*this, own, tag, data, m_styleFlag4, maskStyle);
    case 330:
        return changeReference(tag, fciLogFont, data, m_textFont, maskStyle);
    case 378:
        return changeReference(tag, fciLogFont, data, m_titleFont, maskStyle);
    case 346:
        return changeReference(tag, fciTextFmt, data, m_textFormat, maskStyle);
    case 394:
        return changeReference(tag, fciTextFmt, data, m_titleFormat, maskStyle);
    case 442:
        return changeReference(tag, fciShadow, data, m_shadow, maskStyle);
    case 410:
        return changeReference(tag, ciFieldDef, data, m_styleField1, maskStyle);
    case 426:
        return changeReference(tag, ciFieldDef, data, m_styleField2, maskStyle);
    case 266:
        return changeReference(tag, ciFieldDef, data, m_splitField, maskLinks);
    case 228:
        return data ? changeSplitKind(readValue<std::int32_t>(data)) : 0;
    case 244:
        return changeSplitNumber(data);
    case 243:
        return changeSplitText(data, count);
    case 250:
        return changeSplitObject(data);
    case 241:
        return changeSplitFormula(data, count);
    case 276:
        return changeValueField(*this, own, tag, data, m_splitOption, maskLinks);
    case 577:
        return changeExtraData(data, count);
    case tagReplayRef:
        return replayReference(static_cast<CDataUnknown *>(const_cast<void *>(data)), count);
    case tagPlaceBefore:
    case tagPlaceAfter:
        return placeDrawing(tag, data, count);
    case tagRuleLink:
        passOnRuleLink(data, count);
        return 0;
    case CChartTreeDottedLines::tagLeader:
    case CChartTreeDottedLines::tagLink:
    case CChartTreeDottedLines::tagPendingStart:
    case CChartTreeDottedLines::tagPendingAdd:
    case CChartTreeDottedLines::tagPendingEnd:
        DottedLines().Apply(tag, data, count);
        return 0;
    default: {
        const int mask = CDataTNamed::ExchAttr(tag, data, count);
        if (mask)
            reportChange(mask);
        return 0;
    }
    }
}

int CChart::writeId(int tag, CDataUnknown *object)
{
    const std::int32_t id = idOf(object);
    return SetFieldValue(tag, &id, 0);
}

} // namespace kvx
