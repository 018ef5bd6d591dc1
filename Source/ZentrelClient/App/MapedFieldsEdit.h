#pragma once
// CMapedFieldsEdit: the application's answer to the Reports panel's Identify Fields
// (IMapedFieldsEdit): the chart document's Field Mapping ("Identify Fields", one undoable
// step) for the document of the active chart view; nothing without one, or when the project
// asked for is not that document's.

#include "Panovex/Reports/IMapedFieldsEdit.h"

#include <functional>

namespace kvx {

class CZentrelDoc;

class CMapedFieldsEdit final : public IMapedFieldsEdit
{
public:
    /// `activeDocument` answers the document of the active chart view (none: null).
    explicit CMapedFieldsEdit(std::function<CZentrelDoc *()> activeDocument)
        : m_activeDocument(std::move(activeDocument))
    {}

    bool MapFields(XProject *project) override;

private:
    std::function<CZentrelDoc *()> m_activeDocument;
};

} // namespace kvx
