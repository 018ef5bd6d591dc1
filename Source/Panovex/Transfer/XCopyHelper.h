#pragma once
// Text to the clipboard, directly or as a data object the clipboard owns, and the correction
// a spreadsheet needs of clipboard text: a quotation mark that begins a cell is quadrupled.

#include <QtCore/QString>

namespace kvx {

class CXCopyHelper
{
public:
    /// Copies the text to the clipboard: as a data object (MIME data the clipboard owns from
    /// then on) with `useOle`, else as plain text.
    CXCopyHelper(const QString &text, bool useOle);

    /// Always true: every system this runs on has the wide-character clipboard.
    static bool IsNT();

    /// Rewrites the clipboard's text: every tab directly followed by a quotation mark gets four
    /// of them, then every carriage return and line feed directly followed by one. A clipboard
    /// without text is left as it is.
    static void CorrectClipboardTextForExcel();

private:
    static void copyToClipboard(const QString &text, bool useOle);
};

} // namespace kvx
