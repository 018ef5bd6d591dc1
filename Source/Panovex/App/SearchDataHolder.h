#pragma once
// ISearchDataHolder: what keeps the search panel's last search for a chart (a document): the
// panel reads it when the chart becomes active and stores its state into it when another chart
// becomes active or the chart closes. The document base implements it.

namespace kvx {

class CDataSearchHolder;

class ISearchDataHolder
{
public:
    /// Copies the kept search into `out`; false (nothing copied) when none is kept.
    virtual bool getSearchExpression(CDataSearchHolder *out) = 0;
    /// Keeps a copy of `search`, marked as held, with `first` as its force-mode flag and its
    /// re-run mark set when `second` is true.
    virtual void storeSearchExpression(CDataSearchHolder *search, bool first, bool second) = 0;

protected:
    ~ISearchDataHolder() = default;
};

} // namespace kvx
