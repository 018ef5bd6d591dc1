#pragma once
// CMappingDlg: "Mapping", the dialog in which the user edits the value map of one mapped field
// of the Define Fields list: the key field ("Map using:"), whether keys compare with their
// letter case ("Match Case"), and the rows in the grid (CMapTable): added, deleted, moved,
// given a picture or a symbol, imported from a workbook or from the chart's values, exported
// to a workbook. OK checks the rows (no empty key, no key twice) and converts them into a new
// value map; the field takes the key field, the case setting, the rows and the map only when
// every row converts, so a row that does not keeps the dialog open on it and leaves the field
// as it was. Cancel puts the field back as it was when the dialog opened. The field is an edit
// copy: the Define Fields list writes it to the chart afterwards, as one undoable step.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"

#include <QtCore/QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kvx {

class CArrowButton;
class CMapImport;
class CMapTable;
class IMappingOwner;
class XProject;
class XProperty;

class CMappingDlg final : public CZTDialog, public CCmnFieldDef::IErrorTypeInfo
{
public:
    using CMapRow = CCmnFieldDef::CMapRow;
    using MapRows = CCmnFieldDef::MapRows;

    static constexpr unsigned kTemplateId = 5442;
    static constexpr int kHelpId = 5;
    static constexpr unsigned kMapUsingId = 5418;
    static constexpr unsigned kMatchCaseId = 5432;
    static constexpr unsigned kGridId = 4907;
    static constexpr unsigned kUpId = 4905;
    static constexpr unsigned kDownId = 4906;
    static constexpr unsigned kAddId = 5419;
    static constexpr unsigned kDeleteId = 5420;
    static constexpr unsigned kExportId = 5421;
    static constexpr unsigned kImportId = 5422;
    static constexpr unsigned kSymbolId = 5438;
    /// The modes of an imported row: after "Delete existing entries", a workbook's rows kept
    /// beside the existing ones, the chart's values kept beside them.
    enum class EMergeMode : int { Replacing = 0, Workbook = 1, Chart = 2 };

    CMappingDlg(CCmnFieldDef &field, IMappingOwner &owner, QWidget *parent);
    ~CMappingDlg() override;

    int GetHelpID() const override { return kHelpId; }

    // ---- what the grid and the imports use ----
    CCmnFieldDef &Field() const { return m_field; }
    IMappingOwner &Owner() const { return m_owner; }
    CMapTable *Grid() const { return m_grid; }
    /// The key field's values found in the chart: display text by comparison key.
    const std::map<QString, QString> &KeyValues() const { return m_keyValues; }
    std::map<QString, QString> &KeyIndex() { return m_keyIndex; }
    bool IsMatchCase() const;
    /// `text` upper-cased unless Match Case is checked.
    QString ComparisonKey(const QString &text) const;
    /// Whether a working row other than the one at `except` (-1: none) has `text` as its
    /// edited key.
    bool IsDuplicateKey(const QString &text, long except) const;
    QComboBox *MapUsing() const { return m_mapUsing; }
    QCheckBox *MatchCaseBox() const { return m_matchCase; }
    CArrowButton *UpButton() const { return m_up; }
    CArrowButton *DownButton() const { return m_down; }
    QPushButton *DeleteButton() const { return m_delete; }
    QPushButton *SymbolButton() const { return m_symbol; }
    QPushButton *ExportButton() const { return m_export; }
    QPushButton *ImportButton() const { return m_import; }
    QPushButton *AddButton() const { return m_add; }
    /// The key field chosen under "Map using:"; null for none.
    CCmnFieldDef *KeyField() const;

    const MapRows &WorkingRows() const { return m_rows; }
    const MapRows &DeletedRows() const { return m_deleted; }
    const std::vector<CMapRow *> &AddedRows() const { return m_added; }

    void AddMapRow(std::shared_ptr<CMapRow> row, bool edit);
    void RefreshKeyValues(bool sort);
    void RefillGrid();
    void UpdateMoveButtons();
    /// Asks for a picture (or a symbol from the symbol library) for the current row.
    void BrowsePicture(bool symbol);
    /// False, with the message shown and the focus in the offending key, when a key is empty
    /// or used twice.
    bool ValidateRows();

    // ---- the imports ----
    void doRunImport(CMapImport *given);
    void MergeImportedRow(const QString &key, const QString &mapsTo, bool isDefault,
                          EMergeMode mode, bool replace);
    void ClearAllRows();
    void BuildKeyIndex();
    void ImportFromChart(CMapImport &import);

    // ---- the buttons ----
    void OnAdd();
    void OnDelete();
    void OnExport();
    void OnUseSymbol() { BrowsePicture(true); }
    void OnMoveUp();
    void OnMoveDown();
    void OnMatchCase();
    void OnMapUsingChanged();
    void OnOK();
    void reject() override;

    // CCmnFieldDef::IErrorTypeInfo
    bool keyError(CMapRow *row) override;
    bool valueError(CMapRow *row) override;

protected:
    void OnInitDialog() override;

private:
    void buildControls();
    void fillMapUsing();
    void collectKeyValues(CCmnFieldDef &keyField);
    void collectMappedValues(CCmnFieldDef &keyField);
    /// The index of a row among the rows being converted; -1 for none.
    long convertedIndex(const CMapRow *row) const;
    void focusCell(long row, long column, bool edit);
    XProject *project() const;
    bool readWorkbook(CMapImport &import);

    CCmnFieldDef &m_field;
    IMappingOwner &m_owner;
    long m_keyFieldId = -1;
    CMapTable *m_grid = nullptr;
    bool m_mayClose = false;
    QCheckBox *m_matchCase = nullptr;
    QComboBox *m_mapUsing = nullptr;
    std::map<QString, QString> m_keyValues;
    CMapRow *m_oldDefault = nullptr;
    CCmnFieldDef *m_oldMappedFD = nullptr;
    XPtr<XProperty> m_keyFormat;
    MapRows m_rows;
    MapRows m_deleted;
    std::vector<CMapRow *> m_added;
    std::map<QString, QString> m_keyIndex;
    /// The committed keys with line breaks as they were (Cancel gives them back).
    std::vector<std::pair<CMapRow *, QString>> m_lineBreakKeys;
    /// The rows of a conversion under way (OK), in the working rows' order.
    const MapRows *m_converting = nullptr;
    CArrowButton *m_up = nullptr;
    CArrowButton *m_down = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_symbol = nullptr;
};

} // namespace kvx
