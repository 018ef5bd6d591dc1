#pragma once

// Type changes of a step: when a field definition changes its type or leaves the project, or a
// constant changes its value, every formula that refers to it must follow. The project records
// each changed object once per step (the value of its first report, the removed flag of its
// latest) and hands the model objects, and at the end of the step the observers, a map from
// the changed object to its change, the map the formula engine's re-typing takes.

#include "Smorvale/Expression/ExprMapIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <map>

namespace kvx {

class CDataUnknown;
class XDataAction;

// The model's name for a recorded change: the formula engine's interface.
class ITypeChange : public expression::ITypeChange
{
public:
    /// The value recorded with the object's first report into `out`; true when `out` is not
    /// empty (its type is not 0).
    bool GetValue(XVariant &out) const { return GetRecordedValue(out); }
};

class CTypeChange final : public ITypeChange
{
public:
    CTypeChange() = default;
    CTypeChange(const CTypeChange &) = default;
    CTypeChange &operator=(const CTypeChange &) = default;
    ~CTypeChange() override = default;

    bool IsRemoved() const override { return m_removed; }
    bool GetRecordedValue(XVariant &out) const override;

    XVariant m_value; ///< a field leaving the project: empty, typed by its value type
    bool m_removed = false;
};

/// The map handed to model objects and the formula engine.
using TypeChangeMap = std::map<XObj *, const ITypeChange *>;

// The type changes of one step, each changed object held by one reference until Clear.
class CTypeChangeLog
{
public:
    CTypeChangeLog() = default;
    ~CTypeChangeLog() { Clear(); }
    CTypeChangeLog(const CTypeChangeLog &) = delete;
    CTypeChangeLog &operator=(const CTypeChangeLog &) = delete;

    /// Records a report of `object`: the first one in the step keeps `value`, every one sets
    /// the removed flag. Answers the object's entry.
    const CTypeChange &Record(CDataUnknown *object, const XVariant &value, bool removed);
    /// Every change of the step into `out`; answers whether there is any.
    bool Fill(TypeChangeMap &out) const;
    bool IsEmpty() const { return m_changes.empty(); }
    /// Forgets the step's changes (values emptied, references released).
    void Clear();
    void Swap(CTypeChangeLog &other) noexcept { m_changes.swap(other.m_changes); }

    /// Tells `root` and the objects below it, parents first, about one change; the walk does
    /// not enter boxes, records and persons, below which nothing answers a type change.
    static void Broadcast(CDataUnknown &root, CDataUnknown *object, const CTypeChange &change);

private:
    std::map<CDataUnknown *, CTypeChange> m_changes;
};

} // namespace kvx
