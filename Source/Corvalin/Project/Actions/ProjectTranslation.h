#pragma once

// kvxtools::XTranslateProject: lets an outside translation tool translate the texts a project
// stores. The project is walked as its save walks it; every stored text gets a stable key
// (ProjectTranslationKey), the tool's translator is asked for its translation and, in apply
// mode, the translation is written back, all of it in one undo step. Rich texts (design-list
// and subtitle texts, drawing texts) are offered as plain text and rebuilt in their text style.
// Texts the translator declines are reported to it ("Ignore "key"").

#include <QString>

namespace kvx {
class XProject;
}

namespace kvxtools {

/// The translator, implemented by the translation tool.
class XTranslate
{
public:
    /// True: translations are written back; false: the project is only read.
    virtual bool IsApplyMode() = 0;
    /// Not used by the walk; for the tool's own bookkeeping.
    virtual void Reserved() {}
    /// The translation of `text` (the plain text; `source` holds the stored rich text, or is
    /// empty for a plain text) into `text`; true with a non-empty text when there is one.
    virtual bool Translate(const QString &key, const QString &source, QString &text) = 0;
    /// A message of `level` (1: a text was left as it is).
    virtual void Report(int level, const QString &message) = 0;

protected:
    ~XTranslate() = default;
};

/// Translates the project's texts through `translator`; nothing when `project` is no project
/// or there is no translator.
void XTranslateProject(kvx::XProject *project, XTranslate *translator);

} // namespace kvxtools
