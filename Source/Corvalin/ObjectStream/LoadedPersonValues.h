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

#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {
class CDataUnknown;
class CPerson;
class XVariant;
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
    /// must be read into the person's own object.
    kvx::CDataUnknown *Begin(kvx::CDataUnknown *person, int fieldDefId);
    /// Whether a passing value takes the record `tag` (one whose value a table entry keeps).
    static bool Takes(int tag);
    /// The value `passing` read goes into its person's table; false, and nothing filed, when
    /// it cannot (the caller then hands it over to the person's own object).
    bool End(kvx::CDataUnknown &passing);
    /// `own`, the person's value object, takes what `passing` has read so far.
    static void HandOver(kvx::CDataUnknown &passing, kvx::CDataUnknown &own);
    /// `passing` is done with its value and names no person any more.
    static void Release(kvx::CDataUnknown &passing);
    /// Lets the passing values go: what comes next may change the field definitions they hold.
    void Forget();

private:
    static kvx::CDataUnknown *pass(const kvx::XPtr<kvx::CDataUnknown> &passing,
                                   kvx::CPerson &person, const kvx::XVariant &current);

    std::vector<kvx::XPtr<kvx::CDataUnknown>> m_passing; ///< in ascending field id
    std::vector<int> m_ids;                              ///< their field ids
};

} // namespace QY5
