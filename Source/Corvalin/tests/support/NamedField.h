#pragma once

// A field definition made in a project of its own step, with a schema and a name: how the
// tests and benchmarks that build their fields one by one make each of them.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

class CFieldDef;
class XChProject;

namespace test {

/// A new field definition of `schema` named `name`, made in `project` in one step; null when
/// the project made none.
CFieldDef *MakeNamedField(XChProject &project, const QString &name, std::int32_t schema);

} // namespace test
} // namespace kvx
