#pragma once
// CCmnFieldDef: the edit copy of one field definition of a chart. The field-definition editor
// and the chart model's write-back (CZTModel::ApplyFieldDefinitions) never change the engine's
// field while the user edits: they change this copy and write it back afterwards. A copy keeps
// the field's identity (id, negative and temporary for a new field; name; the engine's field,
// none for a new field), its edit state, its own list of properties (the field-definition style,
// the formula with the formula editor's values, the formats of its schema), the rows of its
// value map, and answers the type questions of the editor (link, e-mail, format, value map,
// formula). The list (CCmnFieldDefList) owns its copies; a copy is not counted (AddRef and
// Release destroy nothing). Value-map rows are held by shared ownership: a copy made by the copy
// constructor holds the same rows as its source, and the last holder lets them go.
//
// The write-back also reads the formula by the ids of the fields it uses (SFormula), so that a
// formula may use a field that is not made yet: the write-back points the use at the real field
// once it exists. That view and the formula property are kept in step.

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace kvxpu {
class IPUPicture;
}

namespace kvx {

class CCmnFieldDefList;
class CCmnPropFormulaFmt;
class CMapsTo6;
class IXPropSelector;
class IXPropSink;
class XChFieldDef;
class XLocaleInfo;

class CCmnFieldDef : public expression::INamed
{
public:
    enum class EState : int {
        Unchanged = 0,
        Changed = 1, ///< also a new copy once its field exists
        Deleted = 2,
        New = 3,
        Waiting = 4, ///< inside the write-back: its formula waits for another copy
    };
    /// The schema bits of a computed field and of a smart field.
    static constexpr std::int32_t kFormulaBit = 0x10000;
    static constexpr std::int32_t kSmartBit = 0x40000;
    /// The owners this copy sets: a plain field made here, a computed field.
    static constexpr std::int32_t kPlainOwner = 1;
    static constexpr std::int32_t kFormulaOwner = 3;

    class CMapRow;
    using MapRows = std::vector<std::shared_ptr<CMapRow>>;

    /// Told of the rows a conversion to a value map cannot convert; each answer tells whether
    /// to go on telling (false: no more reports in this conversion).
    class IErrorTypeInfo
    {
    public:
        virtual bool keyError(CMapRow *row) = 0;
        virtual bool valueError(CMapRow *row) = 0;

    protected:
        ~IErrorTypeInfo() = default;
    };

    /// One argument of a formula: a field it reads, by the field's id, or (`literal`) a
    /// value of its own (a number, a text, a date, a date part, a chart constant).
    struct SUse
    {
        SUse() = default;
        SUse(std::int32_t k, long id)
            : key(k)
            , fieldId(id)
        {}
        SUse(std::int32_t k, const XVariant &own)
            : key(k)
            , literal(true)
            , value(own)
        {}

        std::int32_t key = 0;
        long fieldId = -1;
        bool literal = false;
        XVariant value;
    };
    /// A formula: its function and range (three-letter codes) and the fields it reads.
    struct SFormula
    {
        std::int32_t function = 0;
        std::int32_t range = 0;
        std::vector<SUse> uses;
        /// Given by the formula sheet: the formula property's criteria and options count too.
        bool fromSheet = false;
    };

    /// The copy of `def` (a new field when null) of `schema`, in `list`.
    CCmnFieldDef(CCmnFieldDefList &list, XChFieldDef *def, std::int32_t schema);
    /// Every member copied; the value-map rows are shared with `other`.
    CCmnFieldDef(const CCmnFieldDef &other);
    CCmnFieldDef &operator=(const CCmnFieldDef &) = delete;
    ~CCmnFieldDef() override;

    // XObj: the list owns its copies.
    unsigned long AddRef() override { return 1; }
    unsigned long Release() override { return 2; }

    // expression::INamed
    long getId() override { return m_nId; }
    void getName(XVariant &name) override;
    /// The field type of the schema; `format` (may be null) receives a duplicate of the money,
    /// number or date format (the project's default when the copy holds none).
    int GetFieldType(XProperty **format) override;
    /// The value kind for the formula engine: 3 text, 6 money, 7 number, 1 picture, 8 date.
    int GetValueType() override;

    // ---- identity and state ----
    long getID() const { return m_nId; }
    void SetId(long id) { m_nId = id; }
    int getListOrder() const { return m_nListOrder; }
    void setListOrder(int order) { m_nListOrder = order; }
    EState GetState() const { return m_nState; }
    void SetState(EState state) { m_nState = state; }
    /// An unchanged copy becomes changed; other states stay.
    void SetChangedFlag();
    const QString &GetName() const { return m_strName; }
    /// Renames the copy; an unchanged copy becomes changed.
    void SetName(const QString &name);
    /// The schema and the owner of the field-definition style.
    std::int32_t getSchema() const;
    std::int32_t getOwner() const;
    /// Gives the copy another schema (a computed copy keeps the formula bit, a plain one never
    /// takes it); an unchanged copy becomes changed.
    void SetSchema(std::int32_t schema);
    /// The field the copy edits; null for a new copy before the write-back makes it.
    XChFieldDef *GetField() const { return m_fieldDef.Get(); }
    void SetField(XChFieldDef *field);
    CCmnFieldDefList *GetList() const { return m_pList; }
    std::int32_t getTextSchema() const { return m_textSchema; }
    std::int32_t getNumberSchema() const { return m_numberSchema; }
    bool isDateResult() const { return m_bDateResult; }
    /// Whether the formula gives a date (the formula sheet's date arithmetic decides).
    void setDateResult(bool on) { m_bDateResult = on; }
    bool isBecomingFormula() const { return m_bBecomingFormula; }
    void setBecomingFormula(bool on) { m_bBecomingFormula = on; }

    // ---- type questions ----
    bool canbeLink() const;
    bool isLink() const;
    /// A (computed or smart) e-mail field; `primary` receives whether it is the primary one.
    bool isEmail(bool *primary) const;
    bool needFormat() const;
    bool canbeMap() const;
    bool isMap() const;
    /// Whether the copy computes its values by a formula other than a value map; `ids` (may be
    /// null) receives the fields of the formula editor's operand lines.
    bool isFormula(std::vector<long> *ids = nullptr) const;
    bool isSmart() const { return (getSchema() & kSmartBit) != 0; }
    bool needFormula() const { return !isMap() && (getSchema() & kFormulaBit) != 0; }
    bool isEnabledPerson() const { return (getSchema() & kFormulaBit) == 0; }

    // ---- the formula as the write-back reads it ----
    const SFormula *Formula() const { return m_formula.get(); }
    /// Gives the copy a formula (the schema takes the formula bit, the owner becomes a
    /// formula's); an unchanged copy becomes changed.
    void SetFormula(const SFormula &formula);
    /// The copy computes nothing any more: no formula, the owner a plain field's, the schema
    /// without the formula bit; an unchanged copy becomes changed.
    void ClearFormula();
    /// Every use of field `from` reads field `to` instead.
    void RepointUses(long from, long to);

    // ---- properties ----
    CStdPropList &Props() { return m_props; }
    const CStdPropList &Props() const { return m_props; }
    /// The formula property; null when the copy holds none.
    CCmnPropFormulaFmt *FormulaProp() const;
    /// Applies a property value of the schema's kinds (`members` 0: all of it).
    void setPropItem(std::int32_t members, XProperty *prop);
    /// Keeps a full copy of `prop` as it was before the user changed it.
    void SetOldProp(XProperty *prop);
    XProperty *GetOldProp() const { return m_oldProp.Get(); }
    /// Offers the copy's properties to `analyzer`, through `selector` when given.
    void parseProps(IXPropSink *analyzer, IXPropSelector *selector);

    // ---- the value map (CmnFieldDefMap.cpp) ----
    const MapRows &GetMappedList() const { return m_rows; }
    void ReplaceMappedList(const MapRows *rows);
    CMapRow *getDefaultRow() const { return m_pDefaultRow; }
    void doSetDefault(CMapRow *row);
    void doSetMappedFD(CCmnFieldDef *field) { m_pMappedFD = field; }
    CCmnFieldDef *getMappedFD() const { return m_pMappedFD; }
    long getMappedId() const { return m_nMappedId; }
    /// The list found the key field of the value map.
    void resolveMappedFD(CCmnFieldDef *field);
    void doSetMacthCase(bool on) { m_bMatchCase = on; }
    bool getMatchCase() const { return m_bMatchCase; }
    CMapsTo6 *getMapsTo() const { return m_mapsTo.Get(); }
    /// The value map the rows were converted into (the mapping dialog's OK).
    void doSetMapsTo(CMapsTo6 *map);
    /// The dialog's Cancel: every row's edit texts become the committed texts again.
    void undoChanges();
    /// Lets the rows go.
    void doClearMap();
    /// Clears match case, the default row and the key field, then the rows.
    void doClearMapInfo();
    void setRefillMapRow(bool on) { m_bNeedRefill = on; }
    bool needRefill() const { return m_bNeedRefill; }
    /// `rows` from the value map `table`; false for none.
    bool ConvertCMapsTo6ToRow(CMapsTo6 *table, MapRows &rows);
    /// The rows into `table`; rows that do not convert are left out and told to `errors`.
    /// False for no table or no key field.
    bool ConvertToCMapsTo6(CMapsTo6 *table, MapRows &rows, IErrorTypeInfo *errors);
    /// The display text of `value` with `locale`, `format` and `schema`.
    static QString getVarText(const XVariant &value, XLocaleInfo *locale, XProperty *format,
                              std::int32_t schema);
    /// The picture of a picture row's path or address, made by the project's pictures.
    bool getXPicture(CMapRow *row, XPtr<kvxpu::IPUPicture> *out);

private:
    XProperty *prop(EXProperty id) const { return m_props.Find(id); }
    /// The field-definition style; null when the list holds none.
    CFieldDefStyleProp *style() const;
    XLocaleInfo *locale() const;
    void loadFromField(XChFieldDef *def, std::int32_t schema);
    void makeNew(std::int32_t schema);
    /// The text of the committed value of `row` made into a value of `schema`; false when it
    /// does not convert.
    bool rowValue(CMapRow &row, std::int32_t schema, XVariant &value);

    XPtr<CMapsTo6> m_mapsTo;
    XPtr<XProperty> m_oldProp;
    long m_nMappedId = -1;
    CCmnFieldDef *m_pMappedFD = nullptr;
    CMapRow *m_pDefaultRow = nullptr;
    bool m_bMatchCase = false;
    MapRows m_rows;
    int m_nListOrder = -1;
    EState m_nState = EState::Unchanged;
    QString m_strName;
    long m_nId = -1;
    XPtr<XChFieldDef> m_fieldDef;
    CStdPropList m_props;
    bool m_bBecomingFormula = false;
    std::int32_t m_numberSchema = 0x904;
    std::int32_t m_textSchema = 0x101;
    bool m_bDateResult = false;
    CCmnFieldDefList *m_pList = nullptr;
    bool m_bNeedRefill = false;
    std::unique_ptr<SFormula> m_formula;
};

} // namespace kvx
