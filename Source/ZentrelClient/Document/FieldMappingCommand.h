#pragma once
// CFieldMappingCommand: "Field Mapping" of the chart document: shows "Identify Fields" with
// the main window as parent; OK stores the chosen pairs with the chart as one undoable step
// and marks the document modified; Cancel changes nothing.

namespace kvx {

class CZentrelDoc;

class CFieldMappingCommand
{
public:
    explicit CFieldMappingCommand(CZentrelDoc &document)
        : m_document(document)
    {}

    bool IsEnabled() const;
    /// True when a mapping was stored.
    bool Run();

private:
    CZentrelDoc &m_document;
};

} // namespace kvx
