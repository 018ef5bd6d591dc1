#pragma once
// ZT4_WRITE::ChCop: one distinct style of one kind, as the writer collects it while it writes
// the body and writes it once, after the body, into the kind's list. A record is a plain value;
// its number (from 1 in its list), its identifier (the kind's prefix and the number) and the
// indentation unit of its children travel with every copy.
//
// For the list index (RecordList.h) a record also tells the values it compares exactly, as one
// hash, and the reals it compares nearly (kvx::NearlyEqual), which the index keys by cell.

#include <QtCore/QString>

#include <cstddef>
#include <cstdint>

struct _xmlNode;

namespace ZT4 {
class CBodyWriter;
}

namespace ZT4_WRITE {

class ChCop
{
public:
    virtual ~ChCop() = default;

    /// True only for a record of the same class whose compared values are all equal.
    virtual bool IsEqual(const ChCop &other) const = 0;
    /// Appends the record's item element (on its own line, indented by `indent`) to `list`
    /// and fills it; false as soon as a step of the document model fails.
    virtual bool Write(ZT4::CBodyWriter &writer, _xmlNode *list, const QString &indent) const = 0;
    /// The identifier prefix of the kind.
    virtual QString GetPrefix() const = 0;

    /// A hash over the values IsEqual compares exactly: equal records hash alike.
    virtual std::size_t ExactHash() const = 0;
    /// How many values IsEqual compares with kvx::NearlyEqual, and each of them.
    virtual int NearlyComparedCount() const { return 0; }
    virtual double NearlyCompared(int) const { return 0.0; }

    /// Numbers the record and names it: the prefix followed by `number` in decimal.
    void SetNumber(std::int32_t number);
    std::int32_t Number() const { return m_number; }
    const QString &Identifier() const { return m_identifier; }

protected:
    ChCop() = default;
    ChCop(const ChCop &) = default;
    ChCop &operator=(const ChCop &) = default;

    /// Appends "\n" and `indent` to `list`, then an element "ztml:<name>" whose first
    /// attribute "id" holds the identifier; the element, or null when a step failed.
    _xmlNode *BeginItem(ZT4::CBodyWriter &writer, _xmlNode *list, const QString &indent,
                        const char *name) const;
    /// Appends `child` to `item` on a line of its own, indented by `indent` and the unit.
    bool AppendOwnLine(ZT4::CBodyWriter &writer, _xmlNode *item, _xmlNode *child,
                       const QString &indent) const;

private:
    std::int32_t m_number = 0;
    QString m_identifier;
    QString m_indentUnit = QStringLiteral("  ");
};

} // namespace ZT4_WRITE
