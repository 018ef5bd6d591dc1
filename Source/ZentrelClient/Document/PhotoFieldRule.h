#pragma once
// CPhotoFieldRule: which field the photo manager puts its pictures in. The project's picture
// field is its first field definition holding pictures (value type 5) that is not of kind 3;
// when there is none, the photo manager adds one named "Photo", or, when a field bears that
// name, "Photo" followed by the first number from 1 on that no field bears (exact,
// case-sensitive). The photo manager itself is not built: its command stays greyed.

#include <QtCore/QString>

namespace kvx {

class CFieldDef;
class XProject;

class CPhotoFieldRule
{
public:
    /// The value type of fields that hold pictures, and the kind the photo manager passes by.
    static constexpr int kPictureType = 5;
    static constexpr int kPassedKind = 3;

    /// The project's picture field for the photo manager; null when it has none (or no project).
    static CFieldDef *PictureField(XProject *project);
    /// The name of the picture field the photo manager adds to `project`.
    static QString NewFieldName(XProject *project);
};

} // namespace kvx
