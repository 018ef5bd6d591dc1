#pragma once

// CZTSelChanger: a scope over a group of changes of a chart view's selection. Scopes nest; the
// view tells its host once, when the outermost one closes. A scope made with `noAction` (or
// without a view) does nothing, so that a change that must not be announced can share the code
// of one that is.

namespace kvx {

class CZTView;

class CZTSelChanger
{
public:
    CZTSelChanger(CZTView *view, bool noAction);
    ~CZTSelChanger();
    CZTSelChanger(const CZTSelChanger &) = delete;
    CZTSelChanger &operator=(const CZTSelChanger &) = delete;

private:
    CZTView *m_view;
    bool m_noAction;
};

} // namespace kvx
