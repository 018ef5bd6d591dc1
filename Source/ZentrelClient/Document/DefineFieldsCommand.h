#pragma once
// CDefineFieldsCommand: "Define Fields..." of the chart document: shows "Define Fields" over
// the edit copies of the chart's field definitions with the main window as parent; OK writes
// them as one undoable step "Define Fields" (new fields go into the shown chart's boxes when
// the user agrees), the dialog's Apply writes them at once the same way; Cancel writes
// nothing. A field's formula is defined in the document's formulas sheet (its property-sheet
// callback); the other sheets are the application's.

#include "Widgora/DefineFields/DefineFieldsApplier.h"
#include "Widgora/PropInfo/XPropSheetCallBack.h"

namespace kvx {

class CZentrelDoc;

class CDefineFieldsCommand final : public IDefineFieldsApplier, public IXPropSheetCallBack
{
public:
    explicit CDefineFieldsCommand(CZentrelDoc &document)
        : m_document(document)
    {}

    bool IsEnabled() const;
    /// True when the dialog ended with OK and the chart took the fields.
    bool Run();

    bool ApplyDefineFields(CCmnFieldDefList &list) override;

    int doListPropSheet(CStdPropList *list, QWidget *parent, unsigned flags) override;
    int doInfoPropSheet(CXPropInfo *info, QWidget *parent, unsigned flags,
                        CStdPropList *list) override;
    int doFormulasPropSheet(CStdPropList *list, QWidget *parent) override;

private:
    CZentrelDoc &m_document;
};

} // namespace kvx
