#pragma once

// XHeldValuesWalk: a walk over persons' content that wants the values a person holds and
// nothing in place of its empty fields. The stored form lists an empty value for every person
// field that holds nothing (see CPerson::WriteChildren); a walk that copies a whole project or
// marks what it reaches gains nothing from those made-up values, since the field definitions
// they would name are the project's own and come with it.

#include <cstddef>

namespace kvx {

class CBoxValueTable;
class CDataUnknown;
class XAction;

class XHeldValuesWalk
{
public:
    /// True when persons hand this walk the values they hold only.
    virtual bool TakesHeldValuesOnly() const = 0;
    /// True when this walk passes over a value a holder (a person or a box) makes for it from
    /// its table of values, and over the connectors a box makes for it from the ones it only
    /// implies (objects that join no tree): a mark pass counts such an object as marked already
    /// and follows nothing from it, and a copy passing through an unmarked holder copies none
    /// of its content, so the holder need not make it. False unless a walk says so.
    virtual bool PassesTableValues() const { return false; }
    /// True when this walk passes over the connectors a box only implies (fresh connectors
    /// that hold nothing of their own), whatever it does with table values: besides where it
    /// passes table values, a copy whose every box gets such connectors of its own when it is
    /// made. PassesTableValues unless a walk says more.
    virtual bool PassesImpliedConnectors() const { return PassesTableValues(); }
    /// Takes the value `holder` keeps at `at` in its table of values as the child its value
    /// object would be, without the object; false when the walk wants the object, which the
    /// holder then makes for it. False unless a walk says so.
    virtual bool WritesTableEntry(CDataUnknown &holder, const CBoxValueTable &table,
                                  std::size_t at)
    {
        (void)holder;
        (void)table;
        (void)at;
        return false;
    }
    /// Takes the entries `holder` keeps in its table from `from` on, one after the other as
    /// WritesTableEntry takes each, and stops at the first it wants an object for; the index of
    /// that entry (the table's size when it took them all). A walk that takes a whole run in
    /// one go checks once what WritesTableEntry checks for every entry.
    virtual std::size_t WritesTableEntries(CDataUnknown &holder, const CBoxValueTable &table,
                                           std::size_t from);
    /// Takes the empty field `fieldDefId` of `holder`, a person field that holds nothing, as
    /// the child its stand-in would be, without the stand-in; false when the walk wants the
    /// stand-in, which the holder then makes for it. False unless a walk says so.
    virtual bool PassesEmptyField(CDataUnknown &holder, int fieldDefId)
    {
        (void)holder;
        (void)fieldDefId;
        return false;
    }
    /// Takes the connector `id` that `box` only implies (a fresh connector that holds nothing
    /// of its own) as the child that connector would be, without the box making it for every
    /// box; false when the walk wants the object, which the box then makes for it. False
    /// unless a walk says so.
    virtual bool WritesImpliedConnector(CDataUnknown &box, int id)
    {
        (void)box;
        (void)id;
        return false;
    }

protected:
    ~XHeldValuesWalk() = default;
};

/// Whether `action` is a walk that takes persons' held values only.
bool TakesHeldValuesOnly(XAction &action);

} // namespace kvx
