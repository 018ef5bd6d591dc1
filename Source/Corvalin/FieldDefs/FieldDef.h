#pragma once

// CFieldDef: one field of the chart. It declares what kind of value the field holds (its
// schema: a category in bits 8 to 15, the value type in bits 0 to 7, 0x10000 while a formula
// computes it), where the value comes from (its owner: 3 a formula, else stored), a word of
// yes/no options, the shared formats its values are shown with and, for a computed field,
// the formula's expression and options.
//
// Every change goes through ExchAttr, which records it for undo; the formula fields keep the
// usage counts of the fields their expressions read, so that a field read by a formula knows
// it (IsReferencedByFormulas).

#include "Corvalin/FieldDefs/FormulaFunctionForm.h"
#include "Corvalin/FieldDefs/ValueMapEntry.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <array>
#include <cstdint>
#include <vector>

class CExpression;

namespace kvx {

class CMapsTo6;
class XProperty;

template <class T> class TClassCreator;

class CDataFactory;
class CAmountStyle;
class CDateTimeStyle;
class CFormula6;
class CFormulaStyle;
class CMoneyStyle;
class CNameStyle;
class CShadowStyle;
class CZtImageStyle;
class XChClamping;
class XLocaleInfo;
class CFieldDefStyle;
class CIncrementStyle;

class CFieldDef final : public XChFieldDef, public CDataTNamed
{
public:
    friend class TClassCreator<CFieldDef>;

    /// Stored records and attributes.
    enum ETag : int {
        tagSchema = 20,              ///< 32-bit schema
        tagOwner = 34,               ///< 16-bit owner
        tagLowFlags = 50,            ///< 16-bit, flags bits 0 to 5
        tagVersion5Function = 69,    ///< four 32-bit: function, scope, 0, aggregated field id
        tagOption4 = 80,             ///< byte: the formula's fourth option
        tagDateFormat = 99,          ///< text: the date format of a date field
        tagFormatValue = 106,        ///< 32-bit: name format code or format object id
        tagFont = 122,               ///< object id: font of a text field
        tagTextFormat = 138,         ///< object id: text format of a text field
        tagTextShadow = 154,         ///< object id: shadow of a text field
        tagVersion5Expression = 161, ///< bytes: the expression in its version 5 form
        tagOption5 = 176,            ///< byte: the formula's fifth option
        tagVersion5Argument = 201,   ///< four doubles: argument kind and value, both bounds
        tagVersion5Equals = 213,     ///< as tagVersion5Function, for the function eqs
        tagDesignated = 224,         ///< byte: the project's designated field
        tagOption3 = 240,            ///< byte: the formula's third option
        tagOption1 = 256,            ///< byte: the formula's first option
        tagOption2 = 272,            ///< byte: the formula's second option
        tagFunction = 289,           ///< bytes: function, scope and arguments (FormulaFunctionForm)
        tagRange = 313,              ///< two doubles: the formula's lower and upper bound
        tagExtra = 324,              ///< 32-bit: the formula's extra pair, 16 bits each
        tagExpression = 337,         ///< bytes: flag byte, then the expression's stored form
        tagMatchCase = 352,          ///< byte: the value map's match case
        tagMapEntry = 353,           ///< bytes: one value-map entry
        tagValueMap = 364,           ///< a value map (an XMapsTo6 pointer), in memory only
        tagHighFlags = 370,          ///< 16-bit, flags bits 6 to 15
        tagFrameBack = 394,          ///< object id: frame background of a picture field
        tagFrameBox = 410,           ///< object id: frame box of a picture field
        tagPictureShadow = 426,      ///< object id: shadow of a picture field
        tagIncrementFlags = 466,
        tagIncrement1 = 484,
        tagIncrement2 = 500,
        tagIncrement3 = 516,
    };

    /// Change masks raised on this object (or, where named, on the project).
    enum EChange : int {
        chAppearance = 4,
        chName = 8,
        chFormula = 0x2000,
        chFormatValue = 0x4000,
        chSchema = 0x10000,
        chOwner = 0x20000,
        chLink = 0x40000,
        chFormulas = 0x80000, ///< on the project: formulas changed
        chIncrement = 1 << 20,
    };

    static constexpr std::int32_t formulaSchemaBit = 0x10000;
    static constexpr std::int32_t smartSchemaBit = 0x40000;
    static constexpr std::int32_t newSchema = 0x20101;
    static constexpr int formulaOwner = 3;

    /// What the class writes for a file version.
    static constexpr std::int32_t versionCurrent = currentFileVersion;
    static constexpr std::int32_t versionFormula6 = fileVersion6;
    static constexpr std::int32_t versionHighFlags = fileVersion7;
    static constexpr std::int32_t versionSmartFields = fileVersion9;

    // XChFieldDef
    long GetId() const override;
    int FieldType() const override { return m_schema & 0xff; }
    int TypeWord() const override { return m_schema; }
    int GetKind() const override { return m_owner; }
    bool GetBasicFieldDefs(std::vector<XChFieldDef *> &out, bool fromExpression, bool fromArguments,
                           bool recursive, const XChFieldDef *excluded = nullptr) const override;
    int GetOptionWord() const override { return m_flags; }

    /// The typed getters: the members `style` asks for (0: all); false, and no members, when
    /// the field has none of that kind.
    bool GetFieldDefStyle(CFieldDefStyle &style);
    bool GetIncrementStyle(CIncrementStyle &style);
    bool GetNameStyle(CNameStyle &style);
    bool GetMoneyStyle(CMoneyStyle &style);
    bool GetAmountStyle(CAmountStyle &style);
    bool GetDateTimeStyle(CDateTimeStyle &style);
    bool GetImageStyle(CZtImageStyle &style);
    bool GetPictureShadowStyle(CShadowStyle &style);
    bool GetFormula(CFormula6 &formula);
    bool GetFormulaStyle(CFormulaStyle &formula);
    /// The blank value of the field's type: nothing for money, numbers and dates, the
    /// project's empty picture for pictures, the empty text otherwise. Always true.
    bool GetEmptyValue(XVariant &out);
    /// Replaces `value` by its display text in the field's formats and the host's locale (a
    /// value of the wrong kind becomes the empty text). Always true.
    bool FormatValue(XVariant &value);
    /// Puts a copy of `map` (null: none) in place as the value map (undo and redo of a change
    /// of the whole map).
    void RestoreValueMap(const CMapsTo6 *map);
    /// The rule set of a smart field into `out` (may be null): the one the project keeps under
    /// this field's id. False, and `out` emptied, when there is none.
    bool GetSmartRule(XPtr<XChClamping> *out);
    /// The value kind of a field type (text for text and name fields, money, number, picture
    /// object, date); empty for other types.
    static int ValueKindOf(int fieldType);
    /// True when a formula reads this field, or some formula reads every field (ANYFIELD).
    bool IsReferencedByFormulas() const;
    int UsageCount() const { return m_usageCount; }

    /// The engine's field definition that `object` (a definition's interface, as the model's
    /// look-ups hand it) stands for, asked of the object's class; null for null and for any
    /// other class.
    static CFieldDef *Of(XObj *object)
    {
        CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
        return data ? data->AsFieldDefinition() : nullptr;
    }

    // XDataUnknown
    int GetId() override;
    int GetClassId() override;
    CFieldDef *AsFieldDefinition() override { return this; }
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    bool AcceptChild(CDataUnknown *) override { return false; }
    void RemoveChild(CDataUnknown *) override {}
    void RemapRefs(XRecache &mapper) override;
    void OnObjectDeleted(XDataUnknown *subject) override;
    /// A field this formula reads changed type: the expression is repaired for the new type.
    void OnFieldTypeChanged(XObj *fieldDef, int oldType) override;
    /// A field this formula reads became a formula field itself: it leaves the expression.
    void OnFieldKindChanged(XObj *fieldDef, int oldKind) override;
    void ApplyTypeChanges(const std::map<XObj *, const ITypeChange *> &changes) override;

    // CDataHolded
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;

    // State for the project, the editors and tests.
    std::int32_t Schema() const { return m_schema; }
    std::int16_t Owner() const { return m_owner; }
    std::uint16_t Flags() const { return m_flags; }
    bool IsFormulaField() const { return m_owner == formulaOwner; }
    const CExpression *Expression() const { return m_expression.Get(); }
    bool ExpressionFlag() const { return m_expressionFlag; }
    /// The value map of a map formula; null for other fields.
    const CMapsTo6 *ValueMap() const { return m_valueMap.Get(); }
    CDataUnknown *FormatReference(int which) const { return m_formats[which].Get(); }
    CDataUnknown *FormatObject() const { return m_formatObject.Get(); }
    std::int32_t NameFormatCode() const { return m_nameFormat; }
    const QString &DateFormatText() const { return m_dateFormat; }
    std::int32_t IncrementValue(int which) const { return m_increments[which]; }
    std::uint16_t IncrementFlags() const { return m_incrementFlags; }
    std::uint8_t FormulaOption(int which) const { return m_options[which]; }
    std::int32_t FormulaFunction() const { return m_function.function; }
    std::int32_t FormulaScope() const { return m_function.scope; }
    const std::vector<CFormulaArg> &FormulaArguments() const { return m_function.arguments; }

private:
    friend struct CFieldDefFields;
    CFieldDef(CDataUnknown *holder, int id);
    ~CFieldDef() override;

    CDataFactory *factory() const;
    bool replaying();
    bool reading() const;
    void raise(int mask);
    void raiseOnProject(int mask);

    // Attribute rules (FieldDefAttributes.cpp).
    int applyName(const char16_t *data, int count);
    void applySchema(std::int32_t schema);
    void applyOwner(std::int16_t owner);
    void applyLowFlags(std::uint16_t value);
    void applyHighFlags(std::uint16_t value);
    void applyFormatValue(const void *data);
    void applyReference(int tag, const void *data);
    void applyDesignated(bool on);
    void applyOption(int tag, std::uint8_t value);
    void applyExpression(const char *data, int count);
    void applyMapEntry(const void *data, int count);
    void applyMatchCase(std::uint8_t value);
    /// Takes a copy of the map handed over, as one undoable change.
    void applyValueMap(const void *data, int count);
    void applyIncrement(int tag, const void *data);
    void applyFunction(const void *data, int count);
    void applyRange(const void *data, int count);
    void applyExtra(std::int32_t packed);
    void takeFunction(CFormulaFunctionForm function);
    void takeRange(double lower, double upper);
    /// The options, range and extra pair of the project's default formula, taken by a field
    /// that becomes a formula field.
    void takeDefaultFormula();
    // The value map (FieldDefValueMap.cpp).
    /// The values of the value map in the kind the field's new schema holds, as one undoable
    /// change; `oldStyle` is the number or money style the values were written with.
    void convertValueMap(XProperty *oldStyle);
    /// The keys of the value map in the kind `keyField` holds, as one undoable change.
    void convertValueMapKeys(XChFieldDef *keyField);
    /// Records an undo item of the whole map: undo brings the present map back when `code`
    /// has bit 1, redo brings `after` back when it has bit 2.
    void recordValueMap(int code, const CMapsTo6 *after);
    /// The map goes (with an undo item outside replay).
    void dropValueMap();
    /// A new map for the map function: keys of the type of the field its first argument
    /// reads, values of this field's type.
    void makeValueMap();
    std::vector<CValueMapEntry> valueMapEntries() const;
    /// The number or money style of `field` (kinds 12 and 13) into `out`; false for other
    /// types.
    static bool valueStyleOf(XChFieldDef *field, XPtr<XProperty> &out);
    /// The locale of the project's host; null without one.
    const XLocaleInfo *hostLocale() const;
    /// Deletes the rows of summaries that show this field: a formula that totals no field
    /// over all positions has nothing a summary could show.
    void dropSummaryItems();
    /// A deleted field leaves the formula's arguments: each that held it holds an empty value
    /// of the kind the field gave.
    void dropArgumentsOf(XDataUnknown *subject);
    /// A field an argument holds changed type: the formula's schema follows what its function
    /// now gives (a reference takes the field's new schema).
    void followArgumentType(XObj *fieldDef);
    /// Arguments referring to a constant that left the project or changed its kind of value
    /// take the value recorded for it.
    void applyConstantChanges(const std::map<XObj *, const ITypeChange *> &changes);

    // The formula in the form of version 5 files (FieldDefVersion5.cpp).
    /// Writes the formula records a version 5 reader knows.
    void writeVersion5Formula(XAction &action, std::int32_t version);
    /// One formula record of a version 5 file; only while stored records are read.
    void applyVersion5(int tag, const void *data, int count);
    /// The schema word written for a target file version: an e-mail field as general text
    /// before the e-mail category, no smart bit before smart fields.
    static std::int32_t WrittenSchema(std::int32_t schema, std::int32_t version);
    std::int32_t packedExtra() const;
    /// The schema (without the formula bit) the formula's function gives a field of `schema`.
    std::int32_t FormulaSchemaOf(std::int32_t schema) const;
    /// Repairs a function whose range and arguments do not fit it; answers whether it did.
    static bool repairFunction(CFormulaFunctionForm &function);

    // The formula's properties and records (FieldDefFormula.cpp).
    bool getFormulaProp(XProperty *property, std::int32_t requested);
    void setFormulaProp(XProperty *property);
    /// Whether the fields `formula` reads (through its expression or its arguments, as the
    /// members given say) keep this field out of their own formulas, so no cycle arises.
    bool acceptsFormula(const CFormula6 &formula, bool expression, bool arguments);

    // Format kinds of properties (FieldDefFormats.cpp).
    bool getFormatProp(XProperty *property, std::int32_t requested);
    void setFormatProp(XProperty *property);
    /// Whether the category defaults of the field hold a property of `kind`.
    bool categoryOffers(int kind, XPtr<XProperty> *defaultOut = nullptr);

    /// Deletes the field's rule set and, for a smart field, makes a new one
    /// (FieldDefSmartRule.cpp).
    void renewSmartRule(bool smart);

    // After a copy (FieldDefRemap.cpp).
    void remapValueMap(XRecache &mapper);
    void remapFormula(XRecache &mapper);
    void storeExpression(XPtr<CExpression> expression, bool flag);
    /// Runs `edit` on a copy of the expression and stores the result, when this is a formula
    /// field whose expression reads `object`, another field definition.
    void editForField(XObj *object, void (*edit)(CExpression &, XChFieldDef *));

    /// Takes the formats of the field's category from the project's category defaults,
    /// directly, without records (a new field and a changed schema).
    void applyCategoryDefaults();
    /// Records the formats of the present category for undo and lets go of them (before the
    /// schema changes).
    void dropCategoryFormats();

    QByteArray expressionRecord() const;
    void adjustUsage(int delta);
    /// The usage counts of the fields the formula's arguments hold.
    void adjustArgumentUsage(int delta);
    bool isDesignated() const;
    int referenceIndex(int tag) const;
    /// The objects a formula's records name: its arguments, what its expression reads and
    /// the keys and values of its map.
    void listFormulaReferences(XAction &action);

    std::int32_t m_schema = 0;
    std::int16_t m_owner = 0;
    std::uint16_t m_flags = 0;
    /// Money, Number and Picture fields: the shared format object of their values.
    XPtr<CDataUnknown> m_formatObject;
    std::int32_t m_nameFormat = 0; ///< Name fields: the name format code
    QString m_dateFormat;          ///< Date fields: the date format text
    /// Font, text format and shadow of a text field; frame background, frame box and shadow
    /// of a picture field.
    std::array<XPtr<CDataUnknown>, 3> m_formats;
    // The formula of a formula field.
    std::array<std::uint8_t, 5> m_options{};
    XPtr<CExpression> m_expression;
    bool m_expressionFlag = false;
    CFormulaFunctionForm m_function;
    double m_lower = 0.0;
    double m_upper = 0.0;
    std::int32_t m_extraSelector = 0;
    std::int32_t m_extraValue = 0;
    XPtr<CMapsTo6> m_valueMap;
    int m_usageCount = 0;
    std::uint16_t m_incrementFlags = 0;
    std::array<std::int32_t, 3> m_increments{};
};

} // namespace kvx
