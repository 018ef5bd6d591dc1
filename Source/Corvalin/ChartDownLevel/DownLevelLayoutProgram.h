#pragma once

// ZTX::CDownLevelLayoutProgram: a version 5 box layout as the version 4.1 layout record 0x0023
// describes it: four margins and a program of byte codes that names, line by line, the fields
// above the box (area row -2, two places a line), inside it (one line per body row that shows
// a field, its columns in order, a separator code after the first place when the row has a
// drawn grid line below it) and below it (area row -1).
//
// Codes: 1 and a field number (255 an empty place), 3 and 0 or 1 a separator (0 for a line
// that is on), 6 end of a line, 4 end of the area above, 5 end of the inside, 0 end of the
// area below and of the program. Only the first 30 fields of the field list can be named: a
// field further on, or one the list does not hold, is left out as if its place were empty.

#include <QtCore/QByteArray>

#include <cstdint>
#include <vector>

namespace kvxls {
class ILSBoxLayout;
class ILSItemsRow;
} // namespace kvxls

namespace ZTX {

class CDownLevelFieldList;
class CRecordStream;

class CDownLevelLayoutProgram
{
public:
    enum ECode : std::uint8_t {
        lpEndBelow = 0,
        lpField = 1,
        lpSeparator = 3,
        lpEndAbove = 4,
        lpEndInside = 5,
        lpEndLine = 6,
    };
    static constexpr std::uint8_t emptyPlace = 255;

    CDownLevelLayoutProgram(kvxls::ILSBoxLayout &layout, const CDownLevelFieldList &fields);

    /// The program's bytes.
    QByteArray Program();
    /// Record 0x0023 of layout number `number`: the margins, then the program.
    bool Write(CRecordStream &stream, std::uint16_t number);

private:
    /// The field number an item names, or -1 when it names none the program can hold.
    int fieldNumberOf(kvxls::ILSItemsRow &row, int item);
    void area(int row, QByteArray &out);
    void inside(int rows, int columns, QByteArray &out);
    /// The first items row of `cell`'s list at or after `at` that is not empty (`at` moved
    /// to it, or past the end).
    kvxls::ILSItemsRow *nextItemsRow(int row, int column, int &at, int count);
    /// The next field number of `row` from item `at` on (`at` moved to it), or 255.
    int nextField(kvxls::ILSItemsRow *row, int &at);
    int rowCount(int row, int column);

    kvxls::ILSBoxLayout &m_layout;
    const CDownLevelFieldList &m_fields;
};

} // namespace ZTX
