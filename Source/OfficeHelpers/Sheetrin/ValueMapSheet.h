#pragma once
// CValueMapSheet: a workbook's first sheet read as a value-mapping list. The first row names
// the columns when it holds them (compared without regard to case: "Value" the key column;
// "Maps To", "MapsTo", "Map To" or "MapTo" the mapped column; "Default" the default column);
// without them the key is the first column and the mapped text the second, and no row is a
// default. Data rows start at the second row when the filling object leaves the first out.
// The whole sheet is read before the first row is handed on, so a workbook that cannot be
// read hands on nothing.

#include "OfficeHelpers/Sheetrin/TableWorkbookReader.h"

namespace kvx {

class IHelpXlsFilling;

class CValueMapSheet
{
public:
    struct SColumns
    {
        int key = 0;
        int mapsTo = 1;
        int isDefault = -1; ///< none
    };

    /// The columns the header row `first` names.
    static SColumns ColumnsOf(const CTableWorkbookReader::Row &first);
    /// Reads the filling object's file and hands it every data row; the reader's result.
    static CTableWorkbookReader::EReadResult Read(IHelpXlsFilling &filling,
                                                  QString *error = nullptr);
    /// Hands `filling` the data rows of `rows`.
    static void Fill(const CTableWorkbookReader::Rows &rows, IHelpXlsFilling &filling);
};

} // namespace kvx
