#pragma once

// IFontReplacer: what a caller supplies to put other font faces into a chart (the web-safe
// faces a published chart can count on). It is asked once for every font face and every rich
// text of the chart and keeps its own table of replacements.

class QString;

namespace kvx {

class CProject;

class IFontReplacer
{
public:
    /// The face that replaces `face` into `out`; false leaves the face as it is.
    virtual bool ReplaceFaceName(const QString &face, QString &out) = 0;
    /// `richText` with its fonts replaced into `out`; false leaves the text as it is.
    virtual bool ReplaceRichTextFonts(const QString &richText, QString &out) = 0;

protected:
    ~IFontReplacer() = default;
};

} // namespace kvx

namespace kvxutils {

/// Replaces the font faces of `project` through `replacer` (for callers outside the engine).
void ReplaceFontsToWebSafe(kvx::CProject *project, kvx::IFontReplacer *replacer);

} // namespace kvxutils
