#pragma once
// CGridDefineLabels: "Define Fields": the field table over the edit copies of a chart's field
// definitions (CCmnFieldDefList, owned by the caller) with Add, Add Mapped Field, Add Smart
// Field, Delete, Predefined..., Duplicates..., OK, Cancel and Apply. It never writes the chart:
// the caller writes the list after OK (DoSetupFields answers 1), Apply writes it at once
// through the applier and reads it back. Type, category and formula changes keep the other
// copies consistent (GridDefineLabelsRules.cpp): the formulas using a changed or deleted field
// go once the user agrees, the stored criteria it touches are listed first, a field that keys
// a value map warns. Bad names stop Add, Predefined, Apply and OK at their cell.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Panovex/Notify/NotifyElement.h"
#include "Widgora/DefineFields/ApplyDottedLine.h"
#include "Widgora/DefineFields/SelectFieldsDlg.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/FieldDefs/FieldDefListSource.h"
#include "Widgora/ValueMaps/MappingOwner.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <set>
#include <vector>

class QPushButton;

namespace kvx {

class CFldTblNew;
class IDefineFieldsApplier;
class IXPropSheetCallBack;
class XChFieldDef;

namespace nmZTSET::FieldDef {
class IDefineFieldsEditor;
}

class CGridDefineLabels : public CZTDialog,
                          public CSelectFieldsDlg::IFieldReciever,
                          public IMappingOwner,
                          public IFieldDefListSource,
                          public IApplyDottedLine,
                          public INotifyElement
{
public:
    static constexpr unsigned kTemplateId = 5410;
    static constexpr int kHelpId = 5;
    static constexpr unsigned kTableId = 5386;
    static constexpr unsigned kAddId = 5387;
    static constexpr unsigned kDeleteId = 5388;
    static constexpr unsigned kPredefinedId = 5389;
    static constexpr unsigned kDuplicatesId = 5398;
    static constexpr unsigned kAddMappedId = 5431;
    static constexpr unsigned kAddSmartId = 5438;
    static constexpr unsigned kApplyId = 5439;
    /// The answers of doExpressionWarning.
    static constexpr int kWarningRefused = 7;
    static constexpr int kWarningAccepted = 6;

    CGridDefineLabels(CCmnFieldDefList &list, IXPropSheetCallBack *callback,
                      nmZTSET::FieldDef::IDefineFieldsEditor *editor,
                      IDefineFieldsApplier *applier, QWidget *parent);
    ~CGridDefineLabels() override;

    int GetHelpID() const override { return kHelpId; }
    CCmnFieldDefList &getCmnFieldDefList() { return m_list; }
    void getFieldDefList(CCmnFieldDefList *&list) { list = &m_list; }

    // IMappingOwner and IFieldDefListSource: the Mapping dialog of a mapped field and the
    // primary e-mail choice read the list (and the current field).
    CCmnFieldDefList *getFieldDefList() override { return &m_list; }
    CCmnFieldDef *getSelectedFieldDef() override;
    CFldTblNew *Table() const { return m_table; }
    QPushButton *Button(unsigned id) const;
    /// The catalogue "Predefined..." reads (the user's by default).
    void SetCataloguePath(const QString &path) { m_cataloguePath = path; }

    // The buttons.
    bool doAddNewField();
    void OnAdd();
    void OnAddMapped();
    void OnAddSmart();
    void OnDelete();
    void OnPredefined();
    void OnApply();
    void OnOK();
    /// Makes the list ready to write; false when a name is bad.
    bool Apply();
    void updateBtnState();
    void doUpdateAddMapBtnState();
    void doCheckForPrimaryEmail();

    // CSelectFieldsDlg::IFieldReciever
    void *OnStartAdd() override;
    void AddField(std::int32_t schema, const QString &name, bool hyperlink) override;
    void OnFinishAdd(void *token) override;

    // IApplyDottedLine (GridDefineLabelsDuplicates.cpp): the duplicates settings over the
    // copies; a chart in alternate-reporting mode keys its duplicates by the reporting line.
    bool fillCmbFields(QComboBox *keys, QCheckBox *identify, QCheckBox *autoUpdate) override;
    void doApplyDottedLineField(long keyId, bool autoUpdate, int mode, int firstFieldId,
                                int secondFieldId) override;
    bool isKeyField(long fieldId) const override;
    int fillCmbDottedFields(QComboBox *fields, bool optional) override;
    void fillPropList(CStdPropList &list) override;
    /// The project setting whose entry marks alternate-reporting mode, and its bit.
    static constexpr int kOptionSetting = 1204;
    static constexpr int kOptionEntry = 5;
    static constexpr std::int32_t kAlternateReportingBit = 0x200;

    // INotifyElement: a step that changed the types of fields while the dialog is open (Apply)
    // retypes the conditions of the formula copies; those and the copies whose operand lines
    // read such a field count as changed (new ones stay new).
    void OnItemsChanged(XUpdator *updator) override;

    // The type, category and formula rules (GridDefineLabelsRules.cpp).
    bool ChangeFieldType(CCmnFieldDef *field, int type);
    bool ChangeFieldCategory(CCmnFieldDef *field, std::int32_t schema);
    bool isFDKeyForMap(CCmnFieldDef *field, std::vector<CCmnFieldDef *> &out) const;
    bool checkFormulas(bool removal, CCmnFieldDef *field, bool formulaEdit, int newType,
                       bool followKeys);
    int doExpressionWarning(const std::vector<XChFieldDef *> &removed);
    void correctFormulas(const CCmnFieldDefArray &set);
    void correctAllChilds(CCmnFieldDef *field);
    void correctExpressions();
    /// The formula sheet; on OK (and once the formulas and criteria reading the field allow
    /// it) the field computes the formula chosen and takes the type and formats it gives.
    bool doFormula(CCmnFieldDef *field);
    /// The type of a formula over fields of one type: theirs (computed); a number otherwise,
    /// or when a field is multiplied or divided that is not a plain number.
    std::int32_t GetCorrectCategory(const CCmnFieldDef::SFormula &formula) const;
    bool doMappedField(CCmnFieldDef *field, bool convert, bool showDialog);
    /// After `field` took `schema` (or a new format): the value maps it gives values to or
    /// keys are made again from their rows when the dialog applies; those it can no longer
    /// key (a picture, a date) go.
    void doChangeMapValues(CCmnFieldDef *field, std::int32_t schema);
    bool doFormat(CCmnFieldDef *field);
    bool doSmartField(CCmnFieldDef *field);
    bool doFieldOptions(CCmnFieldDef *field);
    /// The dependent formulas the last check found.
    const CCmnFieldDefArray &Dependents() const { return m_dependents; }
    const QStringList &DependentNames() const { return m_dependentNames; }
    void clearDependents();
    /// The negative-pattern codes a percentage keeps (string 5187).
    static std::vector<int> PercentNegativeCodes();
    /// Whether the chart's author locked its field definitions.
    bool AreDefinitionsLocked() const;

protected:
    void OnInitDialog() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// The schema of a field whose type is not decided yet.
    static constexpr std::int32_t kNoCategory = 0x20101;

    QPushButton *addButton(unsigned id, std::uint32_t textId);
    /// `judged`: the schema the field is judged by (what a formula edit makes of it).
    void checkFormulasOf(CCmnFieldDef *field, bool removal, bool formulaEdit, int newType,
                         bool followKeys, std::set<long> &visited, std::int32_t judged);
    void correctAllChildsOf(CCmnFieldDef *field, std::set<long> &visited);
    void addDependent(CCmnFieldDef *field);
    /// Every mapped copy marked to refill gets a value map made from its rows.
    void refillValueMaps();
    /// The schema `formula` gives `field`; `source` receives the field whose formats it takes.
    std::int32_t formulaSchema(const CCmnFieldDef &field, const CCmnFieldDef::SFormula &formula,
                               const CCmnFieldDef *&source) const;

    CCmnFieldDefList &m_list;
    IXPropSheetCallBack *m_callback;
    CFldTblNew *m_table = nullptr;
    CCmnFieldDefArray m_dependents;
    QStringList m_dependentNames;
    long m_keyFieldId = -1;
    bool m_autoUpdate = false;
    long m_keyAtOpen = -1;
    bool m_alternateReporting = false;
    nmZTSET::FieldDef::IDefineFieldsEditor *m_editor;
    IDefineFieldsApplier *m_applier;
    std::vector<QPushButton *> m_buttons;
    QString m_cataloguePath;
    void *m_openBatch = nullptr;
};

/// Runs "Define Fields" modally over `list`; 1 for OK (the caller writes the list), 2 for
/// Cancel.
int DoSetupFields(CCmnFieldDefList &list, IXPropSheetCallBack *callback,
                  nmZTSET::FieldDef::IDefineFieldsEditor *editor, IDefineFieldsApplier *applier,
                  QWidget *parent);

} // namespace kvx
