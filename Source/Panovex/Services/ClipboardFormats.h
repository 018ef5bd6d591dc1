#pragma once
// The clipboard formats the application offers and reads, as MIME names of QMimeData: rich
// text, HTML and the system's own date and time format.

#include <QtCore/QString>

namespace kvx {

inline constexpr const char *kRtfMimeName = "text/rtf";
inline constexpr const char *kHtmlMimeName = "text/html";
inline constexpr const char *kDateTimeMimeName = "application/x-zentrel5-datetime";

} // namespace kvx
