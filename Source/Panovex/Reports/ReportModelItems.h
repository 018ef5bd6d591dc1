#pragma once
// What the report views read of the engine's report items: the field definition an item
// stands on (null for a negative id or a field that is gone), the item's object name and its
// text style of kind 4.

#include <QtCore/QString>

namespace kvx {
class CDataUnknown;
class CTextStyle;
class XChFieldDef;
class XObj;
class XProject;
} // namespace kvx

namespace Report::ModelItems {

/// The chart field definition of `item`'s id; null for a negative id or none.
kvx::XChFieldDef *FieldOf(kvx::CDataUnknown *item);
/// The field definition of a model object (a summary's field); null for anything else.
kvx::XChFieldDef *AsField(kvx::CDataUnknown *object);
/// The field definition `id` of `project`, borrowed; null for a negative id or none.
kvx::XChFieldDef *ProjectField(kvx::XProject *project, long id);
/// The object's name; empty without one.
QString NameOf(kvx::CDataUnknown *object);
/// The object's text style of kind 4 (every member asked); false, mask 0, without one.
bool TextStyleOf(kvx::CDataUnknown *object, kvx::CTextStyle &style);

} // namespace Report::ModelItems
