#pragma once

// The first error libxml2 reports while a document or a schema is read or checked, kept with
// its line: the one message a reader shows.

#include <QtCore/QString>

#include <libxml/xmlerror.h>

namespace zt::platform::xml_detail {

struct XmlFirstError
{
    QString text;
    bool seen = false;
};

/// A structured-error handler for libxml2 whose data is an XmlFirstError.
inline void keepFirstError(void *data, xmlErrorPtr error)
{
    auto *first = static_cast<XmlFirstError *>(data);
    if (first->seen || !error)
        return;
    first->seen = true;
    first->text = QString::fromUtf8(error->message ? error->message : "").trimmed();
    if (error->line > 0)
        first->text += QStringLiteral(" (line %1)").arg(error->line);
}

} // namespace zt::platform::xml_detail
