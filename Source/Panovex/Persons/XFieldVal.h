#pragma once
// CXFieldVal: the working copy of one field value of a person or a box that panels and
// dialogs edit before the main program writes it back: the field definition, the value, the
// value's link text, a read-only mark and which of value and link were changed (the dirty
// bits). CXFieldValVector: the working copies of one person's or box's fields, in field order;
// a counted model object that owns its values.

#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QString>

#include <cstddef>
#include <memory>
#include <vector>

namespace kvx {

class XChFieldDef;

class CXFieldVal
{
public:
    /// The dirty bits: the link text changed, the value changed.
    enum EDirty : int { dirtyLink = 0x1, dirtyValue = 0x2 };

    /// A copy of nothing yet for `definition` (held by one reference).
    explicit CXFieldVal(XChFieldDef *definition);
    ~CXFieldVal();
    CXFieldVal(const CXFieldVal &other);
    CXFieldVal &operator=(const CXFieldVal &other);

    XChFieldDef *getFieldDef() const { return m_definition.Get(); }
    const XVariant &getValue() const { return m_value; }
    const QString &getLink() const { return m_link; }
    int getDirty() const { return m_dirty; }
    bool getReadOnly() const { return m_readOnly; }

    /// The value as it stands (nothing marked).
    void setValue(const XVariant &value) { m_value = value; }
    void setLink(const QString &link) { m_link = link; }
    /// A change the user made: the value or the link, marked dirty.
    void changeValue(const XVariant &value);
    void changeLink(const QString &link);
    void setDirty(int dirty) { m_dirty = dirty; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

private:
    XPtr<XChFieldDef> m_definition;
    XVariant m_value;
    QString m_link;
    int m_dirty = 0;
    bool m_readOnly = false;
};

class CXFieldValVector : public CObj
{
public:
    CXFieldValVector();
    ~CXFieldValVector() override;
    CXFieldValVector(const CXFieldValVector &) = delete;
    CXFieldValVector &operator=(const CXFieldValVector &) = delete;

    std::size_t getCount() const { return m_values.size(); }
    CXFieldVal *getAt(std::size_t index) const { return m_values[index].get(); }
    CXFieldVal *operator[](std::size_t index) const { return getAt(index); }
    /// Appends a working copy for `definition`; answers it (owned by the vector).
    CXFieldVal *Add(XChFieldDef *definition);

private:
    std::vector<std::unique_ptr<CXFieldVal>> m_values;
};

} // namespace kvx
