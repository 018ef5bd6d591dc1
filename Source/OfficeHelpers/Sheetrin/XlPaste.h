#pragma once
// The spreadsheet target of a table export: the table written as a workbook to the given file,
// or, without one, to a private file of the user's that is then opened by the desktop's
// spreadsheet program.

#include "OfficeHelpers/Sheetrin/AdvExportExcelInfo.h"

#include <QtCore/QString>

#include <list>

namespace kvx {

class ILinkLauncher;

/// Writes `text` with its column records as a workbook at `path`; an empty path writes a new
/// private file and opens it for the user. `keepOpen`, `isNT` and the two switches have no
/// counterpart here. True when the workbook was written (and, without a path, handed to the
/// desktop); a private workbook no program took is removed again.
bool g_fnDoXlPaste(bool newWorkbook, const QString &path,
                   const std::list<CAdvExportExcelInfo> *columns, bool keepOpen, bool isNT,
                   const QString &text, bool visible);

/// Names the launcher that hands a workbook without a path to the desktop (none: the
/// desktop's own); answers the one named before.
ILinkLauncher *SetWorkbookLauncher(ILinkLauncher *launcher);

/// Where a workbook without a path goes: a new file in the user's private folder of exports.
QString PrivateWorkbookPath();

} // namespace kvx
