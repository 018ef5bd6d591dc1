#pragma once
// The text of a sub-chart's title as the writers save it: the title's rich text rendered as
// plain text, each automatic field a document has a tag for written as that tag
// ("&[PageNumber]"), read while the project is in the design mode (the chart design's title
// text), as wide text or as bytes in a code page; or read in the mode the project is in.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace kvx {
class XChSubTitle;
class XVariant;
}

namespace ZT4 {

/// The document mode in which the titles' saved texts are read.
inline constexpr int titleSaveMode = 2;

/// The saved text read in the design mode; `forSubChart` gives the fields without a tag in
/// documents their values for the holding sub-chart (else they are left out). The previous
/// mode is back on return.
void GetSaveTextInMode2(kvx::XChSubTitle *title, kvx::XVariant &out, bool forSubChart);
/// The same as bytes in `codePage`; empty when it is not text.
QByteArray GetSaveTextBytes(kvx::XChSubTitle *title, bool forSubChart, unsigned codePage);
/// The same as wide text; empty when it is not text.
QString GetSaveTextWide(kvx::XChSubTitle *title, bool forSubChart);
/// The saved text read in the mode the project is in; empty when it is not text.
QString GetSaveTextPlain(kvx::XChSubTitle *title, bool forSubChart);

} // namespace ZT4
