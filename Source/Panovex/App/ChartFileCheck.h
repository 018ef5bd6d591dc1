#pragma once
// Whether a chart file (or a chart held in a byte source) is one of the system's chart files
// in a version this build reads, told before the main program opens it: a file this build
// reads answers true (after a warning when a newer version made it), any other false after
// its message. The warning and the notice of an unreadable format are the file dialogs'
// (IChartFileNotices); until they answer, the prompter shows their texts as plain messages.

#include <QtCore/QString>

#include <cstdint>

class QWidget;
class XReadBytes;

namespace kvx {

class XChartApp;

/// The two notices of the compatibility check, each in an ordinary form and in the form of
/// the reader host (host kind 3).
class IChartFileNotices
{
public:
    virtual ~IChartFileNotices() = default;
    /// A file a newer version made, which this build reads.
    virtual void NewerVersionWarning(QWidget *parent, bool readerForm) = 0;
    /// A file of a format or version this build cannot read; `name` the product it names.
    virtual void UnreadableFormatNotice(QWidget *parent, const QString &name, bool readerForm) = 0;
};

/// Names the notices the check shows (none: the prompter's plain messages); answers the ones
/// named before.
IChartFileNotices *SetChartFileNotices(IChartFileNotices *notices);
/// The notices named; none until a program names them.
IChartFileNotices *ChartFileNotices();

/// The host kind of the application object's backing: 0 in the main program; 2 where the
/// library's default answers (no application object or no backing).
int GetHostKind(XChartApp *app);

/// The file `fileName`; messages only with `showMessages`. A file that is missing, lies in a
/// folder the user may not enter, may not be read or is a folder answers false with a message
/// of its own, before its content is looked at; a chart file whose records break before its
/// information answers true (it is damaged, not foreign: the open that follows says where).
bool IsCompatible(const QString &fileName, bool showMessages);
/// The chart in `source`; the messages owned by `parent`. The file's existence is tested only
/// for a source that reads a file.
bool IsCompatible(XReadBytes *source, QWidget *parent, bool showMessages);

/// Whether the version code names a chart this build reads: the system's own files (low byte
/// 0xF2) up to 11.0, and every 11.x.
bool IsReadableChartVersion(std::uint32_t version);

} // namespace kvx
