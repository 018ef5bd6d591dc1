#pragma once
// ISearchDataHolder: what keeps the search panel's last search for a chart (a document): the
// panel asks for it when the chart becomes active and stores it after every search.

namespace kvx {

class CDataSearchHolder;

class ISearchDataHolder
{
public:
    /// Copies the kept search into `out`; false (nothing copied) when none is kept.
    virtual bool getSearchExpression(CDataSearchHolder *out) = 0;
    /// Keeps a copy of `search`, marked as held, with `first` stored in it and its second
    /// mark set when `second` is true.
    virtual void storeSearchExpression(CDataSearchHolder *search, bool first, bool second) = 0;

protected:
    ~ISearchDataHolder() = default;
};

} // namespace kvx
