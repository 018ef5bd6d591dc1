#pragma once
// COlderWorkbookReader: the first sheet of an older binary workbook (".xls") read by FreeXL.
// FreeXL is not safe against every damaged file (a fault inside it was found by fuzzing), so
// it runs in a child process of its own that hands the rows back through a pipe: a fault, a
// hang past the time allowed or an answer that does not read ends as a damaged workbook, never
// as a fault of the program, and the rows given are left untouched.

#include "OfficeHelpers/Sheetrin/TableWorkbookReader.h"

namespace kvx {

class COlderWorkbookReader
{
public:
    /// How long the child may take before it is stopped.
    static constexpr int kMostMilliseconds = 60000;

    static CTableWorkbookReader::EReadResult Read(const QString &path,
                                                  CTableWorkbookReader::Rows &rows);

private:
    /// FreeXL's read, in the process that calls it.
    static CTableWorkbookReader::EReadResult readHere(const QString &path,
                                                      CTableWorkbookReader::Rows &rows);
};

} // namespace kvx
