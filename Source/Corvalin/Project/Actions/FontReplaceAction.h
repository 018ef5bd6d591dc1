#pragma once

// CFontReplaceAction: replaces the font faces of a chart through the caller's IFontReplacer.
// Shared fonts are changed in place (every text that names the font follows); the rich texts
// of sub-titles and of labels, comments and line labels are handed to the replacer one by one
// and stored back through the objects' own value setters.

#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XRecache.h"

#include <unordered_set>

namespace kvx {

class IFontReplacer;

class CFontReplaceAction final : public XDataAction, public XRecache
{
public:
    /// `replacer` is not owned and must outlive the action.
    explicit CFontReplaceAction(IFontReplacer &replacer);

    void Apply(CDataUnknown *object) override;
    /// A shared font has its face replaced in place; every object is answered unchanged.
    XDataUnknown *Recache(XDataUnknown *cached) override;

    /// Faces and rich texts that were replaced.
    int FacesReplaced() const { return m_faces; }
    int TextsReplaced() const { return m_texts; }

private:
    void replaceFace(CDataUnknown &font);
    void replaceRichText(CDataUnknown &object);

    IFontReplacer &m_replacer;
    std::unordered_set<CDataUnknown *> m_fontsMet; ///< each shared font is offered once
    int m_faces = 0;
    int m_texts = 0;
};

} // namespace kvx
