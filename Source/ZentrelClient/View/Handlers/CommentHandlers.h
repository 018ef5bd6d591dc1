#pragma once
// The chart window's comment commands on the hot box (the active box, else the only box
// selected), offered while the select tool is current on a chart that takes changes and the
// hot box is not a multi-record box:
//   CAddCommentHandler     Insert Comment: a comment beside a box without one (one step
//                          "Insert comment"), opened at once for typing in place
//   CEditCommentHandler    Edit Comment: the box's comment opened for typing in place
//   CDeleteCommentHandler  Delete Comment: the box's comment (or the comment selected itself)
//                          deleted, one step "Delete comment"
//   CShowCommentHandler    Show Comment: a hidden comment forced visible, scrolled into view
//                          and selected
//   CHideCommentHandler    Hide Comment: a shown comment forced hidden
// Showing and hiding change only how the chart windows draw the comment (no undo step); every
// window of the document repaints it.

#include "Sharvel/View/Handler.h"

namespace kvx {

class CZTGroupBox;
class CZTComment;
class CZTController;
class CZentrelView;

namespace nmHandler {

class CBaseCommentHandler : public IHandler
{
public:
    /// The main view's current controller; none.
    static CZTController *GetController(CZentrelViewBase *view);
    /// The hot box while the select tool edits: the active box, else the only box selected;
    /// a multi-record box counts as none.
    static CZTGroupBox *GetHotBox(CZTController *controller);
    /// The drawable comment of the hot box, when its position carries one.
    static CZTComment *GetHotComment(CZTController *controller);
    static bool CanAddComment(CZTController *controller);
    static bool HasComment(CZTController *controller);
    static bool IsCommentHidden(CZTController *controller);
    static bool IsCommentShown(CZTController *controller);
    /// Whether `comment` shows in its chart now (not counting the selection).
    static bool IsVisibleNow(CZTComment &comment);
    /// Repaints `comment` in every window of the document of `view`.
    static void RepaintEverywhere(CZentrelView &view, CZTComment &comment);
    /// Opens the comment of `box` for typing in place; false when it could not be.
    static bool OpenForTyping(CZentrelView &view, CZTGroupBox &box);
};

class CAddCommentHandler final : public CBaseCommentHandler
{
public:
    void Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state) override;
    void Execute(CZentrelViewBase *view) override;
};

class CEditCommentHandler final : public CBaseCommentHandler
{
public:
    void Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state) override;
    void Execute(CZentrelViewBase *view) override;
};

class CDeleteCommentHandler final : public CBaseCommentHandler
{
public:
    void Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state) override;
    void Execute(CZentrelViewBase *view) override;
};

class CShowCommentHandler final : public CBaseCommentHandler
{
public:
    void Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state) override;
    void Execute(CZentrelViewBase *view) override;
};

class CHideCommentHandler final : public CBaseCommentHandler
{
public:
    void Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state) override;
    void Execute(CZentrelViewBase *view) override;
};

} // namespace nmHandler
} // namespace kvx
