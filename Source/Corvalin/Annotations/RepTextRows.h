#pragma once

// Rows of a report part's record table (Model/FieldTable.h) for the two references of its text
// style (RepTextRefs.h): the font's and the text format's.

#include "Corvalin/Annotations/RepTextRefs.h"
#include "Corvalin/Model/FieldTable.h"

namespace kvx::repitem {

/// A row for the reference of `Tag` (the font's or the text format's) of the text style kept in
/// `Text`: written as the object's id while there is one, read as the project's object of that
/// id (none for an id no object has), recorded for undo, named for the writers and remapped for
/// copies. A change raises `changeMask`.
template <auto Text, int Tag> constexpr auto textReference(int changeMask, const char *xmlName)
{
    using Owner = typename fieldtable::detail::MemberOf<decltype(Text)>::owner;
    fieldtable::FieldRow<Owner> row{
        Tag, 0, nullptr,
        [](const Owner &owner, int tag, XAction &action) { (owner.*Text).WriteOne(tag, action); },
        [](Owner &owner, int tag, const void *data, int) {
            return (owner.*Text).Take(owner, tag, data);
        }};
    row.value = fieldtable::EFieldValue::ObjectId;
    row.changeMask = changeMask;
    row.xmlName = xmlName;
    row.names = [](const Owner &owner) { return (owner.*Text).Named(Tag); };
    row.remap = [](Owner &owner, XRecache &mapper) { (owner.*Text).RemapOne(Tag, mapper); };
    return row;
}

} // namespace kvx::repitem
