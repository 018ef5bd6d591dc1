#pragma once

// How a holder of field values and field formats (a box, a person, an office) passes the
// notices of a field definition on: only to its own value and format of that definition.

#include <memory>

namespace kvx {

class CDataUnknown;
class XObj;

namespace nsField {
class Score;
}

namespace field_notices {

void TypeChanging(CDataUnknown &holder, XObj *fieldDef, int newType);
void TypeChanged(CDataUnknown &holder, XObj *fieldDef, int oldType);
void FlagChanging(CDataUnknown &holder, XObj *fieldDef);
void FlagChanged(CDataUnknown &holder, XObj *fieldDef);
void Substitutions(CDataUnknown &holder, int fieldDefId,
                   const std::shared_ptr<nsField::Score> &substitutions);

} // namespace field_notices
} // namespace kvx
