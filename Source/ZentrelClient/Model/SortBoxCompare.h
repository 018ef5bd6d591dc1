#pragma once
// XSortBoxCompare: the order of the boxes below a manager that the box sort gives, by up to
// three keys of the sort settings, each a field name (exact, letter case included) and a
// direction. The first key on which two boxes differ decides. On one key, boxes whose field
// has no value come before those with one, values follow the chart's order of field values
// (CComparer), and the direction turns that order round; a box whose design has no field of
// the key's name comes after every box that has one, whichever the direction. Objects that are
// no boxes come after the boxes. This is a strict weak order, so a sort by it gives the same
// order on every run, and boxes equal on every key keep their order in a stable sort.
//
// Each box's three keys are read once, the first time the box is compared, and kept for the
// comparer's life: one comparer serves one sort of one manager's boxes.

#include "Smorvale/Model/XCompare.h"
#include "Smorvale/Model/XObj.h"
#include "Tessarin/Services/ICompareCacher.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kvx {

class CSortInfo;
class XChFieldVal;
class XChPosition;

class XSortBoxCompare final : public CObj, public XCompare
{
public:
    /// `sort` (not owned, may be null: every box equal) must outlive the comparer.
    explicit XSortBoxCompare(const CSortInfo *sort);
    ~XSortBoxCompare() override;
    XSortBoxCompare(const XSortBoxCompare &) = delete;
    XSortBoxCompare &operator=(const XSortBoxCompare &) = delete;

    /// Boxes (positions).
    int GetSortedClassId() override;
    int Compare(XObj *first, XObj *second) override;

private:
    /// What a box has of one key.
    struct SKey
    {
        enum class EHas { noField, noValue, value } has = EHas::noField;
        XPtr<XChFieldVal> value;
        CCompareKey compareKey;
    };
    using SKeys = std::array<SKey, 3>;

    const SKeys &keysOf(XChPosition *box);
    /// One key's order of two boxes before its direction; `afterAll` tells the caller that
    /// the answer stands whatever the direction (a box without the field).
    int compareKey(const SKey &first, const SKey &second, bool &afterAll);

    const CSortInfo *m_sort;
    /// The field definitions each key's name names; found with the first box.
    std::array<std::vector<long>, 3> m_definitions;
    bool m_definitionsFound = false;
    std::unordered_map<XChPosition *, std::unique_ptr<SKeys>> m_keys;
    std::unique_ptr<ICompareCacher> m_cache;
};

} // namespace kvx
