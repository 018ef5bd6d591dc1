#pragma once
// CFProcReplace: the Replace mode's processor: the Find mode's text search over the area the
// Replace page chooses, in one field or every field, with match case and whole word, or over
// the blank fields of one field. Only text and name fields are searched: a replacement writes
// text, which no other kind of field takes as it is.

#include "Panovex/Find/FProcFind.h"

namespace kvx {
class XChFieldDef;
}

namespace nsFind {

class CFProcReplace final : public CFProcFind
{
public:
    using CFProcFind::CFProcFind;

    int GetSearchArea() const override;
    bool IsReplaceBlank() const override;
    int GetField() const override;
    bool AcceptsField(kvx::XChField *field) const override;
    bool Replaces() const override { return true; }
    IFindPage *CreateDialog(QWidget *parent) const override;

    /// Whether a replacement can write fields of `definition`: a text or name field, no
    /// smart field (bit 0x40000 of its type word) and no formula.
    static bool IsReplaceable(kvx::XChFieldDef *definition);
};

} // namespace nsFind
