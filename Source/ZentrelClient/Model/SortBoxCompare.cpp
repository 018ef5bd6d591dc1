#include "ZentrelClient/Model/SortBoxCompare.h"

#include "Corvalin/Model/ClassIds.h"
#include "Panovex/Sorting/SortInfo.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Services/ComparePairKeys.h"
#include "Tessarin/Services/Comparer.h"

namespace kvx {

XSortBoxCompare::XSortBoxCompare(const CSortInfo *sort)
    : m_sort(sort)
    , m_cache(std::make_unique<CComparePairKeys>())
{}

XSortBoxCompare::~XSortBoxCompare() = default;

int XSortBoxCompare::GetSortedClassId()
{
    return ciPosition;
}

const XSortBoxCompare::SKeys &XSortBoxCompare::keysOf(XChPosition *box)
{
    std::unique_ptr<SKeys> &kept = m_keys[box];
    if (kept)
        return *kept;
    if (!m_definitionsFound) {
        // Names mean the same for every box of one project.
        for (int key = 0; key < CSortInfo::kKeys; ++key)
            m_definitions[key] = CComparer::FieldDefIdsByName(box, m_sort->m_sortKeys[key]);
        m_definitionsFound = true;
    }
    kept = std::make_unique<SKeys>();
    for (int key = 0; key < CSortInfo::kKeys; ++key) {
        SKey &own = (*kept)[key];
        XChField *field = nullptr;
        if (!CComparer::GetFieldByIds(&field, box, m_definitions[key]) || !field)
            continue;
        XPtr<XChField> held;
        held.Attach(field); // the reference the look-up handed out
        own.has = SKey::EHas::noValue;
        if (held->GetFieldVal(&own.value) && own.value) {
            own.has = SKey::EHas::value;
            CComparer::MakeCompareKey(own.value.Get(), own.compareKey);
        }
    }
    return *kept;
}

int XSortBoxCompare::compareKey(const SKey &first, const SKey &second, bool &afterAll)
{
    afterAll = false;
    using EHas = SKey::EHas;
    if (first.has == EHas::noField || second.has == EHas::noField) {
        afterAll = true;
        return first.has == second.has ? 0 : (first.has == EHas::noField ? 1 : -1);
    }
    if (first.has == EHas::noValue || second.has == EHas::noValue)
        return first.has == second.has ? 0 : (first.has == EHas::noValue ? -1 : 1);
    auto *keys = static_cast<CComparePairKeys *>(m_cache.get());
    keys->Set(first.value.Get(), &first.compareKey, second.value.Get(), &second.compareKey);
    return CComparer::CompareFieldVals(first.value.Get(), second.value.Get(), keys);
}

int XSortBoxCompare::Compare(XObj *first, XObj *second)
{
    if (!m_sort || m_sort->IsSortEmpty() || first == second)
        return 0;
    XPtr<XChPosition> a(first);
    XPtr<XChPosition> b(second);
    if (!a || !b)
        return a ? -1 : (b ? 1 : 0);
    const SKeys &ofA = keysOf(a.Get());
    const SKeys &ofB = keysOf(b.Get());
    for (int key = 0; key < CSortInfo::kKeys; ++key) {
        if (m_sort->m_sortKeys[key].isEmpty())
            continue;
        bool afterAll = false;
        const int order = compareKey(ofA[key], ofB[key], afterAll);
        if (order != 0)
            return afterAll || m_sort->m_ascending[key] ? order : -order;
    }
    return 0;
}

} // namespace kvx
