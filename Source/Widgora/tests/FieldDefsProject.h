#pragma once
// The project of the field-definition tests: a project of the application's own services (their
// locale formats money, numbers and texts as the program's does), holding one field of every schema
// the edit copies know, made as the engine makes fields: a new field, its style and its name
// set in one step. A value-map field maps the text field's values to numbers.

#include "NamedField.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <array>
#include <vector>

namespace kvx::test {

/// The schemas of the edit copies' table, in its order.
inline constexpr std::array<std::int32_t, 13> kEverySchema = {
    0x101, 0x201, 0x301, 0x401, 0x501, 0x601, 0x702,
    0x806, 0x904, 0xA03, 0x20B03, 0xC05, 0xD01};

/// The application's services, without printing.
class CFieldDefsApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
};

class FieldDefsProject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XProject *made = nullptr;
        ASSERT_EQ(XCreateProject(&made, &host, false, nullptr), 0);
        project.Attach(dynamic_cast<XChProject *>(made));
        ASSERT_TRUE(project);
    }
    void TearDown() override
    {
        if (project)
            project->ClearHistory(true, true);
        project = nullptr;
    }

    /// A new field of `schema` named `name`, made in one step.
    CFieldDef *MakeField(const QString &name, std::int32_t schema)
    {
        return kvx::test::MakeNamedField(*project.Get(), name, schema);
    }

    /// One field of every schema, named "Field" and the schema in hex.
    std::vector<CFieldDef *> MakeEverySchema()
    {
        std::vector<CFieldDef *> made;
        for (const std::int32_t schema : kEverySchema)
            made.push_back(MakeField(QStringLiteral("Field %1").arg(schema, 0, 16), schema));
        return made;
    }

    /// Gives `field` a value map over `key` with `entries` (key text, value), in one step.
    bool MakeValueMap(CFieldDef *field, CFieldDef *key,
                      const std::vector<std::pair<QString, XVariant>> &entries,
                      const QString &defaultKey = {})
    {
        if (!field || !key)
            return false;
        XPtr<CMapsTo6> map(new CMapsTo6(static_cast<XProject *>(project.Get())));
        map->SetKeyType(key->TypeWord(), nullptr);
        map->SetValType(field->TypeWord(), nullptr, nullptr);
        for (const auto &[text, value] : entries) {
            XVariant keyValue;
            keyValue.SetText(text);
            map->SetAt(keyValue, value, text == defaultKey);
        }
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction | CFormula6::mValueMap);
        formula.m_function = ThreeLetterCode("map");
        formula.m_scope = ThreeLetterCode("all");
        CFormulaArg argument;
        argument.key = 1;
        argument.value.SetObject(static_cast<XObj *>(static_cast<XChFieldDef *>(key)));
        formula.m_arguments.push_back(argument);
        formula.m_valueMap = XPtr<XMapsTo6>(map.Get());
        CDoingScope step(project.Get());
        field->SetProp(&formula);
        return field->IsFormulaField();
    }

    /// Gives `field` a counting formula over `read`, in one step.
    bool MakeCount(CFieldDef *field, CFieldDef *read)
    {
        if (!field || !read)
            return false;
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
        formula.m_function = ThreeLetterCode("cnt");
        formula.m_scope = ThreeLetterCode("all");
        CFormulaArg argument;
        argument.key = 1;
        argument.value.SetObject(static_cast<XObj *>(static_cast<XChFieldDef *>(read)));
        formula.m_arguments.push_back(argument);
        CDoingScope step(project.Get());
        field->SetProp(&formula);
        return field->IsFormulaField();
    }

    static XVariant Number(double value)
    {
        XVariant out;
        out.SetDouble(value, xvAmount);
        return out;
    }
    static XVariant Text(const QString &text)
    {
        XVariant out;
        out.SetText(text);
        return out;
    }

    CFieldDefsApp host;
    XPtr<XChProject> project;
};

} // namespace kvx::test
