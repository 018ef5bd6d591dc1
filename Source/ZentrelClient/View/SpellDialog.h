#pragma once
// CSpellDialog: "Spelling", the options of a spelling check of the chart a main view shows:
// which text and name fields are checked (a list of ticks; fields of other types are never
// offered), whether the sub-chart's own texts are ("Spell Check text objects"), and what the
// check covers: the entire chart, the active sub-chart or the selection. "Selection" is offered
// when boxes are selected, or a framed free object whose drawing is neither a plain shape, a
// line nor a picture; otherwise it is disabled and "Active sub-chart" is preset. The view keeps
// one dialog: the fields ticked and the text-objects choice stay from one run to the next (a
// field deleted meanwhile just is not listed). The dialog is the checker's options
// (ISpellInfo); the scope is read after an OK.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Tessarin/RichText/SpellCheckFaces.h"

#include <cstdint>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QListWidget;
class QRadioButton;

namespace kvx {

class CZTSelection;
class XProject;

class CSpellDialog final : public CZTDialog, public ISpellInfo
{
public:
    static constexpr unsigned kTemplateId = 43300;
    static constexpr int kHelpId = 29;
    static constexpr int kIdFieldList = 1036;
    static constexpr int kIdTextObjects = 1128;
    static constexpr int kIdEntireChart = 1189;
    static constexpr int kIdActiveSubChart = 1079;
    static constexpr int kIdSelection = 1190;

    /// Over `project`'s fields and `selection` (neither owned; both may be null).
    CSpellDialog(XProject *project, CZTSelection *selection, QWidget *parent = nullptr);
    ~CSpellDialog() override;

    /// A later run: the project and selection of now; the controls are set up again.
    void SetContext(XProject *project, CZTSelection *selection);

    // ISpellInfo
    bool IsFieldSelected(std::int32_t fieldId) override;
    bool IsCheckTextObjects() override { return m_checkTextObjects; }
    int GetScope() override { return m_scope; }

    int GetHelpID() const override { return kHelpId; }
    /// The fields ticked at the last OK, in list order.
    const std::vector<std::int32_t> &ChosenFields() const { return m_chosen; }
    /// Whether the selection of now offers "Selection".
    static bool OffersSelection(const CZTSelection *selection);

    /// OK: the scope, the text-objects choice and the ticked fields are taken.
    void accept() override;

protected:
    void OnInitDialog() override;

private:
    /// The controls from the context and the remembered choice.
    void Refresh();

    XProject *m_pProject;
    CZTSelection *m_pSelection;
    bool m_checkTextObjects = false;
    std::vector<std::int32_t> m_chosen;
    int m_scope = ISpellInfo::kActiveSubChart;
    QListWidget *m_fields = nullptr;
    QCheckBox *m_textObjects = nullptr;
    QRadioButton *m_entire = nullptr;
    QRadioButton *m_subChart = nullptr;
    QRadioButton *m_selection = nullptr;
    QButtonGroup *m_scopes = nullptr;
};

} // namespace kvx
