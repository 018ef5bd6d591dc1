#pragma once
// CMappedFieldsDlg: "Define Fields" as far as the value maps need it: the chart's fields (each
// edit copy of the list, a mapped field marked), "Add Mapped Field" (a new text field whose
// values a value map gives; its Mapping dialog opens at once, and Cancel there takes the new
// field away again) and "Mapping..." for the selected mapped field. It works on the list of
// edit copies only; the caller writes the list to the chart after OK.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Widgora/ValueMaps/MappingOwner.h"

class QListWidget;
class QPushButton;

namespace kvx {

class CMappedFieldsDlg final : public CZTDialog, public IMappingOwner
{
public:
    static constexpr unsigned kTemplateId = 5400;
    static constexpr int kHelpId = 5;
    /// The schema of a new mapped field: a text computed by its value map.
    static constexpr std::int32_t kMappedSchema = 0x10101;

    CMappedFieldsDlg(CCmnFieldDefList &list, QWidget *parent);
    ~CMappedFieldsDlg() override;

    int GetHelpID() const override { return kHelpId; }
    QListWidget *Fields() const { return m_fields; }
    QPushButton *AddMappedButton() const { return m_addMapped; }
    QPushButton *MappingButton() const { return m_mapping; }
    /// Selects the copy of that name; false when the list has none.
    bool SelectField(const QString &name);

    void OnAddMappedField();
    /// Opens the Mapping dialog of the selected mapped field; true after its OK.
    bool OnMapping();

    // IMappingOwner
    CCmnFieldDefList *getFieldDefList() override { return &m_list; }
    CCmnFieldDef *getSelectedFieldDef() override;

protected:
    void OnInitDialog() override;

private:
    void refill(const CCmnFieldDef *select);
    void followSelection();

    CCmnFieldDefList &m_list;
    QListWidget *m_fields = nullptr;
    QPushButton *m_addMapped = nullptr;
    QPushButton *m_mapping = nullptr;
};

} // namespace kvx
