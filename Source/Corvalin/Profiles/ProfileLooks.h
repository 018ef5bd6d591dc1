#pragma once

// Steps the profiles and their items share when they answer and apply looks through the shared
// format objects they refer to, and when they take the project's default looks.

#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <initializer_list>

namespace kvx {
class CDataUnknown;
class XChClamping;
class XChPosition;
} // namespace kvx

namespace kvx::profile_looks {

/// A new property of kind `kind` asking for `members`; null when the kind cannot be made.
XPtr<XProperty> MakeLook(int kind, std::int32_t members);

/// The members of `all` that `property` asks for: all of them when it asks for none.
std::int32_t AskedMembers(const XProperty &property, std::int32_t all);

/// Fills the members `property` asks for (all of `all` when it asks for none) from `sources`,
/// in order; the property then defines them and offers `applicable`.
void FillFrom(XProperty &property, std::int32_t all, std::int32_t applicable,
              std::initializer_list<CDataUnknown *> sources);

/// The project's default look of `kind` with `members` (the default-style table of the project
/// of `object`); null when the project keeps none.
XPtr<XProperty> ProjectDefault(CDataUnknown *object, int kind, std::int32_t members);

/// The shared format of class `classId` that `look` describes, found or made in the cache of
/// the project of `object`; the members the look leaves out take the class defaults of its
/// kind. Null without a look or a cache.
XPtr<CDataUnknown> SharedFormat(CDataUnknown *object, XProperty *look, int classId);

/// Whether conditions apply for `position`: a box that shows a record (kinds 2 to 4).
bool IsRecordBox(XChPosition *position);

/// Applies `conditions` (a condition set, or null) to `look` for `position` at `field`, when
/// the position is a box of a record.
void ApplyConditions(XProperty &look, XChPosition *position, CDataUnknown *conditions, long field);

/// Copies what `look` defines into the caller's style of class `Style`; the caller's style
/// defines nothing when the look is missing or of another class.
template <class Style> void CopyInto(Style &out, XProperty *look)
{
    const auto *typed = dynamic_cast<const Style *>(look);
    if (!typed) {
        out.m_members = 0;
        return;
    }
    out.AssignMembers(*typed);
}

} // namespace kvx::profile_looks
