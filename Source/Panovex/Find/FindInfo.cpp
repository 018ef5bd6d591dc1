#include "Panovex/Find/FindInfo.h"

#include "Panovex/Find/CommonSettings.h"
#include "Panovex/Find/FindCallback.h"
#include "Panovex/Find/FindInfoSettings.h"
#include "Panovex/Find/FindSelector.h"
#include "Panovex/Find/FindSettingsContainer.h"
#include "Panovex/Find/FindTexts.h"
#include "Panovex/Find/ReplaceSettings.h"

#include <iterator>

namespace nsFind {

FindInfo::FindInfo(IFindCallback *callback, IFindSettingsContainer *container,
                   const std::shared_ptr<CommonSettings> &common)
    : m_callback(callback)
    , m_container(container)
    , m_current(m_hits.end())
    , m_settings(std::make_shared<FindInfoSettings>(common))
{}

FindInfo::~FindInfo() = default;

const EditFieldSelector *FindInfo::CurrentHit() const
{
    if (m_hits.empty() || m_current == m_hits.end() || m_current == m_hits.begin())
        return nullptr;
    return m_current->get();
}

void FindInfo::Collect(bool force)
{
    if (!m_processor || !m_callback)
        return;
    kvx::XChSubChart *subChart = m_callback->GetSubchart();
    const FindConditions conditions = m_processor->Conditions();
    if (!force && m_collected && !m_changed && m_collectedBy == m_processor &&
        conditions == m_conditions &&
        !(conditions.area == 2 && (m_selectionChanged || m_settings->SelectionChanged.Value())) &&
        !(conditions.area == 1 && subChart != m_collectedIn))
        return;
    if (!subChart)
        return;
    m_hits.clear();
    m_hits.push_back(nullptr); // the start mark
    m_callback->EnumeratePosition(conditions.area, [this](kvx::XChPosition *position) {
        m_processor->CollectSelectors(position, m_hits);
    });
    m_restart = true;
    m_current = m_hits.end();
    m_collected = true;
    m_conditions = conditions;
    m_collectedBy = m_processor;
    m_collectedIn = subChart;
    m_changed = false;
    m_selectionChanged = false;
    m_settings->SelectionChanged.Set(false);
}

bool FindInfo::DoFind(int flags)
{
    if (!m_container)
        return false;
    CommonSettings &common = m_container->GetCommonSettings();
    const int searchType = common.SearchType.Value();
    bool result = true;
    if (searchType == 0)
        result = FindAll(flags & eProbe);
    else if (searchType == 1)
        result = FindNext(flags & eProbe, flags & eBackward, true);
    if (!(flags & eProbe)) {
        const std::shared_ptr<FindsHistories> histories = common.FindsHistories.Value();
        const FindsHistories current;
        common.FindsHistories.Set((histories ? *histories : current).Add(common.FindWhat.Value()));
    }
    return result;
}

bool FindInfo::replaceCurrent()
{
    if (!m_processor || !m_processor->Replaces() || !m_container ||
        m_container->GetReplaceSettings().ReplaceType.Value() != 1)
        return false;
    const EditFieldSelector &hit = **m_current;
    const ReplaceSettings &replace = m_container->GetReplaceSettings();
    const QString with = replace.ReplaceWith.Value();
    const FindConditions &conditions = m_conditions;
    const QString found = conditions.blank ? QString() : conditions.findWhat;
    if (hit.Replace(m_callback, m_callback->GetProject(), found, with, conditions.matchCase)) {
        // The later hits of the field move with its text.
        const int delta = hit.Length() - static_cast<int>(with.size());
        for (auto later = std::next(m_current); later != m_hits.end(); ++later) {
            if (!*later || (*later)->Field() != hit.Field())
                break;
            if ((*later)->Start() > hit.Start())
                (*later)->Shift(delta);
        }
    }
    return true; // the hit was visited for replacing: it is dropped either way
}

bool FindInfo::FindNext(bool probe, bool backward, bool interactive)
{
    if (!m_callback || !m_container)
        return false;
    const auto farEnd = [this, backward] { return backward ? m_hits.begin() : m_hits.end(); };
    const bool more = m_hits.size() > 1 && (m_restart || m_current != farEnd());
    bool atEnd = false;
    if (more && !probe) {
        bool replaced = false;
        if (m_current != m_hits.end() && m_current != m_hits.begin())
            replaced = replaceCurrent();
        if (m_restart) {
            m_current = backward ? m_hits.end() : m_hits.begin();
            m_restart = false;
        }
        const FindHits::iterator stale = replaced ? m_current : m_hits.end();
        if (backward)
            --m_current;
        else
            ++m_current;
        if (stale != m_hits.end() && stale != m_hits.begin())
            m_hits.erase(stale);
        atEnd = m_current == farEnd();
        if (!atEnd)
            (*m_current)->Select(m_callback, m_container->GetCommonSettings().SearchType.Value());
    } else {
        atEnd = m_hits.size() > 1;
        if (m_hits.size() <= 1 && interactive && !probe)
            m_callback->ShowMessage(IFindCallback::eNothingFound);
    }
    if (interactive && atEnd && !probe) {
        if (m_container->GetReplaceSettings().ReplaceType.Value() == 1) {
            m_callback->ShowMessage(IFindCallback::eSearchCompleted);
        } else if (m_callback->ShowMessage(IFindCallback::eEndReached)) {
            m_restart = true;
            return FindNext(probe, backward, true);
        }
    }
    return more;
}

bool FindInfo::FindAll(bool probe)
{
    if (!m_callback || !m_container)
        return false;
    const bool result = m_hits.size() > 1;
    if (result && !probe) {
        const bool replacing = m_container->GetReplaceSettings().ReplaceType.Value() == 1;
        m_current = m_hits.end();
        m_restart = true;
        if (replacing)
            m_callback->BeginTransaction(FindTexts::Text(FindTexts::kReplaceAllStep));
        else
            m_callback->BeginGroupSelection();
        while (true) {
            FindNext(false, false, false);
            if (m_current == m_hits.end())
                break;
        }
        if (replacing) {
            m_callback->EndTransaction();
            m_callback->ShowMessage(IFindCallback::eReplaceCompleted);
        } else {
            m_callback->EndGroupSelection();
        }
        m_restart = true;
    }
    if (!result && !probe)
        m_callback->ShowMessage(IFindCallback::eNothingFound);
    return result;
}

} // namespace nsFind
