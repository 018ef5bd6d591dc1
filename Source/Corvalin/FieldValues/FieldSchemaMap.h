#pragma once

// XFieldSchemaMap: what a writer for an older file version knows of the field definitions as
// that version had them. A writer that offers it (beside its XAction) lets each field value
// leave out what the older version would read under another type.

#include <cstdint>
#include <optional>

namespace kvx {

class XFieldSchemaMap
{
public:
    /// The schema of field definition `fieldDefId` in the target version; none when the
    /// target version had no such field.
    virtual std::optional<std::int32_t> TargetSchema(int fieldDefId) const = 0;

protected:
    ~XFieldSchemaMap() = default;
};

} // namespace kvx
