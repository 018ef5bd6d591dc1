#pragma once
// The chart window's commands that bind floating objects to a box, so that they move with it,
// and free them again, each one step of the document's chart model, offered while the select
// tool is current on a chart that takes changes:
//   CSetAnchorHandler    Anchor: the selected floating objects bound to the selected box (the
//                        first box of the selection), each where it stands; offered with one
//                        box and a floating object that is not bound to that box already (two
//                        objects always)
//   CSetAnchorHandler1   the Anchor split button: the same, offered too while a selected
//                        object is bound to a box
//   CSetUnanchorHandler  Unanchor: the selected floating objects bound to a box bound to the
//                        sub-chart instead, each where it stands
// Line labels and comments belong to their line or box: they are never bound or freed here.

#include "Sharvel/View/Handler.h"

namespace kvx {

class CZTFreeObj;

namespace nmHandler {

/// Whether the command may bind or free `object`: a floating object of a drawing other than a
/// line label or a comment.
bool IsAnchorable(CZTFreeObj *object);
/// Whether Anchor is offered on `view`; `strict` the split button's test.
bool CanAnchor(CZentrelViewBase *view, bool strict);

class CSetAnchorHandler : public IHandler
{
public:
    void Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state) override;
    void Execute(CZentrelViewBase *view) override;
};

class CSetAnchorHandler1 final : public CSetAnchorHandler
{
public:
    void Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state) override;
};

class CSetUnanchorHandler final : public IHandler
{
public:
    void Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state) override;
    void Execute(CZentrelViewBase *view) override;
};

} // namespace nmHandler
} // namespace kvx
