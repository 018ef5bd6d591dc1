#pragma once

// Stand-ins for the project pieces the formula engine talks to: field definitions, chart
// constants, an editor's named item, the holder that resolves stored ids, a target project,
// a field-id map and a locale.

#include "Smorvale/Expression/ExprCountContext.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Model/ConstantStyle.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <map>
#include <set>
#include <vector>

namespace exprtest {

using kvx::XObj;
using kvx::XPtr;
using kvx::XVariant;

// The XObject operations that the doubles do not use.
class CFakeObjectBase : public kvx::CObj, public virtual kvx::XObject
{
public:
    std::int64_t GetKey64() override { return noKey; }
    bool IsDeleted() override { return false; }
    kvx::XProject *GetProject() override { return nullptr; }
    bool HasName() override { return true; }
    void SetFlags(unsigned, bool) override {}
    unsigned GetFlags() override { return 0; }
};

class CFakeFieldDef : public CFakeObjectBase, public kvx::XChFieldDef
{
public:
    CFakeFieldDef(long id, QString name, int fieldType = 1)
        : m_id(id)
        , m_name(std::move(name))
        , m_fieldType(fieldType)
    {}

    long GetId() const override { return m_id; }
    int FieldType() const override { return m_fieldType; }
    int TypeWord() const override { return m_fieldType; }
    void GetDisplayName(XVariant &out) override { out.SetText(m_name); }
    bool GetValueWatched(XVariant &out) override
    {
        out.Clear();
        return false;
    }

private:
    long m_id;
    QString m_name;
    int m_fieldType;
};

class CFakeConstant : public CFakeObjectBase, public kvx::XChConstant
{
public:
    CFakeConstant(long id, QString name, const XVariant &value)
        : m_id(id)
        , m_name(std::move(name))
        , m_value(value)
    {}

    long GetId() const override { return m_id; }
    void GetConstantStyle(kvx::CConstantStyle &style) const override
    {
        if (style.m_members & kvx::CConstantStyle::maskName)
            style.m_name.SetText(m_name);
        if (style.m_members & kvx::CConstantStyle::maskKind)
            style.m_kindWord = 0x30 | m_value.GetKind(); // a flag byte above the kind
    }
    void GetDisplayName(XVariant &out) override { out.SetText(m_name); }
    bool GetValueWatched(XVariant &out) override
    {
        out = m_value;
        return true;
    }
    XVariant &value() { return m_value; }

private:
    long m_id;
    QString m_name;
    XVariant m_value;
};

/// An editor's item standing in for a field definition.
class CFakeNamed : public kvx::CObj, public expression::INamed
{
public:
    CFakeNamed(long id, QString name, int fieldType = 1)
        : m_id(id)
        , m_name(std::move(name))
        , m_fieldType(fieldType)
    {}
    long getId() override { return m_id; }
    void getName(XVariant &name) override { name.SetText(m_name); }
    int GetFieldType(kvx::XProperty **) override { return m_fieldType; }
    int GetValueType() override { return 0; }

private:
    long m_id;
    QString m_name;
    int m_fieldType;
};

/// Resolves stored ids against fixed maps and records what was asked.
class CFakeHolder : public expression::IFieldDefHolder
{
public:
    void addField(XObj *field, long id) { m_fields[id] = field; }
    void addConstant(XObj *constant, long id) { m_constants[id] = constant; }

    bool LookupFieldDef(long id, XObj **out) override
    {
        fieldLookups.push_back(id);
        return lookup(m_fields, id, out);
    }
    bool LookupConstant(long id, XObj **out) override
    {
        constantLookups.push_back(id);
        return lookup(m_constants, id, out);
    }

    std::vector<long> fieldLookups;
    std::vector<long> constantLookups;

private:
    static bool lookup(const std::map<long, XPtr<XObj>> &map, long id, XObj **out)
    {
        *out = nullptr;
        const auto found = map.find(id);
        if (found == map.end())
            return false;
        *out = found->second.Get();
        (*out)->AddRef();
        return true;
    }

    std::map<long, XPtr<XObj>> m_fields;
    std::map<long, XPtr<XObj>> m_constants;
};

class CFakeProject : public kvx::CObj, public kvx::XProject
{
public:
    void addField(CFakeFieldDef *field) { m_fields[field->GetId()] = field; }
    void addConstant(CFakeConstant *constant) { m_constants.emplace_back(constant); }

    bool GetFieldDef(long id, kvx::XChFieldDef **out) override
    {
        *out = nullptr;
        const auto found = m_fields.find(id);
        if (found == m_fields.end())
            return false;
        *out = found->second.Get();
        (*out)->AddRef();
        return true;
    }
    int ExecuteCommand(kvx::XCommand) override { return 0; }
    bool FindConstant(const QString &name, XVariant &value, kvx::XChConstant **constant) override
    {
        *constant = nullptr;
        for (const XPtr<CFakeConstant> &candidate : m_constants) {
            XVariant candidateName;
            candidate->GetDisplayName(candidateName);
            if (candidateName.GetText() == name) {
                candidate->GetValueWatched(value);
                *constant = candidate.Get();
                (*constant)->AddRef();
                return true;
            }
        }
        return false;
    }

private:
    std::map<long, XPtr<CFakeFieldDef>> m_fields;
    std::vector<XPtr<CFakeConstant>> m_constants;
};

class CFakeAssigner : public IXFieldAssigner
{
public:
    std::map<long, long> map;
    long GetAssoc(long sourceId) override
    {
        const auto found = map.find(sourceId);
        return found == map.end() ? sourceId : found->second;
    }
};

/// Formats money as "<amount> EUR" with the amount in whole units and four decimals; writes
/// names as "First Last", turning "Last, First" around and collapsing white space.
class CFakeLocale : public kvx::XLocaleInfo
{
public:
    void FormatName(QString &out, const QString &name, int format) const override
    {
        if (format < 1 || format > 62) {
            out = name;
            return;
        }
        out = name.simplified();
        const qsizetype comma = out.indexOf(u',');
        if (comma >= 0)
            out = (out.mid(comma + 1) + u' ' + out.left(comma)).simplified();
    }
    void FormatMoney(QString &out, std::int64_t amount, kvx::CMoneyStyle *) const override
    {
        out = QString::number(amount / 10000.0, 'f', 4) + QStringLiteral(" EUR");
    }
};

} // namespace exprtest

namespace exprtest {

using expression::IExprNodePtr;

inline IExprNodePtr boolConst(bool value)
{
    XVariant v;
    v.SetBool(value);
    return IExprNodePtr(new expression::CExprConstNode(v, false));
}

inline IExprNodePtr intConst(int value)
{
    XVariant v;
    v.SetInt(value);
    return IExprNodePtr(new expression::CExprConstNode(v, false));
}

inline IExprNodePtr textConst(const QString &text, bool textForm = false)
{
    XVariant v;
    v.SetText(text);
    return IExprNodePtr(new expression::CExprConstNode(v, textForm));
}

inline IExprNodePtr valueOf(XObj *field)
{
    return IExprNodePtr(new expression::CExprValueNode(field));
}

inline IExprNodePtr binary(const IExprNodePtr &left, expression::EBinaryOper oper,
                           const IExprNodePtr &right)
{
    return IExprNodePtr(new expression::CExprBinaryNode(left.Get(), right.Get(), oper));
}

inline IExprNodePtr logical(const IExprNodePtr &left, expression::EOrAndOper oper,
                            const IExprNodePtr &right)
{
    return IExprNodePtr(new expression::CExprLogNode(left.Get(), right.Get(), oper));
}

} // namespace exprtest

namespace exprtest {

/// One position of a chart: field values by field object, hidden and empty fields, the
/// exclusions, the level, named variables and the fields an any-field comparison tests.
class CFakeCountContext : public kvx::CObj, public expression::ICountContext
{
public:
    kvx::XLocaleInfo *GetLocaleInfo() override { return &locale; }
    bool GetFields(kvx::XIterator **out) override
    {
        if (!hasFieldList)
            return false;
        XPtr<kvx::CStdListIterator> list(new kvx::CStdListIterator());
        for (XObj *field : fieldList)
            list->append(field);
        list->xiRestart();
        *out = list.Get();
        (*out)->AddRef();
        return true;
    }
    bool IsFieldHidden(XObj *field) override { return hidden.count(field) != 0; }
    bool IsCountExcluded() override { return countExcluded; }
    bool IsCalculateExcluded(XObj *field) override { return calculateExcluded.count(field) != 0; }
    bool IsFieldEmpty(XObj *field) override
    {
        const auto found = values.find(field);
        return found == values.end() || found->second.IsEmpty();
    }
    bool GetFieldValue(XObj *field, XVariant &out, bool) override
    {
        ++fieldReads;
        const auto found = values.find(field);
        if (found == values.end())
            return false;
        out = found->second;
        return true;
    }
    bool GetFieldText(XObj *field, XVariant &out, bool) override
    {
        const auto found = values.find(field);
        if (found == values.end())
            return false;
        if (found->second.GetKind() == kvx::xvText || found->second.IsEmpty()) {
            out = found->second;
            return true;
        }
        QString text;
        expression::CExprConstNode::VarToString(found->second, text, &locale, false);
        out.SetText(text);
        return true;
    }
    int GetLevel() override { return level; }
    bool GetVariable(QStringView name, XVariant &out) override
    {
        const auto found = variables.find(name.toString());
        if (found == variables.end())
            return false;
        out = found->second;
        return true;
    }

    CFakeLocale locale;
    std::map<XObj *, XVariant> values;
    std::set<XObj *> hidden;
    std::set<XObj *> calculateExcluded;
    bool countExcluded = false;
    int level = 0;
    std::map<QString, XVariant> variables;
    std::vector<XObj *> fieldList;
    bool hasFieldList = true;
    int fieldReads = 0;
};

inline XVariant textValue(const QString &text)
{
    XVariant v;
    v.SetText(text);
    return v;
}

inline XVariant amountValue(double amount)
{
    XVariant v;
    v.SetDouble(amount, kvx::xvAmount);
    return v;
}

inline XVariant moneyValue(std::int64_t tenThousandths)
{
    XVariant v;
    v.SetMoney(tenThousandths);
    return v;
}

inline XVariant dateValue(double days)
{
    XVariant v;
    v.SetDate(days);
    return v;
}

inline XVariant boolValue(bool value)
{
    XVariant v;
    v.SetBool(value);
    return v;
}

inline IExprNodePtr constOf(const XVariant &value)
{
    return IExprNodePtr(new expression::CExprConstNode(value, false));
}

inline IExprNodePtr notOf(const IExprNodePtr &operand)
{
    return IExprNodePtr(new expression::CExprNotNode(operand.Get()));
}

} // namespace exprtest
