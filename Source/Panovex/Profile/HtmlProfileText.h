#pragma once
// The texts of HTML profiles: the default template of a project (a table of every named
// field: a value, a link, a picture or a linked picture by the field's kind), the names the
// references of a project's fields go by, and a template's bytes read as text.

#include "Panovex/Profile/HtmlProfileBits.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace kvx {

class XProject;

/// Writes the default template of `project` into `out` (emptied first); false without a
/// project or when its field definitions cannot be gone through. Every name is written
/// escaped, in the table as text and in its references as `HtmlReferenceName` gives it.
bool g_fnGenerateHtmlProfileText(XProject *project, QString &out);

/// A field's name as a reference of a written template holds it: escaped as page text, its
/// "@" written as a character reference, so that no name ends a reference early.
QString HtmlReferenceName(const QString &name);

/// The names of `project`'s field definitions (the first definition of a name counts), each
/// also under its `HtmlReferenceName` form, to their ids.
HtmlNames HtmlFieldNames(XProject *project);

/// A template's bytes as text: by a byte-order mark, else by the charset `declared` names (a
/// web server's), else by the charset the page declares, else by the system's encoding.
QString DecodeHtmlTemplate(const QByteArray &bytes, const QString &declared = {});

} // namespace kvx
