#pragma once

// ZTX::IDownLevelBoxTables: what the down-level box tree and box records ask of the body
// writer that owns the tables of one save (layouts, fonts, backgrounds) and the field list.
// The box writers only walk the tree and write the fixed records of each box; everything
// numbered through a table is answered here, so that a box refers to the same entry the body
// wrote before the boxes.

#include <cstdint>

namespace kvx {
class XChPosition;
}

namespace ZTX {

class IDownLevelBoxTables
{
public:
    virtual ~IDownLevelBoxTables() = default;

    /// The pre-pass meets a box that stands on its own (position kinds 2 to 4): its layout and
    /// the fonts of its values enter the tables.
    virtual void CollectBox(kvx::XChPosition *box) = 0;
    /// The number of the box's layout in the layout table, looked up only; -1 when the table
    /// does not hold it.
    virtual int LayoutNumberOf(kvx::XChPosition *box) = 0;
    /// The number of the box's background (not a plain fill) in the background table, added
    /// when new; -1 when it has none the table can hold.
    virtual int BackgroundNumberOf(kvx::XChPosition *box) = 0;
    /// Writes the box's field values (group 0x4008 and its continuation); false when a record
    /// could not be written.
    virtual bool WriteFieldValues(kvx::XChPosition *box) = 0;
};

} // namespace ZTX
