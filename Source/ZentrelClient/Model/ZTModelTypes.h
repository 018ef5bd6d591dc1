#pragma once
// The values the chart model's change operations take and give beside model objects: the
// group actions on boxes as flags, the pairs of a box and an item of its grid layout that the
// field borders work on, and the request the picture dialog fills.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace kvxl6 {
class ILSBoxLayout;
class ILSItem;
} // namespace kvxl6

namespace kvxpu {
class IPUPicture;
}

namespace kvx {

class XChPosition;
class XObj;
class XProperty;

/// What the project tells a refresh from its data source before it runs.
struct SRefreshState
{
    bool hasSourceValue = false;  ///< the file record holds a source value (not -1)
    bool trackingOn = false;      ///< change tracking is switched on
    bool changeListEmpty = true;  ///< no tracked change is listed
    bool keepsArchive = false;    ///< the refresh settings keep an archive (setting 1204/13, 0x4)
};

/// What writing an edited field list back came to.
enum class EFieldDefsResult : int {
    Applied,      ///< the list is the project's now, one step "Define Fields"
    NoProject,    ///< no project, or one that takes no change
    EmptyName,    ///< a field without a name: nothing changed
    NameTaken,    ///< two fields of one name: nothing changed
    FormulaCycle, ///< formulas reading each other in a cycle: nothing changed
    Failed,       ///< a command of the step failed: the step was rolled back
};

/// One bit per group action; a selection allows the bitwise or of what each box allows.
enum EGroupActionFlag : int {
    gafGroupLeft = 0x1,
    gafGroupRight = 0x2,
    gafDemoteLeft = 0x4,
    gafDemoteRight = 0x8,
    gafPromote = 0x10,
    gafUngroup = 0x20,
    gafDemoteBox = 0x100,
    gafPromoteBox = 0x200,
};

/// A box's position and an item of the grid layout its box shows (not counted: the caller's
/// chart keeps both).
struct CZTPositionItem
{
    XChPosition *position = nullptr;
    kvxl6::ILSItem *item = nullptr;
};
using CZTPositionItems = std::vector<CZTPositionItem>;

/// What the picture dialog is asked for and gives back: the picture shown now and its looks
/// (a picture style property of the target), whether the picture was cleared, the kind of
/// target (1 a field, 3 a floating picture), the field number and the dialog's options (bit 1
/// remembers the folder in a slot of its own). The dialog puts the chosen picture in
/// `picture`; `source` is the file it came from.
struct CZTPictureRequest
{
    enum EKind : int { rkField = 1, rkFreePicture = 3 };

    XPtr<kvxpu::IPUPicture> picture;
    XPtr<XProperty> pictureStyle;
    bool cleared = false;
    int kind = rkField;
    int fieldNumber = -1;
    int options = 0;
    QString source;
    /// The object the picture is loaded for (a field or a drawing; not counted).
    XObj *target = nullptr;
};

} // namespace kvx
