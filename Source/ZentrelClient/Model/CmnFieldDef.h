#pragma once
// CCmnFieldDef: the edit copy of one field definition, as the field-definition editor hands
// it to the chart model's write-back (CZTModel::ApplyFieldDefinitions). It keeps what the
// write-back reads: its state, the field it edits (none for a new field until it is made), its
// id (negative and temporary for a new field), its name, its type word, and, for a formula
// field, the formula by the ids of the fields it uses (so a formula may use a field that does
// not exist yet: the write-back points the use at the real field once it is made).

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx {

class CXPropList;
class XChFieldDef;

class CCmnFieldDef
{
public:
    enum class EState : int {
        Unchanged = 0,
        Changed = 1, ///< also a new copy once its field exists
        Deleted = 2,
        New = 3,
        Waiting = 4, ///< inside the write-back: its formula waits for another copy
    };
    /// The type word's bit of a field whose values a formula computes.
    static constexpr std::int32_t kFormulaBit = 0x10000;

    /// One argument of a formula that reads a field, by the field's id.
    struct SUse
    {
        std::int32_t key = 0;
        long fieldId = -1;
    };
    /// A formula: its function and range (three-letter codes) and the fields it reads.
    struct SFormula
    {
        std::int32_t function = 0;
        std::int32_t range = 0;
        std::vector<SUse> uses;
    };

    /// The copy of the project's field `field` (unchanged, its name, type word and formula).
    static std::unique_ptr<CCmnFieldDef> Of(XChFieldDef *field);
    /// A new field with a temporary (negative) id.
    static std::unique_ptr<CCmnFieldDef> New(long temporaryId, const QString &name,
                                             std::int32_t typeWord);

    long getID() const { return m_id; }
    void SetId(long id) { m_id = id; }
    EState GetState() const { return m_state; }
    void SetState(EState state) { m_state = state; }
    const QString &GetName() const { return m_name; }
    /// Renames the copy; an unchanged copy becomes changed.
    void SetName(const QString &name);
    std::int32_t getSchema() const { return m_typeWord; }
    /// Gives the copy another type word; an unchanged copy becomes changed.
    void SetSchema(std::int32_t typeWord);
    /// The field the copy edits; null for a new copy before the write-back makes it.
    XChFieldDef *GetField() const { return m_field.Get(); }
    void SetField(XChFieldDef *field);
    /// Mapped fields are not edited here: always false.
    bool isMap() const { return false; }

    /// Whether the copy computes its values by a formula; `usedIds` (may be null) receives
    /// the ids of the fields the formula reads, each once.
    bool isFormula(std::vector<long> *usedIds = nullptr) const;
    const SFormula *Formula() const { return m_formula.get(); }
    /// Gives the copy a formula (its type word takes the formula bit); an unchanged copy
    /// becomes changed.
    void SetFormula(const SFormula &formula);
    /// Every use of field `from` reads field `to` instead.
    void RepointUses(long from, long to);

    /// Adds the copy's properties other than the formula to `out`, held by the copy: its
    /// field-definition style (the type word, without the formula bit).
    void parseProps(CXPropList &out);

private:
    CCmnFieldDef() = default;
    void MarkChanged();

    long m_id = -1;
    EState m_state = EState::Unchanged;
    QString m_name;
    std::int32_t m_typeWord = 0;
    XPtr<XChFieldDef> m_field;
    std::unique_ptr<SFormula> m_formula;
    XPropAuto<CFieldDefStyleProp> m_style;
};

} // namespace kvx
