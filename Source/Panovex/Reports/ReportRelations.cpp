#include "Panovex/Reports/ReportRelations.h"

#include "Corvalin/Position/Position.h"
#include "Panovex/ChartView/XARObjList.h"
#include "Panovex/Reports/ReportGridTexts.h"
#include "Panovex/Reports/ReportObjectValues.h"
#include "Smorvale/Model/XChPosition.h"

#include <cstdlib>

namespace ReportControl {

using namespace kvx;
using Report::ReportGridTexts;

namespace {

constexpr int kCodeNone = 0;
constexpr int kCodeSelf = 2;
constexpr int kCodeSubordinate = 3;
constexpr int kCodeManager = 4;
constexpr int kCodePeers = 5;
/// The kind of a box that holds several boxes (the engine lists its members).
constexpr int kMultiBoxKind = 1;

XChPosition *linkedOrSelf(XChPosition *position)
{
    XPtr<XChPosition> linked;
    if (position && position->GetLinkedPosition(&linked) && linked)
        return linked.Get();
    return position;
}

bool isMemberOf(XChPosition *member, XChPosition *box)
{
    CPosition *own = CPosition::Of(box);
    CPosition *candidate = CPosition::Of(member);
    if (!own || !candidate)
        return false;
    for (const XPtr<CPosition> &child : own->Children())
        if (child.Get() == candidate)
            return true;
    return false;
}

} // namespace

CReportRelations::CReportRelations(CXARObjList *references, int displayMode, bool includePeers)
    : m_references(references)
    , m_displayMode(displayMode)
    , m_includePeers(includePeers)
{
    if (m_references)
        for (const XPtr<XObj> &object : m_references->Objects())
            if (XChPosition *position = ReportObjectValues::PositionOf(object.Get()))
                m_referencePositions.push_back(position);
}

XChPosition *CReportRelations::ManagerOf(XChPosition *position)
{
    CPosition *own = CPosition::Of(linkedOrSelf(position));
    if (!own)
        return nullptr;
    XPtr<XChPosition> manager;
    own->GetManager(&manager);
    return manager.Get();
}

int CReportRelations::LevelOf(XChPosition *position)
{
    if (!position)
        return 0;
    // Climbs to the first box whose level is known (or the top), then counts back down.
    std::vector<XChPosition *> chain;
    int level = 0;
    for (XChPosition *at = position; at;) {
        if (const auto known = m_levels.find(at); known != m_levels.end()) {
            level = known->second;
            break;
        }
        chain.push_back(at);
        if (chain.size() > 1000000)
            break; // a cycle would be an engine fault; never climb forever
        at = ManagerOf(at);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        m_levels[*it] = ++level;
    return m_levels[position];
}

bool CReportRelations::Related(XChPosition *a, XChPosition *b, int &distance)
{
    distance = LevelOf(a) - LevelOf(b);
    if (distance == 0)
        return ManagerOf(a) == ManagerOf(b);
    XChPosition *deeper = distance > 0 ? a : b;
    XChPosition *shallower = distance > 0 ? b : a;
    XChPosition *at = deeper;
    for (int step = 0; step < std::abs(distance) - 1; ++step) {
        XChPosition *manager = ManagerOf(linkedOrSelf(at));
        if (!manager)
            break;
        at = manager;
        if (at == shallower)
            break;
    }
    XChPosition *manager = ManagerOf(linkedOrSelf(at));
    if (!manager)
        return false;
    if (manager == shallower)
        return true;
    return manager->GetKind() == kMultiBoxKind && isMemberOf(shallower, manager);
}

int CReportRelations::TextTo(XChPosition *reference, XChPosition *position, QString &out,
                             int &distance)
{
    out.clear();
    distance = 0;
    if (!reference || !position)
        return kCodeNone;
    if (reference == position) {
        out = ReportGridTexts::Text(ReportGridTexts::kSelf);
        return kCodeSelf;
    }
    int d = 0;
    if (!Related(reference, position, d))
        return kCodeNone;
    if (d != 0) {
        distance = d;
        out = ReportGridTexts::Level(std::abs(d)) + QLatin1Char(' ') +
              ReportGridTexts::Text(d > 0 ? ReportGridTexts::kManager
                                          : ReportGridTexts::kSubordinate);
        return d > 0 ? kCodeManager : kCodeSubordinate;
    }
    if (!m_includePeers)
        return kCodeNone;
    out = ReportGridTexts::Text(ReportGridTexts::kPeers);
    return kCodePeers;
}

const std::vector<XChPosition *> &CReportRelations::TopsOf(XChPosition *position)
{
    CPosition *root = CPosition::Of(position);
    while (root) {
        XPtr<XChPosition> parent;
        if (!root->GetParent(&parent) || !parent)
            break;
        root = CPosition::Of(parent.Get());
    }
    XChPosition *key = root;
    if (const auto known = m_tops.find(key); known != m_tops.end())
        return known->second;
    std::vector<XChPosition *> &tops = m_tops[key];
    // A record box is a top box; any other box (the root, a group) stands for its children.
    std::vector<CPosition *> open;
    if (root)
        open.push_back(root);
    while (!open.empty()) {
        CPosition *at = open.front();
        open.erase(open.begin());
        if (at->IsRecordBox()) {
            tops.push_back(at);
            continue;
        }
        std::size_t insertAt = 0;
        for (const XPtr<CPosition> &child : at->Children())
            open.insert(open.begin() + std::ptrdiff_t(insertAt++), child.Get());
    }
    return tops;
}

int CReportRelations::Text(XObj *object, QString &out)
{
    auto found = m_texts.find(object);
    if (found == m_texts.end())
        found = m_texts.emplace(object, compute(object)).first;
    out = found->second.text;
    return found->second.distance;
}

CReportRelations::SText CReportRelations::compute(XObj *object)
{
    SText result;
    XChPosition *position = ReportObjectValues::PositionOf(object);
    if (!position) {
        if (ReportObjectValues::IsPerson(object) && ReportObjectValues::PersonHasNoManager(object))
            result.text = ReportGridTexts::Text(ReportGridTexts::kNoManager);
        return result;
    }
    return computeForPosition(position);
}

CReportRelations::SText CReportRelations::computeForPosition(XChPosition *position)
{
    SText result;
    switch (m_displayMode) {
    case 0: {
        const std::vector<XChPosition *> &references =
            m_referencePositions.empty() ? TopsOf(position) : m_referencePositions;
        bool found = false;
        for (XChPosition *reference : references) {
            QString text;
            int distance = 0;
            const int code = TextTo(reference, position, text, distance);
            if (code == kCodeSelf)
                return {text, 0};
            if (!found && (code == kCodeSubordinate || code == kCodeManager ||
                           code == kCodePeers)) {
                result = {text, distance};
                found = true;
            }
        }
        return result;
    }
    case 1:
        if (m_references && m_references->Contains(position))
            result.text = ReportGridTexts::Text(ReportGridTexts::kSelection);
        return result;
    case 3:
    case 4: {
        const std::vector<XChPosition *> &tops = TopsOf(position);
        for (XChPosition *top : tops)
            if (top == position)
                return {ReportGridTexts::Text(ReportGridTexts::kTop), 0};
        bool found = false;
        for (XChPosition *top : tops) {
            QString text;
            int distance = 0;
            if (TextTo(top, position, text, distance) == kCodeNone)
                continue;
            if (!found || std::abs(distance) < std::abs(result.distance)) {
                result = {text, distance};
                found = true;
            }
            if (distance == 0)
                break;
        }
        return result;
    }
    default:
        return result;
    }
}

} // namespace ReportControl
