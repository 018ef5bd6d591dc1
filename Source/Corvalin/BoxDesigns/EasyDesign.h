#pragma once

// CEasyDesign: a design item with a key of its own, found project-wide by (-16, id), that
// carries one property a user keeps at hand. A version-6 position style kept this way follows
// the criteria, field definitions and profiles it may refer to.

#include "Corvalin/Designs/DesignItem.h"

namespace kvx {

template <class T> class TClassCreator;

class CEasyDesign final : public CDesignItem
{
public:
    friend class TClassCreator<CEasyDesign>;

    // XChEasyDesign
    int GetDesignId() override;

    // XDataUnknown
    int GetClassId() override;
    /// The item's records; the pseudo-record -52 (data: a criteria, field definition or
    /// profile; count 1 when it was deleted) updates a kept position style. Always 0.
    int ExchAttr(int tag, const void *data, int count) override;
    void OnObjectDeleted(XDataUnknown *subject) override;

    // XObject
    std::int64_t GetKey64() override;

private:
    CEasyDesign(CDataUnknown *holder, int id);
    ~CEasyDesign() override;

    void followReferenceChange(CDataUnknown *object, bool deleted);
};

} // namespace kvx
