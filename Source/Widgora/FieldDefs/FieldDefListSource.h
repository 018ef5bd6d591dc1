#pragma once
// IFieldDefListSource: a window that edits a chart's field definitions and gives the list of
// their edit copies to the small dialogs it opens (the primary e-mail choice).

namespace kvx {

class CCmnFieldDefList;

class IFieldDefListSource
{
public:
    /// The list the window edits; null when it has none.
    virtual CCmnFieldDefList *getFieldDefList() = 0;

protected:
    ~IFieldDefListSource() = default;
};

} // namespace kvx
