#pragma once
// CDefineFieldsCommand: "Define Fields..." of the chart document: shows the chart's fields as
// edit copies (CMappedFieldsDlg: mapped fields added and their value maps edited) with the
// main window as parent; OK writes the list back as one undoable step "Define Fields" (new
// fields go into every box of the shown chart when the user agrees) and marks the document
// modified; Cancel changes nothing.

namespace kvx {

class CZentrelDoc;

class CDefineFieldsCommand
{
public:
    explicit CDefineFieldsCommand(CZentrelDoc &document)
        : m_document(document)
    {}

    bool IsEnabled() const;
    /// True when the list was written to the chart.
    bool Run();

private:
    CZentrelDoc &m_document;
};

} // namespace kvx
