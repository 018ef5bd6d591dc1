#pragma once
// IMappingOwner: what the value-mapping dialog asks of the dialog that edits a chart's field
// list and opened it: the list of edit copies, and the copy selected there (the field being
// mapped).

namespace kvx {

class CCmnFieldDef;
class CCmnFieldDefList;

class IMappingOwner
{
public:
    virtual CCmnFieldDefList *getFieldDefList() = 0;
    virtual CCmnFieldDef *getSelectedFieldDef() = 0;

protected:
    ~IMappingOwner() = default;
};

} // namespace kvx
