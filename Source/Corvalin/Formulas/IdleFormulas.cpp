#include "Corvalin/Formulas/IdleFormulas.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Formulas/FormulaFun.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <algorithm>
#include <cstdint>

namespace kvxutils::formula {

namespace idle_formulas {

/// Marks by field id: read from the boxes, the formula's own field, read from the persons.
constexpr std::uint8_t readFromBox = 1;
constexpr std::uint8_t ownField = 2;
constexpr std::uint8_t readFromPerson = 4;

/// The fields a formula's arguments read, with how each is read (KeptValueOf: the person's
/// value for a field its persons keep, the box's own otherwise).
std::vector<std::pair<int, std::uint8_t>> readFields(const CFun &function)
{
    std::vector<std::pair<int, std::uint8_t>> read;
    for (const kvx::CFormulaArg &argument : function.Formula().m_arguments) {
        kvx::XObj *held =
            argument.value.GetKind() == kvx::xvObject ? argument.value.GetObject() : nullptr;
        kvx::XChFieldDef *field = held ? held->AsFieldDef() : nullptr;
        if (!field)
            continue;
        const int kind = field->GetKind();
        read.emplace_back(static_cast<int>(field->GetId()),
                          kind == 1 || kind == 2 ? readFromPerson : readFromBox);
    }
    return read;
}

void mark(std::vector<std::uint8_t> &marks, int id, std::uint8_t bits)
{
    if (id < 0)
        return;
    if (marks.size() <= static_cast<std::size_t>(id))
        marks.resize(static_cast<std::size_t>(id) + 1, 0);
    marks[static_cast<std::size_t>(id)] |= bits;
}

} // namespace idle_formulas

std::vector<CFun *> WithoutIdleFormulas(const std::vector<CFun *> &functions, kvx::CPosition &top)
{
    namespace idf = idle_formulas;
    std::vector<CFun *> candidates;
    for (CFun *function : functions) {
        if (function->StoresNothingWithoutValues())
            candidates.push_back(function);
    }
    if (candidates.empty())
        return functions;
    std::vector<std::uint8_t> boxMarks;
    std::vector<std::uint8_t> personMarks;
    std::vector<int> personIds;
    // Each candidate's own field and the fields it reads, worked out once.
    std::vector<std::vector<int>> watched;
    for (CFun *function : candidates) {
        idf::mark(boxMarks, function->FieldId(), idf::ownField);
        std::vector<int> ids{function->FieldId()};
        for (const auto &[id, how] : idf::readFields(*function)) {
            ids.push_back(id);
            if (how == idf::readFromPerson) {
                idf::mark(personMarks, id, how);
                personIds.push_back(id);
            } else {
                idf::mark(boxMarks, id, how);
            }
        }
        watched.push_back(std::move(ids));
    }
    std::vector<std::uint8_t> seen(std::max(boxMarks.size(), personMarks.size()), 0);
    auto held = [&seen](int id) {
        return id >= 0 && static_cast<std::size_t>(id) < seen.size() && seen[std::size_t(id)];
    };
    auto idle = [&](std::size_t candidate) {
        return std::none_of(watched[candidate].begin(), watched[candidate].end(), held);
    };
    auto anyIdle = [&] {
        for (std::size_t at = 0; at < candidates.size(); ++at)
            if (idle(at))
                return true;
        return false;
    };
    // Every position below the top, its own values and its person's; the walk ends early
    // once no candidate can be left out.
    constexpr std::size_t checkEvery = 256;
    std::size_t visited = 0;
    std::vector<kvx::CPosition *> waiting{&top};
    while (!waiting.empty()) {
        kvx::CPosition *box = waiting.back();
        waiting.pop_back();
        for (const kvx::XPtr<kvx::CPosition> &child : box->Children())
            waiting.push_back(child.Get());
        if (box == &top)
            continue;
        box->NoteOwnValues(boxMarks, seen);
        kvx::CRecord *record = personIds.empty() ? nullptr : box->Record();
        kvx::XChPerson *person = record ? record->Person() : nullptr;
        kvx::CDataUnknown *personData = person ? person->AsDataUnknown() : nullptr;
        kvx::CPerson *own = personData ? personData->AsPerson() : nullptr;
        if (person && (!own || !own->NoteKeptValues(personIds, personMarks, seen)))
            return functions; // a person whose values cannot be told here: every one runs
        if (++visited % checkEvery == 0 && !anyIdle())
            return functions;
    }
    std::vector<CFun *> left;
    for (CFun *function : functions) {
        const auto found = std::find(candidates.begin(), candidates.end(), function);
        if (found == candidates.end() || !idle(std::size_t(found - candidates.begin())))
            left.push_back(function);
    }
    return left;
}

} // namespace kvxutils::formula
