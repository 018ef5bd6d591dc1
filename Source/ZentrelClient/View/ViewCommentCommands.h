#pragma once
// CViewCommentCommands: the chart window's comment commands. New Comment adds a comment to the
// selected box (one step "Insert comment", through the application's comments face) and opens
// it for typing in place, so that what the user types is the next step. It is offered while
// one box is selected that has no comment yet and the chart takes changes. Delete (of the
// Review tab's comments) deletes the comment of the selected box, or the comment selected
// itself, in one step "Delete comment".

namespace kvx {

class CZentrelView;
class XObj;

class CViewCommentCommands
{
public:
    /// Registers the commands in the view's table.
    explicit CViewCommentCommands(CZentrelView &view);

    bool CanAddComment() const;
    /// Adds the comment and opens its editor; false when none was added.
    bool AddComment();
    /// The comment Delete takes: the selected comment, else the selected box's; none.
    XObj *CommentToDelete() const;
    bool DeleteComment();

private:
    void Register();

    CZentrelView &m_view;
};

} // namespace kvx
