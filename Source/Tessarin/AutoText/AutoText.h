#pragma once

// The auto-text functions other libraries call (header and footer editors, the publishing
// data interface, labels and free texts), over the module's tag list. Those without a
// CHFExpansion expand with one of their own (no default values) and forget it.

#include "Tessarin/AutoText/AutoTextTag.h"

#include <QtCore/QString>

namespace kvx {

class CHFExpansion;
class CHFTarget;
class XChSubChart;

/// Replaces every tag of a plain text with its value for `subChart`.
void ExposeAutoText(QString &text, XChSubChart *subChart);
void ExposeAutoText(QString &text, XChSubChart *subChart, CHFExpansion &expansion);
/// The tag text; `out` unchanged for a value that is no tag.
void GetTagString(EAutoTextTag tag, QString &out);
/// The value of one tag with a format code; nothing for a value that is no tag.
void GetTagValue(EAutoTextTag tag, QString &out, unsigned short format, XChSubChart *subChart);
void GetTagValue(EAutoTextTag tag, QString &out, unsigned short format, XChSubChart *subChart,
                 CHFExpansion &expansion);
/// The tag object; null for a value that is no tag.
const CHFTarget *GetTag(EAutoTextTag tag);
/// A date tag's default format code written out ("&[32768" U+0001 "]"); `out` unchanged for
/// the other tags.
void GetDefaultTagFormatString(EAutoTextTag tag, QString &out);

} // namespace kvx
