#include "Corvalin/ObjectStream/LoadedPersonValues.h"

#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/FieldValues/SharedValueText.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Persons/Person.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace QY5 {

CLoadedPersonValues::CLoadedPersonValues() = default;

CLoadedPersonValues::~CLoadedPersonValues()
{
    forgetRun();
}

kvx::CDataUnknown *CLoadedPersonValues::Begin(kvx::CDataUnknown *holder, int fieldDefId)
{
    kvx::CPerson *person = personOf(holder);
    if (!person)
        return nullptr;
    if (!Knows(person)) {
        m_person = person;
        m_personObject = person;
        m_personReads = person->ReadsValuesIntoTable();
        m_personNoted = false;
        m_next = 0;
    }
    if (!m_personReads || !person->ReadsFieldIntoTable(fieldDefId, m_current))
        return nullptr;
    // A person's values come in ascending field id, the same fields person after person: the
    // passing value after the last one taken is most often the one asked for.
    if (m_next < m_ids.size() && m_ids[m_next] == fieldDefId)
        return pass(m_next++, *person);
    const auto id = std::lower_bound(m_ids.begin(), m_ids.end(), fieldDefId);
    const std::size_t index = std::size_t(id - m_ids.begin());
    m_next = index + 1;
    if (id == m_ids.end() || *id != fieldDefId) {
        kvx::XPtr<kvx::CDataUnknown> made;
        if (!kvx::CDataHolder::CreateByClass(person, kvx::ciFieldVal, fieldDefId, &made))
            return nullptr;
        kvx::CFieldVal *value = made ? made->AsFieldVal() : nullptr;
        if (!value)
            return nullptr;
        m_ids.insert(id, fieldDefId);
        m_values.insert(m_values.begin() + std::ptrdiff_t(index), value);
        m_lastTexts.insert(m_lastTexts.begin() + std::ptrdiff_t(index), nullptr);
        m_passing.insert(m_passing.begin() + std::ptrdiff_t(index), std::move(made));
    }
    return pass(index, *person);
}

kvx::CFieldVal *CLoadedPersonValues::valueOf(kvx::CDataUnknown &passing) const
{
    return &passing == m_passed ? m_passedValue : passing.AsFieldVal();
}

kvx::CPerson *CLoadedPersonValues::personOf(kvx::CDataUnknown *holder) const
{
    if (!holder)
        return nullptr;
    return holder == m_person ? m_personObject : holder->AsPerson();
}

kvx::CDataUnknown *CLoadedPersonValues::pass(std::size_t index, kvx::CPerson &person)
{
    kvx::CFieldVal *value = m_values[index];
    m_passed = m_passing[index].Get();
    m_passedValue = value;
    m_passedIndex = index;
    // The model's change is noted once for the person's values.
    if (m_personNoted) {
        value->PassOn(&person, m_current);
    } else {
        value->PassFor(&person, m_current);
        m_personNoted = true;
    }
    return value;
}

bool CLoadedPersonValues::Takes(int tag)
{
    return tag == kvx::CFieldVal::tagText || tag == kvx::CFieldVal::tagMoney ||
           tag == kvx::CFieldVal::tagNumber || tag == kvx::CFieldVal::tagClear;
}

bool CLoadedPersonValues::End(kvx::CDataUnknown &passing)
{
    kvx::CFieldVal *value = valueOf(passing);
    kvx::CPerson *person = personOf(passing.GetHolder());
    if (!value || !person || value->Link()) {
        settle(passing);
        return false;
    }
    if (m_textKept) {
        if (m_longText ? person->FileReadText(passing.GetId(), *m_longText)
                       : person->FileReadText(passing.GetId(), m_shortText, m_shortLength)) {
            m_textKept = false;
            return true;
        }
        settle(passing);
        return false;
    }
    return person->FileReadValue(passing.GetId(), value->StoredValue());
}

bool CLoadedPersonValues::TakeRecord(kvx::CDataUnknown &passing, int tag, const void *data,
                                     int count)
{
    kvx::CFieldVal *value = valueOf(passing);
    if (tag == kvx::CFieldVal::tagText && value && data) {
        const auto *units = static_cast<const char16_t *>(data);
        const std::size_t length =
            count > 0 ? static_cast<std::size_t>(count) : std::char_traits<char16_t>::length(units);
        QString widened;
        QStringView text;
        if (&passing == m_passed && length <= std::numeric_limits<std::uint32_t>::max() &&
            value->KeptTextOf(QStringView(units, static_cast<qsizetype>(length)), widened, text) &&
            keepText(text.utf16(), static_cast<std::size_t>(text.size())))
            return true;
    }
    settle(passing);
    return false;
}

bool CLoadedPersonValues::keepText(const char16_t *units, std::size_t length)
{
    const auto count = static_cast<std::uint32_t>(length);
    if (count <= kvx::CBoxValueTable::entryTextUnits) {
        std::copy_n(units, count, m_shortText);
        m_shortLength = count;
        m_longText = nullptr;
        m_textKept = true;
        return true;
    }
    // Equal to the field's last long text (a department, a place of the person before): the
    // two entries share one block.
    kvx::CSharedValueText *&last = m_lastTexts[m_passedIndex];
    if (!last || !last->Holds(units, count)) {
        kvx::CSharedValueText *made =
            kvx::CSharedValueText::MakeOwn(m_ids[m_passedIndex], units, count);
        if (!made)
            return false;
        kvx::CSharedValueText::Release(last);
        last = made;
    }
    m_longText = last;
    m_textKept = true;
    return true;
}

void CLoadedPersonValues::HandOver(kvx::CDataUnknown &passing, kvx::CDataUnknown &own)
{
    settle(passing);
    kvx::CFieldVal *from = valueOf(passing);
    kvx::CFieldVal *to = own.AsFieldVal();
    // Made with nothing recorded, the object holds what the records read so far would have
    // left in it: their value, as the passing value holds it.
    if (from && to)
        to->TakeTableValue(from->StoredValue(), false, false);
}

void CLoadedPersonValues::settle(kvx::CDataUnknown &passing)
{
    if (!m_textKept)
        return;
    m_textKept = false;
    if (kvx::CFieldVal *value = valueOf(passing)) {
        kvx::XVariant text;
        if (m_longText)
            text.SetText(m_longText->Units(), m_longText->Length());
        else
            text.SetText(m_shortText, m_shortLength);
        value->TakeReplayedValue(text);
    }
}

void CLoadedPersonValues::Release(kvx::CDataUnknown &passing)
{
    if (kvx::CFieldVal *value = passing.AsFieldVal())
        value->PassFor(nullptr, kvx::XVariant());
}

void CLoadedPersonValues::forgetRun()
{
    // A passing value rests with the person of its last value until it is passed on again.
    for (const kvx::XPtr<kvx::CDataUnknown> &passing : m_passing)
        Release(*passing);
    for (kvx::CSharedValueText *text : m_lastTexts)
        kvx::CSharedValueText::Release(text);
    m_passing.clear();
    m_ids.clear();
    m_values.clear();
    m_lastTexts.clear();
    m_longText = nullptr;
    m_passed = nullptr;
    m_passedValue = nullptr;
    m_passedIndex = 0;
    m_person = nullptr;
    m_personObject = nullptr;
    m_personReads = false;
    m_personNoted = false;
    m_next = 0;
    m_textKept = false;
}

} // namespace QY5
