#include "Corvalin/SubCharts/SubChart.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/EngineStrings.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChartLook.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

#include <QSet>

#include <cstring>

namespace kvx {

namespace sub_chart {

/// Scenarios, hierarchies, charts, then the charts' sub-charts: every named sub-chart.
constexpr int subChartNamePath[] = {ciScenario, ciHierarchy, ciChart, ciSubChart};

void collectSubChartName(CDataUnknown *object, void *context)
{
    XVariant name;
    if (object && object->GetValue(name) && name.GetKind() == xvText)
        static_cast<QSet<QString> *>(context)->insert(name.GetText().toCaseFolded());
}

} // namespace sub_chart

using namespace sub_chart;
namespace support = sub_chart_support;

namespace {
const TClassCreator<CSubChart> g_subChartCreator(ciSubChart, "CSubChart");
}

CSubChart::CSubChart(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
{
    // A chart's spare sub-charts (id -1) are never stored: a number from the counter would be
    // lost with them, and one drawn while a file is read could come back after the read puts
    // the file's counter back.
    if (CProjectServices *project = ProjectOf(this))
        m_number = id == -1 ? project->Notices().NextTransientKeyNumber()
                            : project->Notices().NextKeyNumber();
    // A sub-chart starts with its default name, whether it is made while stored records are
    // applied (a name record then replaces it) or by an edit, so that what a save writes
    // opens under the same name. A chart's spares (id -1), never stored nor shown, take a
    // number from the names only while records are applied.
    CDataHolder *factory = GetFactory();
    if (factory && (factory->IsRecordingOff() || id != -1))
        giveDefaultName();
}

CSubChart::~CSubChart() = default;

void CSubChart::Finalize()
{
    std::map<int, XPtr<CSubTitle>> titles;
    titles.swap(m_titles);
    titles.clear();
    for (XPtr<CDataUnknown> *format : {&m_boxFmt, &m_bckFmt, &m_shadow})
        format->Release();
    m_root.Release();
    m_top.Release();
    m_link2.Release();
    CDataTNamed::Finalize();
}

int CSubChart::GetClassId()
{
    return ciSubChart;
}

std::int64_t CSubChart::GetKey64()
{
    return (std::int64_t(projectKeyFamily) << 32) | std::uint32_t(m_number);
}

void CSubChart::SetKeyNumber(int number)
{
    StoreKeyNumber(number, &m_number);
}

bool CSubChart::HasName()
{
    return !NameText().isEmpty();
}

CDataUnknown *CSubChart::chart() const
{
    return GetHolder();
}

CChart *CSubChart::OwnerChart() const
{
    CDataUnknown *owner = chart();
    return owner ? owner->AsChart() : nullptr;
}

int CSubChart::GetChart(XPtr<XChart> *out)
{
    CDataUnknown *owner = chart();
    auto *typed = owner ? dynamic_cast<XChart *>(static_cast<XDataUnknown *>(owner)) : nullptr;
    if (out)
        *out = XPtr<XChart>(typed);
    return typed ? owner->GetId() : -1;
}

void CSubChart::giveDefaultName()
{
    auto *factory = GetDataFactory();
    if (!factory)
        return;
    QSet<QString> taken;
    const NoticePath path{static_cast<int>(std::size(subChartNamePath)), subChartNamePath};
    factory->ForEachOnPath(path, &collectSubChartName, &taken);
    const QString base = EngineString(defaultNameTextId);
    for (int number = 1;; ++number) {
        const QString candidate = base + QString::number(number);
        if (!taken.contains(candidate.toCaseFolded())) {
            if (factory->IsRecordingOff())
                CDataTNamed::ExchAttr(nameTag, candidate.utf16(),
                                      static_cast<int>(candidate.size()));
            else
                GiveFirstName(candidate); // part of the step that makes the sub-chart
            return;
        }
    }
}

bool CSubChart::isMainSubChart() const
{
    CProjectServices *project = ProjectOf(this);
    return project && project->Document().OwnSubChart() == this;
}

// ---- life ---------------------------------------------------------------------------------

void CSubChart::takeDesignDefaults()
{
    m_options = 1;
    CDataUnknown *owner = chart();
    if (XPtr<XProperty> box =
            support::DefaultsOf(owner, support::ownDesignKey, xpBoxStyle, CBoxStyle::AllMembers)) {
        box->SetMembers(CBoxStyle::AllMembers);
        m_bckFmt = support::InternedFormat(this, *box, fciBckFmt);
        m_boxFmt = support::InternedFormat(this, *box, fciBoxFmt);
    }
    if (XPtr<XProperty> shadow = support::DefaultsOf(owner, support::ownDesignKey, xpBoxShadow,
                                                     CShadowStyle::AllMembers)) {
        shadow->SetMembers(CShadowStyle::AllMembers);
        m_shadow = support::InternedFormat(this, *shadow, fciShadow);
    }
    // The sub-chart's own fill starts empty, whatever the design's fill is.
    XPropAuto<CBoxStyleProp> fill(CBoxStyle::mBackground);
    fill.m_background.SetType(bkTransparent);
    support::CDocumentModeScope ownLook(this, 0);
    SetProp(&fill);
}

void CSubChart::makeOwnChildren()
{
    auto *factory = GetDataFactory();
    if (!factory)
        return;
    auto make = [&](int classId, int id) {
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(this, classId, id, &made);
        if (made)
            factory->InsertObject(made.Get());
    };
    for (int type = 0; type < titleCount; ++type)
        make(ciSubTitle, type);
    make(ciPosition, -1);
}

void CSubChart::linkToParentBox()
{
    CDataUnknown *owner = chart();
    const int id = GetId();
    if (!owner || id == -1 || id == owner->GetId())
        return;
    // The box this sub-chart starts from: the first box of this chart standing for the id,
    // never one inside this sub-chart (its own copy of the top box, when it comes back with
    // its boxes, may stand first in the record's list).
    CDataUnknown *hierarchy = owner->GetHolder();
    while (hierarchy && hierarchy->GetClassId() != ciHierarchy)
        hierarchy = hierarchy->GetHolder();
    auto *typed =
        hierarchy ? dynamic_cast<XChHierarchy *>(static_cast<XDataUnknown *>(hierarchy)) : nullptr;
    XPtr<XIterator> boxes;
    if (!typed || !typed->GetRecordPositions(id, &boxes) || !boxes)
        return;
    CPosition *top = nullptr;
    boxes->Reset();
    XPtr<XObj> element;
    while (!top && boxes->Next(element)) {
        auto *box = CPosition::Of(element.Get());
        if (!box || box->ChartObject() != owner)
            continue;
        if (box->SubChartHolder() != static_cast<CDataUnknown *>(this))
            top = box;
    }
    if (!top)
        return;
    CSubChart *parent = Containing(top);
    if (parent && parent != this)
        sub_chart_look::TakeParentLook(*this, *parent);
    SetFieldValue(linkTag, static_cast<CDataUnknown *>(top), 0);
}

bool CSubChart::Attach()
{
    XPtr<CDataUnknown> keep(this);
    const bool replaying = support::IsReplaying(this);
    if (!replaying) {
        takeDesignDefaults();
        makeOwnChildren();
    }
    if (!CDataTNamed::Attach())
        return false;
    if (!replaying) {
        linkToParentBox();
        if (GetId() != -1) {
            if (CProjectServices *project = ProjectOf(this))
                project->Root().OnObjectCreated(this);
        }
    }
    return true;
}

void CSubChart::Detach()
{
    XPtr<CDataUnknown> keep(this);
    const bool replaying = support::IsReplaying(this);
    auto *factory = GetDataFactory();
    if (!replaying) {
        DeleteBoundDrawings(this); // each deletion is an undo item of this step
        if (GetId() != -1) {
            if (CProjectServices *project = ProjectOf(this))
                project->Root().OnObjectDeleted(this);
        }
        while (m_top) {
            CPosition *top = m_top.Get();
            SetFieldValue(linkTag, static_cast<CDataUnknown *>(top), 1);
            if (m_top.Get() == top)
                break; // a link that does not go would hold the loop forever
        }
    }
    if (!replaying && factory) {
        while (m_root) {
            XPtr<CPosition> root = m_root;
            factory->DeleteObject(root.Get());
            if (m_root.Get() == root.Get())
                m_root.Release();
        }
        while (!m_titles.empty()) {
            XPtr<CSubTitle> title = m_titles.begin()->second;
            factory->DeleteObject(title.Get());
            if (!m_titles.empty() && m_titles.begin()->second.Get() == title.Get())
                m_titles.erase(m_titles.begin());
        }
    }
    CDataTNamed::Detach();
}

// ---- children -----------------------------------------------------------------------------

bool CSubChart::AcceptChild(CDataUnknown *child)
{
    if (!child)
        return false;
    switch (child->GetClassId()) {
    case ciSubTitle: {
        auto *title = ExactCast<CSubTitle>(child);
        const int type = child->GetId();
        if (!title || type < 0 || type >= titleCount)
            return false;
        auto [entry, added] = m_titles.emplace(type, XPtr<CSubTitle>(title));
        return added || entry->second.Get() == title;
    }
    case ciPosition: {
        CPosition *position = child->AsBox();
        if (!position || child->GetId() != -1)
            return false;
        if (m_root)
            return m_root.Get() == position;
        m_root = XPtr<CPosition>(position);
        return true;
    }
    default:
        return false;
    }
}

void CSubChart::RemoveChild(CDataUnknown *child)
{
    if (!child)
        return;
    XPtr<CDataUnknown> held(child);
    if (child->GetClassId() == ciSubTitle) {
        if (auto found = m_titles.find(child->GetId());
            found != m_titles.end() && static_cast<CDataUnknown *>(found->second.Get()) == child) {
            m_titles.erase(found);
            Delete(child);
        }
    } else if (m_root && static_cast<CDataUnknown *>(m_root.Get()) == child) {
        m_root.Release();
        Delete(child);
    }
}

void CSubChart::GetChildren(int classId, XPtr<XIterator> *out)
{
    if (!out)
        return;
    if (classId != ciSubTitle && classId != ciPosition) {
        out->Release();
        return;
    }
    auto *list = new CStdListIterator;
    if (classId == ciSubTitle) {
        for (auto &entry : m_titles)
            list->append(static_cast<XDataUnknown *>(entry.second.Get()));
    } else if (m_root) {
        list->append(static_cast<XDataUnknown *>(m_root.Get()));
    }
    list->xiRestart();
    out->Assign(list);
}

bool CSubChart::FindChild(int classId, int id, XPtr<XObj> *out)
{
    XPtr<XObj> local;
    XPtr<XObj> &target = out ? *out : local;
    target.Release();
    if (classId == ciSubTitle) {
        if (auto found = m_titles.find(id); found != m_titles.end())
            target = XPtr<XObj>(static_cast<XDataUnknown *>(found->second.Get()));
    } else if (classId == ciPosition && id == -1 && m_root) {
        target = XPtr<XObj>(static_cast<XDataUnknown *>(m_root.Get()));
    }
    return !target.IsNull();
}

bool CSubChart::GetSubTitle(int type, XPtr<CSubTitle> *out)
{
    auto found = m_titles.find(type);
    CSubTitle *title = found == m_titles.end() ? nullptr : found->second.Get();
    if (out)
        *out = XPtr<CSubTitle>(title);
    return title != nullptr;
}

void CSubChart::GetSubTitles(XPtr<XIterator> *out)
{
    GetChildren(ciSubTitle, out);
}

bool CSubChart::GetTitle(int index, XPtr<XObj> *out)
{
    XPtr<CSubTitle> title;
    const bool found = GetSubTitle(index, &title);
    if (out)
        *out = XPtr<XObj>(found ? static_cast<XDataUnknown *>(title.Get()) : nullptr);
    return found;
}

bool CSubChart::GetSubChartName(QString *out)
{
    if (NameText().isEmpty())
        return false;
    if (out)
        *out = NameText();
    return true;
}

// ---- records ------------------------------------------------------------------------------

int CSubChart::changeFormat(int tag, const void *data)
{
    const int classId = tag == shadowTag ? int(fciShadow)
                                         : (tag == backgroundTag ? int(fciBckFmt) : int(fciBoxFmt));
    XPtr<CDataUnknown> &member =
        tag == shadowTag ? m_shadow : (tag == backgroundTag ? m_bckFmt : m_boxFmt);
    return support::ChangeFormatReference(this, tag, classId, data, member) ? formatChangedMask : 0;
}

int CSubChart::changeOptions(const void *data)
{
    if (!data)
        return 0;
    std::uint32_t options;
    std::memcpy(&options, data, sizeof options);
    if (options == m_options)
        return 0;
    if (CDataFactory *recorder = model_services::FactoryOf(this))
        recorder->RecordChange(this, optionsTag, &m_options, &options, 0, 0);
    m_options = options;
    return settingsChangedMask;
}

int CSubChart::changePair(const void *data, int count)
{
    // A stored pair is exactly two doubles; any other count is malformed.
    if (!data || count != 2)
        return 0;
    std::array<double, 2> pair;
    std::memcpy(pair.data(), data, sizeof pair);
    if (NearlyEqual(pair[0], m_pair[0]) && NearlyEqual(pair[1], m_pair[1]))
        return 0;
    if (CDataFactory *recorder = model_services::FactoryOf(this))
        recorder->RecordChange(this, pairTag, m_pair.data(), pair.data(), 2, 2);
    m_pair = pair;
    return settingsChangedMask;
}

// The records of a sub-chart, in the order they are written: the mark of the chart's main
// sub-chart (no value), the options, the pair of doubles and the three shared formats by id
// (-1 for none), which the sub-chart names for the writers and remaps for copies.
struct CSubChartFields
{
    using Format = XPtr<CDataUnknown> CSubChart::*;

    // Written by the main sub-chart only; any sub-chart that reads it becomes the main one.
    static void writeMark(const CSubChart &subChart, int tag, XAction &action)
    {
        if (subChart.isMainSubChart())
            action.OnField(tag, nullptr, 0);
    }
    static bool readMark(CSubChart &subChart, int, const void *, int)
    {
        if (CProjectServices *project = ProjectOf(&subChart))
            project->Root().ExchAttr(-68, static_cast<CDataUnknown *>(&subChart), ciSubChart);
        return false;
    }
    static void writeOptions(const CSubChart &subChart, int tag, XAction &action)
    {
        action.OnField(tag, &subChart.m_options, 0);
    }
    static bool readOptions(CSubChart &subChart, int, const void *data, int)
    {
        return subChart.changeOptions(data) != 0;
    }
    static void writePair(const CSubChart &subChart, int tag, XAction &action)
    {
        action.OnField(tag, subChart.m_pair.data(), 2);
    }
    static bool readPair(CSubChart &subChart, int, const void *data, int count)
    {
        return subChart.changePair(data, count) != 0;
    }
    template <Format Member> static void writeFormat(const CSubChart &subChart, int tag,
                                                     XAction &action)
    {
        const CDataUnknown *format = (subChart.*Member).Get();
        const std::int32_t id = format ? const_cast<CDataUnknown *>(format)->GetId() : -1;
        action.OnField(tag, &id, 0);
    }
    static bool readFormat(CSubChart &subChart, int tag, const void *data, int)
    {
        return subChart.changeFormat(tag, data) != 0;
    }
    template <Format Member> static XObj *namedFormat(const CSubChart &subChart)
    {
        CDataUnknown *format = (subChart.*Member).Get();
        return format ? static_cast<XDataUnknown *>(format) : nullptr;
    }
    template <Format Member> static void remapFormat(CSubChart &subChart, XRecache &mapper)
    {
        RemapReference(mapper, subChart.*Member);
    }
    static constexpr fieldtable::FieldRow<CSubChart> rows[] = {
        {CSubChart::mainSubChartTag, 0, nullptr, &writeMark, &readMark,
         fieldtable::EFieldValue::Codec, 0, "main"},
        {CSubChart::optionsTag, 0, nullptr, &writeOptions, &readOptions,
         fieldtable::EFieldValue::Scalar, CSubChart::settingsChangedMask, "options"},
        {CSubChart::pairTag, 0, nullptr, &writePair, &readPair, fieldtable::EFieldValue::Array,
         CSubChart::settingsChangedMask, "pair", nullptr, nullptr, 2, 2},
        {CSubChart::boxFormatTag, 0, nullptr, &writeFormat<&CSubChart::m_boxFmt>, &readFormat,
         fieldtable::EFieldValue::ObjectId, CSubChart::formatChangedMask, "box-format",
         &namedFormat<&CSubChart::m_boxFmt>, &remapFormat<&CSubChart::m_boxFmt>},
        {CSubChart::backgroundTag, 0, nullptr, &writeFormat<&CSubChart::m_bckFmt>, &readFormat,
         fieldtable::EFieldValue::ObjectId, CSubChart::formatChangedMask, "background",
         &namedFormat<&CSubChart::m_bckFmt>, &remapFormat<&CSubChart::m_bckFmt>},
        {CSubChart::shadowTag, 0, nullptr, &writeFormat<&CSubChart::m_shadow>, &readFormat,
         fieldtable::EFieldValue::ObjectId, CSubChart::formatChangedMask, "shadow",
         &namedFormat<&CSubChart::m_shadow>, &remapFormat<&CSubChart::m_shadow>},
    };
};

int CSubChart::ExchAttr(int tag, const void *data, int count)
{
    int mask = 0;
    switch (tag) {
    case linkTag:
        return applyLink(static_cast<CDataUnknown *>(const_cast<void *>(data)), count != 0);
    case pairRestoreTag:
        if (const auto *kept = static_cast<const XVariant *>(data);
            kept && kept->GetKind() == xvComputed) {
            const double pair[] = {kept->GetComputedValue(), kept->GetComputedAuxiliary()};
            mask = changePair(pair, 2);
        }
        break;
    default:
        if (!fieldtable::ExchangeFieldRecord<CSubChart>(CSubChartFields::rows, *this, tag, data,
                                                        count, mask))
            mask = CDataTNamed::ExchAttr(tag, data, count);
        break;
    }
    if (mask)
        model_services::NoteChange(this, mask);
    return 0;
}

ERecordFault CSubChart::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CSubChart>(CSubChartFields::rows, tag))
        return fieldtable::CheckFieldRecord<CSubChart>(CSubChartFields::rows, tag, data, count);
    return CDataTNamed::CheckField(tag, data, count);
}

void CSubChart::SetDoublePair(double first, double second)
{
    if (NearlyEqual(first, m_pair[0]) && NearlyEqual(second, m_pair[1]))
        return;
    // The running step, or the step that ended last, keeps only the first old value, so a run
    // of changes (the layout placing the chart after a step) undoes in one go.
    if (CProjectServices *project = ProjectOf(this))
        project->Steps().MergeIntoLastDoing(this, pairRestoreTag, 0, m_pair[0], m_pair[1]);
    m_pair = {first, second};
}

// ---- writing ------------------------------------------------------------------------------

void CSubChart::RemapRefs(XRecache &mapper)
{
    fieldtable::RemapFieldReferences<CSubChart>(CSubChartFields::rows, *this, mapper);
}

void CSubChart::WriteHeader(XAction &action)
{
    fieldtable::ListFieldReferences<CSubChart>(CSubChartFields::rows, *this, action);
    CDataTNamed::WriteHeader(action);
}

void CSubChart::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CSubChart>(CSubChartFields::rows, *this, action,
                                             fieldtable::WrittenVersion(action));
    CDataTNamed::WriteOwnFields(action);
}

void CSubChart::WriteChildren(XAction &action)
{
    for (auto &entry : m_titles)
        action.OnChild(static_cast<XDataUnknown *>(entry.second.Get()));
    if (m_root)
        action.OnChild(static_cast<XDataUnknown *>(m_root.Get()));
    CDataTNamed::WriteChildren(action);
}

} // namespace kvx
