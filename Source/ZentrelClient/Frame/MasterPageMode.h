#pragma once
// CMasterPageMode: a chart view switched between its chart and the chart's master page. The
// master page is a mode of the view's project (its document mode 2): the view's drawing then
// shows the master page's objects alone and a drawing made goes onto the master page. The
// switch ends the view's selection and takes the select tool; leaving gives the project the mode
// it had before.

namespace kvx {

class CZentrelView;

class CMasterPageMode
{
public:
    /// The project's document mode of the master page.
    static constexpr int kMasterPageMode = 2;

    /// Shows the master page (`on`) or the chart again; nothing when the view is already so
    /// or has no project. False when nothing changed.
    static bool Set(CZentrelView &view, bool on);
};

} // namespace kvx
