#pragma once

// The record tree of an organisation, independent of the charts that draw it: the hierarchy is
// its root and every record a node. A node answers one step of the tree at a time (its peers,
// the nodes directly below it); callers that walk the whole tree keep their own stack, so that
// no walk depends on the depth of the tree.

#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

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

} // namespace kvx
