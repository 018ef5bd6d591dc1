#pragma once

// The record tree of an organisation, independent of the charts that draw it: the hierarchy is
// its root and every record a node. A node answers one step of the tree at a time (its peers,
// the nodes directly below it); callers that walk the whole tree keep their own stack, so that
// no walk depends on the depth of the tree.

#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XPtr.h"

#include <cstddef>
#include <vector>

namespace kvx {

// Walks over a large organisation cast every node they meet from XObj to a node interface. A
// run-time cast across the model's deep class trees costs far more than the step itself, and
// the nodes of one walk are all of one or two classes: the cast remembers, per thread, the last
// virtual table it met at the XObj part of an object and the place of the interface relative
// to that part, and runs the full cast only for another table. The table identifies the layout
// exactly (objects under construction or destruction have tables of their own), so a
// remembered place is never applied to an object laid out differently.
template <class T> struct XRememberedCast
{
    static T *cast(XObj *object)
    {
        thread_local const void *lastTable = nullptr;
        thread_local std::ptrdiff_t lastOffset = 0;
        const void *table = *reinterpret_cast<const void *const *>(object);
        if (table == lastTable)
            return reinterpret_cast<T *>(reinterpret_cast<char *>(object) + lastOffset);
        T *result = dynamic_cast<T *>(object);
        if (result) {
            lastTable = table;
            lastOffset = reinterpret_cast<char *>(result) - reinterpret_cast<char *>(object);
        }
        return result;
    }
};

class XChPosition;
class XChSubChart;

class XChBackBone : public virtual XObj
{
public:
    /// The node's peers into `out` (never null after the call); answers their number. The
    /// default has none.
    virtual int GetPeers(XPtr<XIterator> *out);
    /// The nodes directly below this one into `out` (never null after the call); answers
    /// their number. The default has none.
    virtual int GetDown(XPtr<XIterator> *out);
    /// Appends the nodes directly below this one to `below`, in the order GetDown lists them,
    /// without a reference of their own (the tree holds its nodes while it is not changed);
    /// answers how many. A walk of the whole tree keeps one list for all its steps instead of
    /// an iterator a node. The default appends what GetDown hands out.
    virtual int AppendDown(std::vector<XObj *> &below);
};

// An end of an auxiliary line at the level of the organisation: a record, or the hierarchy
// itself when an end is no record. The answers add no reference.
class XChAuxBox : public virtual XObj
{
public:
    /// This end's box in `subChart`; null when it has none there.
    virtual XChPosition *GetBoxInSubChart(XChSubChart *subChart) = 0;
    /// The end that `box` stands for: its record, or the hierarchy when the box (or its
    /// record) is missing.
    virtual XChAuxBox *GetAuxBoxOf(XChPosition *box) = 0;
    /// The record's id; -1 for the hierarchy.
    virtual int GetAuxId() = 0;
};

template <> struct XCastTraits<XChBackBone> : XRememberedCast<XChBackBone>
{};

} // namespace kvx
