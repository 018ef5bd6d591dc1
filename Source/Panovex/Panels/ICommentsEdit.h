#pragma once
// ICommentsEdit: what the comments panel asks of the main program for every change of a
// chart's comments (and for the font sheet of a comment's selected text); the panel changes no
// chart itself. The application carries each change
// out on the chart model of the document the view or the comment belongs to, as one undoable
// step: "Insert comment", "Delete comment", "Change text". The panel finds the face through the
// application's service context (XChartApp::Services()).

#include <QtCore/QString>

class QWidget;

namespace kvx {

class CStdPropList;
class CZTView;
class XObj;
class XProperty;
template <class T> class XPtr;

namespace nmZTUI::View {
class CXObjList;
}

class ICommentsEdit
{
public:
    /// Adds a comment to the one selected box of `view` (its hot box) in one step and hands
    /// the new comment drawing back in `out`; false (no step) when none can be added.
    virtual bool AddComment(CZTView *view, XPtr<XObj> *out) = 0;
    /// Whether AddComment would add one now.
    virtual bool CanAddComment(CZTView *view) = 0;
    /// Deletes the comment drawings of `comments` in one step; each is deleted once, however
    /// often it is listed. False (no step) for an empty list or a comment of no open document.
    virtual bool DeleteComments(const nmZTUI::View::CXObjList &comments) = 0;
    /// Sets the comment's rich text `rtf` (and its text style from `style`, when one is given)
    /// in one step, the current user its author. False for a comment of no open document or a
    /// chart that takes no changes.
    virtual bool ModifyComment(XObj *comment, const QString &rtf, XProperty *style) = 0;
    /// The modal font sheet ("Font Properties") over the text style of `list`; every change
    /// goes at once to the list's event sink. True when the user closed it with OK.
    virtual bool RunFontSheet(CStdPropList &list, QWidget *parent) = 0;

protected:
    ~ICommentsEdit() = default;
};

} // namespace kvx
