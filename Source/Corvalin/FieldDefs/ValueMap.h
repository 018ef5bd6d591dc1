#pragma once

// CMapsTo6: a value map of one project. When a source field holds a given value, the map gives
// the value to show. Keys are compared by their canonical text (the key written the way the
// key field's type writes it), so "12" and "12.0" of a number field are one key, and without
// match case "ABC" and "abc" of a text field are one key. Pictures as keys are held by
// reference and named by a text unique to the picture.
//
// Every failure answers false and leaves the map as it was; nothing is thrown.

#include "Smorvale/Model/XMapsTo6.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>

namespace kvx {

class XLocaleInfo;
class XProject;
class XProperty;
class XRecache;

class CMapsTo6 final : public XMapsTo6, public CObj
{
public:
    /// Schemas with a meaning of their own here.
    static constexpr std::int32_t textSchema = 0x101;
    static constexpr std::int32_t nameSchema = 0x702;

    explicit CMapsTo6(XProject *project);
    /// A deep copy: tables of its own, object keys held once more.
    CMapsTo6(const CMapsTo6 &other);
    CMapsTo6 &operator=(const CMapsTo6 &other);

    // XMapsTo6
    bool CopyEx(bool deep, XPtr<XMapsTo6> *out) const override;

    /// A new map of the same project, key format, schemas, default key text and case
    /// setting; with `entries` also every entry and object key.
    XPtr<CMapsTo6> CopyEx(bool entries) const;

    /// Converts every key to `schema`; entries whose key does not convert are dropped. False,
    /// nothing changed, for a schema of no key type.
    bool SetKeyType(std::int32_t schema, XProperty *format);
    /// Converts every value to `schema`; a value that does not convert is left as the
    /// converter leaves it. False, nothing changed, for a schema of no value type.
    bool SetValType(std::int32_t schema, XProperty *oldFormat, XProperty *newFormat);
    /// Only an empty map changes its case setting.
    bool SetMatchCase(bool matchCase);

    bool IsMatchCase() const { return m_matchCase; }
    std::int32_t GetKeySchema() const { return m_keySchema; }
    std::int32_t GetValSchema() const { return m_valSchema; }
    bool Empty() const { return m_entries.empty(); }
    int Count() const { return static_cast<int>(m_entries.size()); }
    XProject *Project() const { return m_project; }
    const QString &DefaultKey() const { return m_defaultKey; }

    /// Stores `value` under `key`, with `makeDefault` as the default entry. False, nothing
    /// changed, for a key or value of the wrong kind, an empty key text or an object of
    /// another project.
    bool SetAt(const XVariant &key, const XVariant &value, bool makeDefault);
    /// The value under `key` (ignoring case without match case), else with `useDefault` the
    /// default entry's value. False and `value` empty when nothing is found.
    bool GetAt(const XVariant &key, XVariant &value, bool useDefault) const;
    bool IsDefaultKey(const XVariant &key) const;
    /// The key value of a stored key text; false and `key` empty when it does not read back.
    bool Key(const QString &keyText, XVariant &key) const;

    /// Same schemas, case setting, default key and entries (values compared as values).
    bool Equals(const CMapsTo6 &other) const;
    /// The map moved to `project` after a copy: object keys and object values are replaced by
    /// what `mapper` answers; an entry whose key it drops goes, a value it drops is emptied.
    void RemapRefs(XRecache &mapper, XProject *project);

    /// The entries in key text order (read by CMapsTo6Pair).
    using Entries = std::map<QString, XVariant>;
    const Entries &EntryTable() const { return m_entries; }

protected:
    ~CMapsTo6() override;

    /// The converters: `value` in place from its old schema and format to the target type.
    bool toText(XVariant &value, std::int32_t schema, XProperty *format) const;
    bool toMoney(XVariant &value, std::int32_t schema, XProperty *format, XProperty *target) const;
    bool toAmount(XVariant &value, std::int32_t schema, XProperty *format) const;
    bool toPicture(XVariant &value, std::int32_t schema, XProperty *format) const;
    bool toDateTime(XVariant &value, std::int32_t schema, XProperty *format) const;
    /// The key text of `key` under the key schema and format, and for a picture its object;
    /// empty when the key is of the wrong kind.
    QString toKey(const XVariant &key, XPtr<XObj> *object) const;
    void clear();

private:
    /// Converts `value` to the storage type of `schema`; false when it did not convert.
    bool convert(XVariant &value, std::int32_t fromSchema, XProperty *fromFormat,
                 std::int32_t toSchema, XProperty *toFormat) const;
    QString keyTextIn(const XVariant &key, std::int32_t schema, XProperty *format,
                      XPtr<XObj> *object) const;
    bool keyIn(const QString &keyText, std::int32_t schema, XProperty *format,
               const std::set<XObj *> &objects, XVariant &key) const;
    const XLocaleInfo *locale() const;
    Entries::const_iterator findIgnoringCase(const QString &text) const;

    XProject *m_project = nullptr;
    XPtr<XProperty> m_keyFormat;
    std::int32_t m_keySchema = textSchema;
    std::int32_t m_valSchema = textSchema;
    QString m_defaultKey;
    Entries m_entries;
    /// The key texts of the entries by their case-folded text, so that a map without match
    /// case finds the spellings of a key without walking every entry.
    std::multimap<QString, QString> m_foldedKeys;
    void reindexFolded();
    /// Every picture used as a key, one reference each (released by clear).
    std::set<XObj *> m_objectKeys;
    bool m_matchCase = false;
};

} // namespace kvx
