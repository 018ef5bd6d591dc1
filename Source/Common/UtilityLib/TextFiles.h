#pragma once
// Reading and writing whole text files: the query files of the data sources (lines
// beginning with "--" are comments), files of lines in ANSI or UTF-16, and the Unicode
// text encoding shared with the ini files.
//
// Unicode text files are written as UTF-16LE with a byte-order mark and CR LF line
// ends. On reading, a byte-order mark selects UTF-8 or UTF-16LE, a file without one is
// taken as UTF-16LE, and CR LF comes back as LF. Every writer replaces the file
// atomically: a failed write never leaves a half-written file over a good one.
// Failures are reported by the result; nothing here throws.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>

namespace zt {

/// Reads a Unicode text file whole (encoding as above, CR LF turned into LF). False for
/// an empty path, a file that cannot be read, an odd byte count in UTF-16 or malformed
/// UTF-8; the text is then empty.
bool readUnicodeTextFile(const QString &path, QString &text);

/// Writes a text as UTF-16LE with a byte-order mark, every LF written as CR LF. True
/// when the file was replaced.
bool writeUnicodeTextFile(const QString &path, QStringView text);

/// Reads a query file into one text. Unless raw, every line is trimmed of line feeds,
/// blanks, carriage returns and tabs (and backslashes on the right), and the lines are
/// joined by one blank; in both forms empty lines and lines beginning with "--" are
/// dropped. True on success, with an empty text for an empty file.
bool ReadTextFile(QString &text, const QString &path, bool raw = false);

/// Writes a query text. Unless raw, the caller's text is first trimmed and each
/// "\n \r\t" run in it becomes one blank (the caller sees the change). True when
/// written.
bool WriteTextFile(QString &text, const QString &path, bool raw = false);

/// Splits a text into lines: LF, CR LF and a lone CR each end one line, and a text
/// ending with LF yields a last, empty line. An empty text gives no lines.
void SplitLines(QStringView text, QStringList &lines);

/// The lines, each followed by CR LF; answers the number of lines.
int JoinLines(const QStringList &lines, QString &text);

/// Reads a file of lines: UTF-16 (either byte order) when it begins with a byte-order
/// mark, else ANSI; zero characters become blanks. False when the file cannot be read
/// or a UTF-16 file has an odd byte count.
bool ReadLinesFile(const QString &path, QStringList &lines);

/// Writes lines separated by CR LF (none after the last): UTF-16LE with a byte-order
/// mark, or the ANSI code page. False when the file cannot be written.
bool WriteLinesFile(const QString &path, const QStringList &lines, bool utf16);

} // namespace zt
