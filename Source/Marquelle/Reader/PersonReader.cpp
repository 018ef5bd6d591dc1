#include "Marquelle/Reader/PersonReader.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Reader/ValueRefs.h"
#include "Marquelle/Values/CharSets.h"
#include "Marquelle/Values/ValueForms.h"
#include "Platform/Xml/XmlCompactSection.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"

#include <limits>
#include <vector>

namespace ZT4 {

namespace {

enum EPersonReaderBase : int { personReaderMoney = 3, personReaderNumber = 4, personReaderPicture = 5 };

/// The person the box's record shows. A record made while the project works quietly (a new
/// project is read inside one batch, or the program makes no persons of its own) shows nobody
/// yet: the person the document names for the box is made in the record's scenario and shown
/// by it, as the record would have made it. A co-manager's record shows nobody.
kvx::CPerson *personReaderPersonOf(kvx::CProject &project, kvx::CRecord &record,
                                   kvx::XPtr<kvx::XChPerson> &held)
{
    if (record.GetPerson(&held) && held)
        return dynamic_cast<kvx::CPerson *>(held.Get());
    if (record.HasOwnKindFlag())
        return nullptr;
    kvx::XPtr<kvx::XChScenario> scenario;
    kvx::XPtr<kvx::XChPerson> made;
    if (!record.GetScenario(&scenario) || !scenario || scenario->CreatePerson(&made) == -1 ||
        !made)
        return nullptr;
    kvx::XVariant shown;
    shown.SetObject(made.Get());
    project.ExecuteCommand(kvx::XCommand::ForVariant(
        static_cast<kvx::XObj *>(static_cast<kvx::XChRecord *>(&record)), shown));
    held.Release();
    return record.GetPerson(&held) && held ? dynamic_cast<kvx::CPerson *>(held.Get()) : nullptr;
}

} // namespace

std::int64_t CPrs::MoneyOf(const QString &text)
{
    std::int64_t value = 0;
    bool overflow = false;
    if (!ZTML::CValueForms::ParseMoney(text, value, overflow) && overflow)
        return std::numeric_limits<std::int64_t>::min();
    return value;
}

CPrs::Names::Names(const zt::platform::XmlCompactSection &people)
    : person(people.nameOf("person"))
    , id(people.nameOf("id"))
    , fieldValues(people.nameOf("fieldValues"))
    , fieldTextValue(people.nameOf("fieldTextValue"))
    , fieldPhotoValue(people.nameOf("fieldPhotoValue"))
    , fieldDefRef(people.nameOf("fieldDefRef"))
    , valueInfoRef(people.nameOf("valueInfoRef"))
    , fileInfoRef(people.nameOf("fileInfoRef"))
    , amount(people.nameOf("amount"))
    , blank(people.nameOf("blank"))
    , filter(people.nameOf("filter"))
{}

void CPrs::Read(CReadContext &context, CValueRefs &references,
                const zt::platform::XmlCompactSection &people, quint32 person, const Names &names)
{
    using Index = zt::platform::XmlCompactSection::Index;
    // Every person of a large document stays until its box is made: its values take the room
    // they need and no more.
    std::size_t count = 0;
    for (Index values = people.firstChild(person); values != people.none;
         values = people.nextSibling(values, person))
        if (people.name(values) == names.fieldValues)
            for (Index element = people.firstChild(values); element != people.none;
                 element = people.nextSibling(element, values))
                ++count;
    m_values.reserve(count);
    QByteArray spare;
    for (Index values = people.firstChild(person); values != people.none;
         values = people.nextSibling(values, person)) {
        if (people.name(values) != names.fieldValues)
            continue;
        for (Index element = people.firstChild(values); element != people.none;
             element = people.nextSibling(element, values)) {
            const bool photo = people.name(element) == names.fieldPhotoValue;
            if (!photo && people.name(element) != names.fieldTextValue)
                continue;
            context.CheckStop();
            CValueRefs::Field &field =
                references.FieldOf(people.attribute(element, names.fieldDefRef));
            if (!field.definition)
                continue;
            Value value;
            value.definition = field.definition;
            value.base = field.base;
            value.ownedByPerson = field.ownedByPerson;
            const QByteArrayView styleRef = people.attribute(element, names.valueInfoRef);
            // Text is decoded in the code page of its look's font, as it was written, whether
            // the value is the person's or the box's own.
            const CValueRefs::Look &look = references.LookOf(styleRef);
            value.look = look.look;
            if (photo || value.base == personReaderPicture) {
                value.file = references.FileOf(people.attribute(element, names.fileInfoRef));
                value.photo = references.PhotoOf(styleRef);
            } else if (value.base == personReaderMoney || value.base == personReaderNumber) {
                // Money exactly from its decimal text, numbers as doubles, whatever the locale.
                // A blank value stays blank: read as 0 it would show an amount nobody gave.
                const QByteArrayView given = people.attribute(element, names.amount);
                const QString amount = given.isNull() ? QString() : QString::fromUtf8(given);
                if (amount.isEmpty())
                    value.blank = people.attribute(element, names.blank) == "true";
                if (value.base == personReaderMoney)
                    value.money = MoneyOf(amount);
                else
                    ZTML::CValueForms::ParseDouble(amount, value.amount);
            } else {
                CReadContext::ReadValueText(people.text(element),
                                            people.attribute(element, names.filter), value.text,
                                            look.codePage, spare);
                // Only a link's text is split (the field's answer is kept).
                const qsizetype cut =
                    references.IsLink(field) ? value.text.indexOf(QStringLiteral(": ")) : -1;
                if (cut >= 0) {
                    value.link = value.text.mid(cut + 2).trimmed();
                    value.text.truncate(cut);
                }
            }
            // A later value of the same field replaces the earlier one.
            bool replaced = false;
            for (Value &earlier : m_values)
                if (earlier.definition == value.definition) {
                    earlier = value;
                    replaced = true;
                }
            if (!replaced)
                m_values.push_back(std::move(value));
        }
    }
}

void CPrs::Apply(kvx::CProject &project, kvx::CPosition &box) const
{
    kvx::XPtr<kvx::XChPerson> held;
    kvx::CRecord *record = box.Record();
    kvx::CPerson *person = record ? personReaderPersonOf(project, *record, held) : nullptr;
    // The plain values (money, numbers, texts without a link) go to the person together, a run
    // of them at a time: whatever else a value takes is done in its place among them.
    std::vector<kvx::XVariant> plain(person ? m_values.size() : 0);
    std::vector<kvx::CPerson::NamedValue> run;
    run.reserve(plain.size());
    const auto setRun = [&] {
        if (!run.empty())
            person->SetValuesOf(run.data(), run.size());
        run.clear();
    };
    for (std::size_t at = 0; at < m_values.size(); ++at) {
        const Value &value = m_values[at];
        const int identifier = int(value.definition->GetId());
        if (!value.ownedByPerson || !person) {
            if (kvx::CFieldVal *own = kvx::box_field_value::ValueOf(&box, value.definition)) {
                setRun();
                project.ExecuteCommand(kvx::XCommand::ForText(
                    static_cast<kvx::XObj *>(static_cast<kvx::XChFieldVal *>(own)), value.text));
            }
            continue;
        }
        if (value.blank)
            continue;
        kvx::XVariant &variant = plain[at];
        switch (value.base) {
        case personReaderMoney:
            variant.SetMoney(value.money);
            run.push_back({identifier, &variant});
            break;
        case personReaderNumber:
            variant.SetDouble(value.amount, kvx::xvAmount);
            run.push_back({identifier, &variant});
            break;
        case personReaderPicture: {
            kvx::XPtr<kvxpu::IPUPicture> picture;
            if (!value.file || !CUrl::GetPicture(value.file, picture, &project) || !picture)
                break;
            setRun();
            variant.SetObject(picture.Get());
            person->SetValueOf(identifier, variant);
            break;
        }
        case 1:
        case 2:
            if (value.text.isEmpty() && value.link.isEmpty())
                break;
            variant.SetText(value.text);
            if (value.link.isEmpty()) {
                run.push_back({identifier, &variant});
                break;
            }
            setRun();
            person->SetValueOf(identifier, variant);
            {
                kvx::XPtr<kvx::XObj> object;
                person->GetFieldValue(identifier, &object);
                kvx::XPropAuto<kvx::CFieldValStyleProp> link(kvx::CFieldValStyle::mLink);
                link.m_link.SetText(value.link);
                if (object)
                    project.ExecuteCommand(kvx::XCommand(object.Get(), &link));
            }
            break;
        default: {
            // Dates and other kinds come as their display text, which the field reads back.
            if (value.text.isEmpty())
                break;
            setRun();
            kvx::XPtr<kvx::XObj> object;
            person->GetFieldValue(identifier, &object);
            if (object)
                project.ExecuteCommand(kvx::XCommand::ForText(object.Get(), value.text));
            break;
        }
        }
    }
    setRun();
}

} // namespace ZT4
