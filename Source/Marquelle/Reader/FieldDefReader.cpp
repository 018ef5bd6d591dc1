#include "Marquelle/Reader/FieldDefReader.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Values/ValueForms.h"
#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"

#include <libxml/tree.h>

namespace ZT4 {

namespace {

enum : std::int32_t {
    fieldReaderText = 0x101,
    fieldReaderZip = 0x201,
    fieldReaderPhone = 0x401,
    fieldReaderSsn = 0x501,
    fieldReaderTitle = 0x601,
    fieldReaderName = 0x702,
    fieldReaderNumber = 0x904,
    fieldReaderMoney = 0xA03,
    fieldReaderPhoto = 0xC05,
    fieldReaderLinkOption = 0x8,
};

struct FieldReaderType
{
    const char *word;
    std::int32_t schema;
    std::int32_t options;
};

/// The type and options a "type" word stands for (compared exactly); text for any other.
FieldReaderType fieldReaderTypeOf(const QString &word)
{
    static const FieldReaderType types[] = {
        {"text", fieldReaderText, 0},   {"phone", fieldReaderPhone, 0},
        {"ssn", fieldReaderSsn, 0},     {"zip", fieldReaderZip, 0},
        {"name", fieldReaderName, 0},   {"link", fieldReaderText, fieldReaderLinkOption},
        {"mail", fieldReaderText, fieldReaderLinkOption},
        {"photo", fieldReaderPhoto, 0}, {"amount", fieldReaderNumber, 0},
        {"title", fieldReaderTitle, 0},
    };
    for (const FieldReaderType &type : types)
        if (word == QLatin1String(type.word))
            return type;
    return {"", fieldReaderText, 0};
}

/// The Ascii85 formula text of an amount format's "formula" child as bytes; empty for none.
QByteArray fieldReaderFormula(CReadContext &context, _xmlNode *amount)
{
    if (!amount)
        return {};
    const QString text = context.AttrText(amount, "ztml:formula");
    if (text.isEmpty())
        return {};
    QByteArray narrow = zt::platform::unicodeToAnsi(text);
    narrow.replace("] ] ", "]]");
    if (narrow.isEmpty())
        return {};
    return ZTML::CValueForms::DecodeA85(narrow);
}

} // namespace

const QString &CFld::NamelessText()
{
    static const QString text =
        QStringLiteral("Your data contains a field without a name. All fields must be named.");
    return text;
}

void CFld::Read(CReadContext &context)
{
    _xmlNode *element = Element();
    kvx::CProject *project = context.Project();
    if (!element || !project)
        return;
    std::int32_t asked = -1;
    context.ReadInt(element, "@uid", asked);
    kvx::XPtr<kvx::XChFieldDef> made;
    const int given = project->NewFieldDef(&made, asked);
    kvx::CFieldDef *definition = kvx::CFieldDef::Of(made.Get());
    if (given == -1 || !definition || (asked != -1 && given != asked))
        return;
    m_definition = definition;
    kvx::XObj *target = static_cast<kvx::XDataUnknown *>(definition);

    QString name;
    context.ReadText(element, name, context.DocumentCodePage());
    if (name.isEmpty())
        context.AddMessage(namelessCode, NamelessText());
    const bool namedTitle = name.compare(QLatin1String("title"), Qt::CaseInsensitive) == 0;
    project->ExecuteCommand(kvx::XCommand::ForText(target, name));

    m_schema = fieldReaderText;
    m_flags = 0;
    const QString word = context.AttrText(element, "@type");
    if (!word.isEmpty()) {
        const FieldReaderType type = fieldReaderTypeOf(word);
        m_schema = type.schema;
        m_flags = type.options;
    }
    m_members |= kvx::CFieldDefStyle::mSchema | kvx::CFieldDefStyle::mLink;
    m_owner = 1;
    m_members |= kvx::CFieldDefStyle::mOwner;

    const QString reference = context.AttrText(element, "@valueInfoRef");
    kvx::XPropAuto<kvx::CMoneyStyleProp> money;
    kvx::XPropAuto<kvx::CAmountStyleProp> number;
    kvx::XPropAuto<kvx::CPictureStyleProp> picture;
    kvx::XPropAuto<kvx::CTextStyleProp> look;
    kvx::XProperty *format = nullptr;
    CTxt *text = nullptr;
    if (m_schema == fieldReaderNumber) {
        if (CAmt *amount = context.Amounts().Find(reference, true)) {
            if (amount->IsMoney()) {
                m_schema = fieldReaderMoney;
                money.CopyFrom(amount->Money());
                format = &money;
            } else {
                number.CopyFrom(amount->Amount());
                format = &number;
            }
            m_formula = fieldReaderFormula(context, amount->Element());
        }
    } else if (m_schema == fieldReaderPhoto) {
        if (CPht *photo = context.Photos().Find(reference, true)) {
            picture.CopyFrom(*photo);
            format = &picture;
        }
    } else if ((text = context.Texts().Find(reference, true))) {
        look.CopyFrom(*text);
        format = &look;
    }

    if (m_schema == fieldReaderName) {
        if (!context.FirstNameField())
            context.SetFirstNameField(definition);
    } else if (namedTitle) {
        m_schema = fieldReaderTitle;
    }
    project->ExecuteCommand(kvx::XCommand::ForValue(target, this));

    if (text) {
        if (CShd *shadow = text->Shadow()) {
            kvx::XPropAuto<kvx::CTextShadowProp> textShadow;
            textShadow.CopyFrom(*shadow);
            project->ExecuteCommand(kvx::XCommand::ForValue(target, &textShadow));
        }
        if (m_schema == fieldReaderName) {
            kvx::XPropAuto<kvx::CNameStyleProp> nameStyle(kvx::CNameStyle::mNameFormat);
            nameStyle.m_nameFormat = text->NameFormat();
            project->ExecuteCommand(kvx::XCommand::ForValue(target, &nameStyle));
        }
    }
    if (format)
        project->ExecuteCommand(kvx::XCommand::ForValue(target, format));
}

bool CFld::IsNameField() const
{
    return m_definition && m_schema == fieldReaderName;
}

} // namespace ZT4
