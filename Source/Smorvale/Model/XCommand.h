#pragma once

// XCommand: one editing request for a project. Editing code makes a command as a local value
// and hands it to the project's ExecuteCommand, which interprets the kind and runs the change
// as one undo step; a failed command leaves a result code in the project.

#include <cstdint>

class QString;

#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

class XCompare;
class XIterator;
class XProperty;

/// What a command asks of the project.
enum ECommandKind : std::int32_t {
    ckNone = 0,
    ckReadChart = 1,    ///< value: a reader; the access filter reads the chart from it
    ckWriteChart = 2,   ///< value: a writer; the access filter writes the chart to it
    ckCreate = 3,       ///< value: class id (high word) and object id (low word)
    ckDelete = 4,       ///< no value
    ckSetValue = 5,     ///< value: the new value of every target
    ckSetProperty = 6,  ///< value: a property or an iterator over properties
    ckLinkTo = 7,       ///< value: a person or a position
    ckMoveAfter = 8,    ///< value: the reference object
    ckMoveBefore = 9,   ///< value: the reference object
    ckSort = 10,        ///< value: a comparer
    ckUndoRedo = 11,    ///< value: an integer, negative to undo, positive to redo
    ckTrack = 12,       ///< value: an integer for the change tracking
    ckBranchStyle = 13, ///< value: an integer branch style
    ckAttach = 14,      ///< value: the reference position, tagged with the mode
    ckAddLink = 15,     ///< value: an object or an iterator of objects
    ckAddLinkOther = 16,///< as ckAddLink, the other side
    ckMoveTo = 17,      ///< value: the new holder
};

class XCommand
{
public:
    /// Kind 0, no value, no target.
    XCommand() = default;
    /// Any kind with an object value (which may be null) and a target.
    XCommand(std::int32_t kind, XObj *value, XObj *target);
    /// Kind 3: an object of that class and id under every target.
    XCommand(XObj *target, std::int32_t classId, std::int32_t id);
    /// Kind 4: deletes the target (an object or an iterator over objects).
    explicit XCommand(XObj *target);
    /// Kind 5: sets the value on every target.
    XCommand(XObj *target, const XVariant &value);
    /// Kind 6: applies a property (or an iterator over properties) to every target.
    XCommand(XObj *target, XProperty *property);
    /// Kind 10: sorts the target's positions or drawings.
    XCommand(XObj *target, XCompare *comparer);
    /// Kind 13: collects the branch style of the positions of `targets`.
    XCommand(XIterator *targets, std::int32_t branchStyle);
    /// Kind 14: attaches the targets to `reference` in `mode`.
    XCommand(XObj *target, XObj *reference, std::int32_t mode);

    // Builders by the value they carry.
    /// Kind 4 on `target`.
    static XCommand ForObject(XObj *target) { return XCommand(target); }
    /// Kind 5 with `value`.
    static XCommand ForVariant(XObj *target, const XVariant &value) { return {target, value}; }
    /// Kind 5 with a text value.
    static XCommand ForText(XObj *target, const QString &text);
    /// Kind 6 with a property.
    static XCommand ForValue(XObj *target, XProperty *property) { return {target, property}; }
    /// Kind 10 with a comparer.
    static XCommand ForSort(XObj *target, XCompare *comparer) { return {target, comparer}; }
    /// Any kind with an integer value (kinds 11, 12, 13).
    static XCommand ForInteger(std::int32_t kind, std::int32_t value, XObj *target);

    XCommand(const XCommand &other);
    XCommand &operator=(const XCommand &other);
    /// Clears the value and releases the target.
    virtual ~XCommand();

    std::int32_t m_kind = ckNone;
    XVariant m_value;
    XPtr<XObj> m_target;
};

} // namespace kvx
