#pragma once
// CFProcFind: the Find mode's processor. It searches the text of every field a box shows
// (walking the box's layout, its rows above and below and its body, cell by cell, item by
// item), or of one field when the mode restricts it. A box of a kind other than 2, 3 or 4 is
// not searched. Without match case both texts are lowered; with whole word a match counts
// only between delimiters (punctuation, blanks, quotes, backslash, equals sign and any of the
// brackets on either side). Overlapping matches all count. Find All searches the active
// sub-chart, Find Next the entire chart. Picture fields give no text.

#include "Panovex/Find/FindProcessor.h"

#include <vector>

namespace kvx {
class XChField;
}

namespace nsFind {

class IFindSettingsContainer;

class CFProcFind : public IFindProcessor
{
public:
    explicit CFProcFind(IFindSettingsContainer *container);

    int GetSearchArea() const override;
    int GetSearchMethod() const override { return GetField() < 0 ? 0 : 1; }
    bool CollectSelectors(kvx::XChPosition *position, FindHits &hits) const override;
    FindConditions Conditions() const override;
    bool Replaces() const override { return false; }
    IFindPage *CreateDialog(QWidget *parent) const override;

    /// Appends one hit per match of the searched text in `field`.
    void MatchField(kvx::XChField *field, FindHits &hits) const;
    virtual bool IsMatchCase() const;
    virtual bool IsWholeWord() const;
    virtual QString GetFindWhat() const;
    /// Blank-fields mode: every shown empty field is a hit, no field with text is one.
    virtual bool IsReplaceBlank() const { return false; }
    /// The one field searched (its definition's id); -1 every field.
    virtual int GetField() const { return -1; }
    /// Whether `field` is searched (the Replace mode leaves out what it cannot write).
    virtual bool AcceptsField(kvx::XChField *field) const;

    /// The field definitions a box's layout shows, in the walk's order (a definition shown
    /// twice comes twice).
    static std::vector<int> ShownFieldIds(kvx::XChPosition *position);
    /// Whether `c` is a delimiter of the whole-word test.
    static bool IsDelimiter(QChar c);

protected:
    IFindSettingsContainer *Container() const { return m_container; }

private:
    IFindSettingsContainer *m_container;
};

} // namespace nsFind
