#pragma once

// QY5::CLoadedPersonValues: the values of persons a load storage reads without a value object
// each. A value record under a person is taken by a passing value object (one per field,
// reused from person to person while a run of persons' records is read, never attached): it
// decodes the value's records through the value's own record table, with every check, and at
// the record's end its value goes into the person's table (CPerson::FileReadValue). A value
// that a table entry cannot keep (a picture, a link, any other record) is handed over to the
// person's own value object, made then, which takes what was read so far and the rest of the
// records. Only where nothing is recorded or announced, and no object of the field is out
// (CPerson::ReadsValueIntoTable); else the load storage makes the object as before.
// A text record (most values are texts) is made into what the table entry keeps where the
// record is handed over: a short text into the run's own buffer, a long one into a counted
// block, which is the one made for the field's last long text when the two are equal (the run
// keeps that text for each field). At the value's end the entry takes it as it is; the passing
// value takes the text only where another record of the value follows or the value is handed
// over.

#include "Corvalin/FieldValues/BoxValueTable.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvx {
class CDataUnknown;
class CFieldVal;
class CPerson;
class CSharedValueText;
}

namespace QY5 {

class CLoadedPersonValues
{
public:
    CLoadedPersonValues();
    ~CLoadedPersonValues();
    CLoadedPersonValues(const CLoadedPersonValues &) = delete;
    CLoadedPersonValues &operator=(const CLoadedPersonValues &) = delete;

    /// The passing value that takes the records of `person`'s value of `fieldDefId`, holding
    /// the value the person keeps for it now (none when it keeps none); null when the value
    /// must be read into the person's own object. The person's own question is asked for its
    /// first value of the run alone (nothing but its values is read until the run ends).
    kvx::CDataUnknown *Begin(kvx::CDataUnknown *person, int fieldDefId);
    /// Whether Begin answers for `person` without asking the person's own question again.
    bool Knows(const kvx::CDataUnknown *person) const { return person && person == m_person; }
    /// Whether a passing value takes the record `tag` (one whose value a table entry keeps).
    static bool Takes(int tag);
    /// The value `passing` read goes into its person's table; false, and nothing filed, when
    /// it cannot (the caller then hands it over to the person's own object). A value filed
    /// leaves `passing` with its person until Begin passes it on or the run is forgotten.
    bool End(kvx::CDataUnknown &passing);
    /// Takes the record `tag` of `passing` (one Takes accepts) into the run when the run keeps
    /// it itself (a text, until the value's end); false when `passing` must take it, which
    /// then holds whatever the run kept for it before.
    bool TakeRecord(kvx::CDataUnknown &passing, int tag, const void *data, int count);
    /// `own`, the person's value object, takes what `passing` has read so far.
    void HandOver(kvx::CDataUnknown &passing, kvx::CDataUnknown &own);
    /// `passing` is done with its value and names no person any more.
    static void Release(kvx::CDataUnknown &passing);
    /// Lets the passing values go (released, naming no person): what comes next may change the
    /// field definitions they hold.
    void Forget()
    {
        if (Running())
            forgetRun();
    }
    /// Whether a run of persons' values is under way (Forget has something to let go).
    bool Running() const { return m_person || !m_passing.empty(); }

private:
    void forgetRun();
    kvx::CDataUnknown *pass(std::size_t index, kvx::CPerson &person);
    /// `passing` as the value it is: the one passed last known without a cast.
    kvx::CFieldVal *valueOf(kvx::CDataUnknown &passing) const;
    /// The person `holder` names: the run's person known without a cast.
    kvx::CPerson *personOf(kvx::CDataUnknown *holder) const;
    /// The text the run kept for `passing` goes into it.
    void settle(kvx::CDataUnknown &passing);
    /// Keeps `length` units of the value passed last as its table entry will keep them.
    bool keepText(const char16_t *units, std::size_t length);

    std::vector<kvx::XPtr<kvx::CDataUnknown>> m_passing; ///< in ascending field id
    std::vector<int> m_ids;                              ///< their field ids
    std::vector<kvx::CFieldVal *> m_values;              ///< the same objects, as values
    /// The last long text kept for each field (a reference of the run's own), or null.
    std::vector<kvx::CSharedValueText *> m_lastTexts;
    /// The passing value passed last, as the object the storage holds and as the value, and
    /// its index.
    const kvx::CDataUnknown *m_passed = nullptr;
    kvx::CFieldVal *m_passedValue = nullptr;
    std::size_t m_passedIndex = 0;
    std::size_t m_next = 0; ///< the index after the passing value taken last
    /// The person whose values the run reads now, and its answer to whether its values go into
    /// its table.
    const kvx::CDataUnknown *m_person = nullptr;
    kvx::CPerson *m_personObject = nullptr; ///< m_person as the person it is
    bool m_personReads = false;
    bool m_personNoted = false; ///< the model's change noted for its values
    kvx::XVariant m_current;    ///< the value the person keeps for the field begun
    /// The text of the value open now, kept for its end: a long one as the field's last text
    /// (m_lastTexts), a short one here.
    kvx::CSharedValueText *m_longText = nullptr;
    char16_t m_shortText[kvx::CBoxValueTable::entryTextUnits] = {};
    std::uint32_t m_shortLength = 0;
    bool m_textKept = false;
};

} // namespace QY5
