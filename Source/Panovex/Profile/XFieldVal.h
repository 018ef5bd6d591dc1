#pragma once
// CXFieldVal: the working copy of one field value of a person or a box that panels and
// dialogs edit before the main program writes it back: the field definition, the value, the
// value's link text, a read-only mark and which of value and link were changed (the dirty
// bits; a new copy carries only the mark that its display text is to be worked out). A typed
// text is read into it by the field's type (IsValid): texts and names as they are, money and
// amounts in the field's own format, dates in the host's locale; pictures and a text a type
// refuses leave the value as it was. CXFieldValVector: the working copies of one person's or
// box's fields, in field order; a counted model object that owns its values.

#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kvxpu {
class IPUPicture;
}
namespace zt {
class IZtImage;
}

namespace kvx {

class XChartApp;
class XChFieldDef;
class XChFieldVal;
class XChPerson;
class XProject;

class CXFieldVal
{
public:
    /// The dirty bits: the link text changed, the value changed, the display text is to be
    /// worked out again.
    enum EDirty : int { dirtyLink = 0x1, dirtyValue = 0x2, dirtyText = 0x4 };

    /// A copy of `definition`'s blank value (today for a date field), held by one reference.
    explicit CXFieldVal(XChFieldDef *definition);
    /// A copy of an existing value of the model: its value and its link.
    explicit CXFieldVal(XChFieldVal *value);
    virtual ~CXFieldVal();
    CXFieldVal(const CXFieldVal &other);
    CXFieldVal &operator=(const CXFieldVal &other);

    XChFieldDef *getFieldDef() const { return m_definition.Get(); }
    const XVariant &getValue() const { return m_value; }
    const QString &getLink() const { return m_link; }
    int getDirty() const { return m_dirty; }
    bool getReadOnly() const { return m_readOnly; }
    /// Whether the field's values are links (the link flag of its look).
    bool isLink() const;
    /// A link field whose value has a link.
    bool hasLink() const { return isLink() && !m_link.isEmpty(); }

    /// The value as it stands (nothing marked).
    void setValue(const XVariant &value) { m_value = value; }
    /// The link the user gave (marked dirty).
    void setLink(const QString &link);
    /// The values the user gave, each marked dirty. A double or a date keeps its kind and
    /// takes the number; any other value becomes a double.
    void setStr(const QString &text);
    void setLong(std::int32_t value);
    void setMoney(std::int64_t tenThousandths);
    void setDouble(double value);
    void setDateTime(double oleDate);
    /// A change the user made: the value or the link, marked dirty.
    void changeValue(const XVariant &value);
    void changeLink(const QString &link) { setLink(link); }
    void setDirty(int dirty) { m_dirty = dirty; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    /// The picture the value holds, with one reference for the caller (null, false: none).
    bool getXPicture(XPtr<kvxpu::IPUPicture> *out) const;
    /// The image of the picture the value holds (the image manager keeps it); null for none.
    zt::IZtImage *getZtImage() const;

    /// The value as the field shows it (its formats, the host's locale); a value of the wrong
    /// kind for its field shows as the empty text.
    const QString &getFormatedValue();
    void getFormatedValue(QString &out) const;

    /// The uniqueness check of the value; none (the default) lets every value through.
    void setUniqueCheck(std::function<bool(const XVariant &)> check) { m_unique = std::move(check); }
    bool checkUnique() const { return !m_unique || m_unique(m_value); }

    /// Reads `text` into `value` by the type of `definition` (a field of no type, or of one
    /// this does not know, takes any text and keeps its value); false, `value` as it was, for
    /// a text the type refuses, an empty date, a picture and the further type 7. `app` (may be
    /// null) gives the locale of dates.
    static bool IsValid(XChartApp *app, XChFieldDef *definition, CXFieldVal &value,
                        const QString &text);

private:
    XPtr<XChFieldDef> m_definition;
    XVariant m_value;
    QString m_link;
    int m_dirty = dirtyText;
    bool m_readOnly = false;
    std::function<bool(const XVariant &)> m_unique;
    QString m_formatted;
};

class CXFieldValVector : public CObj
{
public:
    /// The owner of the fields a project's vector is made of (the person's own fields).
    static constexpr int kPersonOwner = 1;

    CXFieldValVector();
    /// A new value for each of `project`'s field definitions of `owner`, in the project's
    /// order; only the person's own fields (owner 1) are served, any other owner gives none.
    CXFieldValVector(XProject *project, int owner);
    /// A copy of each value `person` holds, in the person's order.
    explicit CXFieldValVector(XChPerson *person);
    ~CXFieldValVector() override;
    CXFieldValVector(const CXFieldValVector &) = delete;
    CXFieldValVector &operator=(const CXFieldValVector &) = delete;

    std::size_t getCount() const { return m_values.size(); }
    CXFieldVal *getAt(std::size_t index) const { return m_values[index].get(); }
    CXFieldVal *operator[](std::size_t index) const { return getAt(index); }
    /// Appends a working copy for `definition`; answers it (owned by the vector).
    CXFieldVal *Add(XChFieldDef *definition);
    /// The project of the first value's field; null for an empty vector.
    XProject *getXProject() const;
    /// Whether both vectors hold values of the same project (as many, and not none).
    bool isSameXChart(const CXFieldValVector &other) const;
    /// Marks every value read-only.
    void setReadOnly();

private:
    std::vector<std::unique_ptr<CXFieldVal>> m_values;
};

} // namespace kvx
