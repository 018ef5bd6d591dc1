#pragma once

// CDataTNamed: a persistent object with a user-visible name: design items, lists and maps,
// field definitions, charts, sub-charts, persons, reports, indexes and the other named objects
// of the engine derive from it.
//
// The name is read only through GetValue (or XObject::GetValueWatched) and changed only
// through SetValue or a name record given to ExchAttr, so that every change passes the undo
// recording of the object's factory. An empty name is never stored: it makes the name absent.

#include "Corvalin/Model/DataUnknown.h"

#include <QString>

namespace kvx {

class CDataTNamed : public CDataHolded
{
public:
    /// The name record: UTF-16 text, counted in code units (count 0: up to the terminator).
    static constexpr int nameTag = 3;
    /// The key number record: a 32-bit integer, read only from stored records.
    static constexpr int keyNumberTag = 10;
    /// The bit of the change mask that tells a changed name.
    static constexpr int nameChangedMask = 8;
    /// The high half of the keys that the project numbers.
    static constexpr int projectKeyFamily = -48;

    // XDataUnknown
    /// The name as text; empty text when the object has none. Always true.
    bool GetValue(XVariant &out) override;
    /// Takes the text of a text value as the new name; any other value removes the name.
    void SetValue(const XVariant &value) override;
    /// The name record changes the name (answers nameChangedMask when it did); the key number
    /// record is taken only while stored records are read. Other tags change nothing.
    int ExchAttr(int tag, const void *data, int count) override;
    /// A name or key number record of an impossible count is refused.
    ERecordFault CheckField(int tag, const void *data, int count) override;

    // XObject
    bool HasName() override;
    /// The name, read as the object's value.
    void GetDisplayName(XVariant &out) override;

    // CDataHolded
    /// The name record when there is a name, then the key number when the project numbers
    /// the object's key.
    void WriteOwnFields(XAction &action) override;

    /// The project's object of that class and id (a shared format, a box layout, a field
    /// definition...), with one reference added to `out`. False, and `out` emptied, when the
    /// project holds none or the object belongs to no project.
    bool FindCachedObject(int classId, int id, XPtr<XObj> *out);

    /// The name as stored (empty when absent), for the object's own use and for tests.
    const QString &NameText() const { return m_name; }

protected:
    CDataTNamed(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    ~CDataTNamed() override;

    /// Gives an object that is being made its first name. The name is part of what the object
    /// is made with, so nothing is recorded: the step that makes the object takes it back whole.
    void GiveFirstName(const QString &name) { m_name = name; }

private:
    friend struct CDataTNamedFields;
    int changeName(const char16_t *data, int count);

    QString m_name; ///< never empty while a name is present
};

} // namespace kvx
