#pragma once

// Where the starter templates the program ships lie below share/zentrel/templates/: one
// folder per template type, one template in each.

#include <QtCore/QString>

namespace kvx::templates {

/// The folder of template type 0 to 3 ("designs", "boxes", "branches", "combined").
QString StarterFolderName(int templateType);
/// The starter template's file name in the folder of `templateType`.
QString StarterFileName(int templateType);

} // namespace kvx::templates
