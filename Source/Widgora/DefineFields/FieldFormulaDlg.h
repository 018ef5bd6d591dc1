#pragma once
// CFieldFormulaDlg: the formula of a field in "Define Fields": the function, the range of boxes
// it reads, and up to three fields it reads (none, or any field of the list but the field
// itself, deleted ones and pictures aside). It opens with the copy's own formula (a field that
// has none yet starts with Total of the box itself) and never writes the copy: on OK the
// caller takes Formula() and decides, with the other copies, what the field becomes.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"

#include <array>

class QComboBox;

namespace kvx {

class CCmnFieldDefList;

class CFieldFormulaDlg final : public CZTDialog
{
public:
    static constexpr int kHelpId = 5;

    CFieldFormulaDlg(CCmnFieldDef &field, const CCmnFieldDefList &list, QWidget *parent);
    ~CFieldFormulaDlg() override;

    int GetHelpID() const override { return kHelpId; }
    QComboBox *Function() const { return m_function; }
    QComboBox *Range() const { return m_range; }
    QComboBox *Line(int line) const { return m_lines[std::size_t(line)]; }
    /// The formula chosen: the function, the range and the fields of the lines that name one,
    /// in line order.
    CCmnFieldDef::SFormula Formula() const;

private:
    std::array<QComboBox *, CCmnPropFormulaFmt::kLineCount> m_lines{};
    QComboBox *m_function = nullptr;
    QComboBox *m_range = nullptr;
};

} // namespace kvx
