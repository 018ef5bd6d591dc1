#pragma once
// CMapFieldDlg: "Map Fields", where the fields of another chart or a template that the field
// assigner could not pair are mapped by the user. The destination list shows each field of the
// chart with the source field feeding it, then the source fields that become new fields; the
// unmapped list holds the source fields left out. Dragging is the only way of changing the
// mapping: a source onto a chart field's row, below the rows to make it a new field, back to
// the unmapped list to leave it out. On OK the new fields are created in the chart
// (ApplyAssigned, inside the caller's edit step) and the assigner's map is rewritten.
//
// The assigner owns the dialog for the length of its Assign call; the rows refer to field
// definitions of both projects without owning them.

#include "Corvalin/Model/AutoObj.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Panovex/Dialogs/ZTDialog.h"

#include <set>
#include <vector>

class QLabel;
class QPushButton;

namespace kvx {

class CDstFieldList;
class CFieldAssigner;
class CSrcFieldList;
class XChart;
class XChFieldDef;

/// The dialog is also the property selector of the new fields' copies (refusing the
/// field-definition style, formula style and formula, which the commit sets itself); model code
/// may reference it but never frees it.
class CMapFieldDlg : public CZTDialog, public IXPropSelector, public CAutoObj
{
public:
    static constexpr unsigned int kTemplateId = 5417;

    CMapFieldDlg(CFieldAssigner *owner, QWidget *parent, XChart *chart, unsigned elementFlags,
                 bool byName);
    ~CMapFieldDlg() override;

    /// The name of a field definition.
    static QString NameOf(XChFieldDef *field);

    /// Every chart-field row of `dst` takes `src` as its source (the lists are not touched).
    void SetMapping(XChFieldDef *dst, XChFieldDef *src);
    /// Every source field no row holds becomes a new-field row, in the source's order.
    void AddUnmappedAsNew();
    /// Creates the new fields in the destination project (inside the caller's step) and
    /// writes every row into the assigner; false when a field could not be made.
    bool ApplyAssigned();

    // IXPropSelector
    bool hasPropId(EXProperty id) override;

    /// Puts `src` on `row` (-1: a new-field row at the end).
    void MapField(int row, XChFieldDef *src);
    /// Takes the source off `row`; a new-field row goes away.
    void UnmapRow(int row);
    /// The formulas reading `field` that have no chart field, collected in turn.
    void CollectDependentFormulas(XChFieldDef *field, std::set<XChFieldDef *> &out) const;
    /// Whether `src` may go onto the row of `dst` (null: as a new field).
    bool CanMapField(XChFieldDef *dst, XChFieldDef *src) const;
    bool CanAddAsNewField(XChFieldDef *src) const;
    /// OK is enabled exactly when a row has a source.
    void UpdateOkButton();
    void SetDragMode(bool on);

    int GetMappedCount() const;
    /// The chart-field rows (the new-field rows follow them).
    int DstRowCount() const { return int(m_dstFields.size()); }
    int RowCount() const { return int(m_srcFields.size()); }
    XChFieldDef *SourceOfRow(int row) const;
    /// The chart field of `row`; null for a new-field row or no row.
    XChFieldDef *DstOfRow(int row) const;
    /// The chart field a row gives `src`; null when none does.
    XChFieldDef *GetDstOf(XChFieldDef *src) const;
    bool IsSrcMapped(XChFieldDef *src) const;
    bool IsDstMapped(int row) const { return SourceOfRow(row) && row < DstRowCount(); }
    bool IsElementField(XChFieldDef *src) const { return m_elementFields.contains(src); }
    /// The fields the formula of `src` reads (none for a plain field).
    std::vector<XChFieldDef *> BasicFieldsOf(XChFieldDef *src) const;
    /// Whether the chart's field definitions are locked (the automatic map stands).
    bool DefinitionsLocked() const { return m_locked; }

    CDstFieldList *DstList() const { return m_dstList; }
    CSrcFieldList *SrcList() const { return m_srcList; }
    QPushButton *OkButton() const { return m_ok; }

protected:
    void OnInitDialog() override;
    void DoAnchors() override;
    int GetHelpID() const override;

private:
    void FillLists();
    /// The fields the brought-over elements use that no row holds become new-field rows.
    void PlaceElementFields();
    void OnOk();
    /// With change tracking on, the warning that new fields accept every tracked change (and
    /// the backup the user asks for), then tracking off; false when the user refused or the
    /// backup could not be made, the changes then still tracked.
    bool ClearTrackedChanges();
    void RemoveSource(XChFieldDef *src);

    CFieldAssigner *m_owner;
    XChart *m_chart;
    unsigned m_elementFlags;
    bool m_byName;
    bool m_locked = false;
    bool m_elementsPlaced = false;
    std::vector<XChFieldDef *> m_dstFields;
    std::vector<XChFieldDef *> m_srcFields;
    std::set<XChFieldDef *> m_elementFields;
    CDstFieldList *m_dstList = nullptr;
    CSrcFieldList *m_srcList = nullptr;
    QLabel *m_hint = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kvx
