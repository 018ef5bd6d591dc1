#pragma once
// CCommentFontEvent: the event sink of the property list the font sheet of a comment cell's
// selected text works on. Every change the sheet makes to the list's text style is handed at
// once to the open cell's selection; the sheet's answer decides nothing about what was shown
// meanwhile. The file also registers the comment editor's road to the sheet (the list made
// over the editor's text style, the panel's font sheet run over it) when the library loads.

#include "Corvalin/Model/PropEvent.h"

namespace kvx {

class ICommentFontTarget;

class CCommentFontEvent final : public IXPropEvent
{
public:
    explicit CCommentFontEvent(ICommentFontTarget &target)
        : m_target(target)
    {}

    /// The list's text style set on the selection; false when the list holds none.
    bool ApplyPropList(CStdPropList *list) override;

private:
    ICommentFontTarget &m_target;
};

} // namespace kvx
