#pragma once
// CCondFormatHlper: runs the conditional formatting dialog over a catcher and applies what
// the user left in one undoable step "Conditional formatting". The chart window's
// "Conditional Formatting" makes one over the chart's catcher; OK writes the formats, Cancel
// writes nothing.

class QWidget;

namespace kvx {

class CZentrelView;
class ICondCatcher;


class CCondFormatHlper
{
public:
    /// Over `catcher` (not owned) for the chart window `view` (may be null: the dialog runs,
    /// but nothing is applied, for want of a step to apply it in).
    CCondFormatHlper(CZentrelView *view, ICondCatcher *catcher);

    /// Runs the dialog modally over `parent`; 1 when the user ended it with OK.
    int RunDialog(QWidget *parent);
    /// Writes the catcher's items into the model in one step; false when nothing was written.
    bool ApplyChanges();

private:
    CZentrelView *m_view;
    ICondCatcher *m_catcher;
};

} // namespace kvx
