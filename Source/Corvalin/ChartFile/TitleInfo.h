#pragma once

// The title information of a chart file: its summary texts and its last author, read without
// keeping the project. The file is read by the chart-file reader into a scratch project; its
// embedded copy (when there is one) gives nothing but its author records.

#include <QtCore/QString>

namespace kvx {
class XChartApp;
}

namespace kvx {

/// The last author's name and e-mail address, then the summary texts 1, 2, 4, 0 and 3.
struct CProjectTitleInfo
{
    QString texts[7];
};

} // namespace kvx

extern "C" {

/// Fills `info` from the chart file `path`, read in a project bound to `host`: -5 for a null
/// argument, the failure of making the project, -3 when the reader cannot be made, the read's
/// failure for a file that cannot be read (`info` left as it was), else 0. The author's two
/// texts stay as they were when the file names no author.
int XGetProjectTitleInfo(kvx::CProjectTitleInfo *info, kvx::XChartApp *host, const wchar_t *path);

} // extern "C"
