#pragma once
// ZT4::CValueRefs: what the references of the people's values name, asked once per text for
// one read of the people: the field a "fieldDefRef" names (with its base type, whether the
// box's person holds its values and whether they are links), the text look a "valueInfoRef"
// names (with the code page of its font), the file and the photo look. The style lists and
// the field definitions are read before the people and do not change while they are read, so
// an answer holds for every person. A reference names what the tables give for its text read
// as UTF-8: no entry, or for a photo look the table's default.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QHash>

namespace kvx {
class CFieldDef;
}

namespace ZT4 {

class CPht;
class CReadContext;
class CTxt;
class CUrl;

class CValueRefs
{
public:
    struct Field
    {
        kvx::CFieldDef *definition = nullptr; ///< none: the reference names no field read
        int base = 0;
        bool ownedByPerson = false;
        int link = -1; ///< whether the values are links; -1 until asked
    };
    struct Look
    {
        CTxt *look = nullptr;
        unsigned codePage = 0;
    };

    explicit CValueRefs(CReadContext &context)
        : m_context(context)
    {}
    CValueRefs(const CValueRefs &) = delete;
    CValueRefs &operator=(const CValueRefs &) = delete;

    /// The field `reference` names (null: no attribute).
    Field &FieldOf(QByteArrayView reference);
    /// Whether the field's values are links (the link option of its definition).
    bool IsLink(Field &field);
    const Look &LookOf(QByteArrayView reference);
    CUrl *FileOf(QByteArrayView reference);
    /// The photo look `reference` names, else the default photo look.
    CPht *PhotoOf(QByteArrayView reference);

private:
    CReadContext &m_context;
    QHash<QByteArray, Field> m_fields;
    QHash<QByteArray, Look> m_looks;
    /// The look asked last (values in a row mostly name the same), by its reference.
    QByteArray m_lastLookKey;
    Look m_lastLook;
    bool m_lastLookKnown = false;
    QHash<QByteArray, CUrl *> m_files;
    QHash<QByteArray, CPht *> m_photos;
};

} // namespace ZT4
