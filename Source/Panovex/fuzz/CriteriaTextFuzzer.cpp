// Feeds arbitrary text (UTF-16, little-endian; an odd last byte is dropped) to the criteria
// text parser, strict and loose, over a fixed project: field definitions of text, number,
// money and date, a formula field, and constants of each kind. Checks what callers rely on: a
// failure carries a code of the table and a position inside the text; a success records no
// error, and the text form of the tree it built reads again to the same text.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Corvalin/Annotations/Constant.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/fuzz/FuzzProject.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Panovex/Parsing/ExprParser.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QString>

#include <cstdint>

namespace {

void criteriaFuzzName(kvx::CDataUnknown *object, const char *name)
{
    kvx::XVariant text;
    text.SetText(QString::fromUtf8(name));
    object->SetValue(text);
}

/// The project of every run, attached; the caller detaches it.
kvx::XPtr<kvx::CProject> criteriaFuzzProject()
{
    kvx::XPtr<kvx::CProject> made = kvx::CProject::MakeProject();
    made->Attach();
    kvx::CDoingScope step(made.Get());
    struct SField
    {
        const char *name;
        std::int32_t schema;
    };
    for (const SField &field : {SField{"Name", 257}, SField{"Salary", 2308},
                                SField{"Pay", 259}, SField{"Hired", 2054},
                                SField{"Manager", 258}, SField{"n\xC3\xA4me", 257}}) {
        kvx::XPtr<kvx::XChFieldDef> fieldDef;
        made->NewFieldDef(&fieldDef, -1);
        if (auto *own = dynamic_cast<kvx::CFieldDef *>(fieldDef.Get())) {
            own->SetFieldValue(kvx::CFieldDef::tagSchema, &field.schema, 0);
            criteriaFuzzName(own, field.name);
        }
    }
    kvx::XPtr<kvx::XChFieldDef> formulaField;
    if (made->NewFieldDef(&formulaField, -1) != -1) {
        if (auto *own = dynamic_cast<kvx::CFieldDef *>(formulaField.Get())) {
            kvx::XPropAuto<kvx::CFormula6Prop> formula(kvx::CFormula6::mFunction);
            formula.m_function = kvx::ThreeLetterCode("sum");
            formula.m_scope = kvx::ThreeLetterCode("all");
            own->SetProp(&formula);
            criteriaFuzzName(own, "Total");
        }
    }
    struct SConstant
    {
        const char *name;
        int kind;
    };
    for (const SConstant &constant :
         {SConstant{"Rate", kvx::xvAmount}, SConstant{"City", kvx::xvText},
          SConstant{"Start", kvx::xvDate}, SConstant{"Share", 183}}) {
        kvx::XPtr<kvx::XChConstant> made2;
        if (kvx::NewProjectConstant(made.Get(), &made2, QString::fromUtf8(constant.name)) == -1)
            continue;
        auto *own = dynamic_cast<kvx::CConstant *>(made2.Get());
        if (!own)
            continue;
        kvx::XPropAuto<kvx::CConstantStyleProp> kind(kvx::CConstantStyle::maskKind);
        kind.m_kindWord = constant.kind;
        own->SetProp(&kind);
    }
    return made;
}

/// Whether the tree's text form is one the parser reads back: the level node is written as
/// LEVEL, and large or tiny numbers with an exponent.
bool criteriaFuzzReadable(CExpression &tree, const QString &text)
{
    bool readable = !text.contains(u'e') && !text.contains(u"inf") && !text.contains(u"nan");
    tree.ForEach(
        [&readable](expression::IExprNodePtr &node, unsigned long) {
            if (node && node->GetType() == expression::etLevel)
                readable = false;
        },
        0);
    return readable;
}

void criteriaFuzzOne(const QString &text, kvx::CProject *project, bool strict)
{
    kvx::CExprParser parser(!strict, nullptr, strict, strict);
    kvx::XPtr<CExpression> tree = parser.ReadExpression(text, project);
    if (!tree) {
        const int code = parser.GetLastErrorCode();
        ZT_FUZZ_REQUIRE(code >= -1 && code <= 12 && code != 1);
        ZT_FUZZ_REQUIRE(code == -1 || (parser.TokenStart() >= 0 &&
                                       parser.TokenStart() <= text.size()));
        ZT_FUZZ_REQUIRE(code == 5 || code == -1 || !parser.GetLastError().isEmpty());
        return;
    }
    ZT_FUZZ_REQUIRE(parser.GetLastErrorCode() == -1 && parser.GetLastError().isEmpty());
    ZT_FUZZ_REQUIRE(tree->Root() != nullptr);
    const QString written = tree->Stringize();
    // Outside the characters the text form's own strings and names hold (field names of the
    // project, constants), the round trip holds.
    if (!criteriaFuzzReadable(*tree, written))
        return;
    kvx::CExprParser again(!strict, nullptr, strict, strict);
    kvx::XPtr<CExpression> reread = again.ReadExpression(written, project);
    ZT_FUZZ_REQUIRE(reread.Get() != nullptr);
    ZT_FUZZ_REQUIRE(reread->Stringize() == written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    for (std::size_t at = 0; at + 1 < size; at += 2)
        text[static_cast<qsizetype>(at / 2)] = QChar(char16_t(data[at] | (data[at + 1] << 8)));
    kvx::XPtr<kvx::CProject> project = criteriaFuzzProject();
    criteriaFuzzOne(text, project.Get(), true);
    criteriaFuzzOne(text, project.Get(), false);
    project->ClearHistory(true, true);
    project->Detach();
    return 0;
}
