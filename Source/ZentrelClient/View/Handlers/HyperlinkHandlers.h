#pragma once
// The chart window's hyperlink commands:
//   CEditHyperLinkHandler    Add Hyperlink and Edit Hyperlink: the current tool's hyperlink
//                            editor on the selection, offered while the tool can edit one
//   CRemoveHyperLinkHandler  Remove Hyperlink: the address and the text shown of the first
//                            selected floating object (a picture or text that can carry a
//                            link) emptied, one step "Change properties"; offered while that
//                            object has a link on a chart that takes changes

#include "Sharvel/View/Handler.h"

namespace kvx {

class CDrawing;
class CZTFreeObj;

namespace nmHandler {

class CEditHyperLinkHandler final : public IHandler
{
public:
    void Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state) override;
    void Execute(CZentrelViewBase *view) override;
};

class CRemoveHyperLinkHandler final : public IHandler
{
public:
    void Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state) override;
    void Execute(CZentrelViewBase *view) override;

    /// The floating object whose link Remove Hyperlink empties on `view`; none when the
    /// command cannot act.
    static CZTFreeObj *LinkedObject(CZentrelViewBase *view);
    /// Whether `drawing` holds a link (its address or its text shown).
    static bool HoldsLink(CDrawing *drawing);
};

} // namespace nmHandler
} // namespace kvx
