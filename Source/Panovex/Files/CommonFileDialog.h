#pragma once
// The two entry points through which every program asks the user for a file to open or a
// place to save, and the ready-made choice of a design template. They pick the dialog (the
// save-type variant, the picture dialog or the plain one), apply the record's settings,
// remember the last folder per kind of file (slots 1 to 15 of the extra flags), try once more
// with an empty name when the system refuses the proposed one, and copy the choice back.
// The dialogs come from the registered factory (FileDialogFactory.h); without one, nothing is
// shown and the answer is 0.
//
// A chosen path that does not fit the caller's buffer (with its terminator) is never cut:
// the answer is 0 with an empty buffer, so that no caller opens or saves another file.

#include "Panovex/Files/FileDialogFactory.h"

#include <QtCore/QString>

#include <cstdint>

class QWidget;

namespace kvx {

class XChartApp;

/// The open/save dialog flags the callers use.
inline constexpr unsigned int OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr unsigned int OFN_HIDEREADONLY = 0x00000004;
inline constexpr unsigned int OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr unsigned int OFN_FILEMUSTEXIST = 0x00001000;

/// The extra flags: the slot of the remembered folder (0: none), the save-type choice on
/// save, the picture dialog on open.
inline constexpr std::uintptr_t XOFN_SLOT_MASK = 0x0F;
inline constexpr std::uintptr_t XOFN_PICTURE_A = 0x02;
inline constexpr std::uintptr_t XOFN_PICTURE_B = 0x04;
inline constexpr std::uintptr_t XOFN_SAVE_TYPE = 0x80;

/// The argument record; callers zero it and set what they need. Every field is pointer-sized.
struct tagXOFN
{
    QWidget *hwndOwner = nullptr;
    std::uintptr_t flags = 0;
    std::uintptr_t extraFlags = 0;
    const char16_t *initialDir = nullptr; ///< used when not empty
    const char16_t *title = nullptr;
    const char16_t *filter = nullptr;
    char16_t *file = nullptr; ///< in: the proposed name; out: the chosen path
    const char16_t *defExt = nullptr;
    const char16_t *submitTitle = nullptr;
    std::intptr_t filterIndex = 0; ///< 1-based
    std::intptr_t maxFile = 0;     ///< size of `file` in characters
    std::intptr_t fileType = 0;    ///< out
    std::intptr_t saveType = 0;    ///< out
    IPreview *preview = nullptr;
    std::intptr_t helpId = 0; ///< -1 for none; 0 is an id
    ISaveTypeManager *saveOption = nullptr;
};

/// 1 when the user confirmed a file to open, else 0.
int CommonGetOpenFileName(tagXOFN &ofn);
/// 1 when the user confirmed a place to save, else 0.
int CommonGetSaveFileName(tagXOFN &ofn);

/// Lets the user choose a design template in the templates folder (remembered in slot 1);
/// `path` receives the choice, empty when cancelled. An empty `title` or `filter` is the
/// design template's own; `helpId` is the dialog's help topic. Answers as
/// CommonGetOpenFileName.
int TemplateBrowse(QWidget *owner, XChartApp *app, QString &path, const QString &title = {},
                   const QString &filter = {}, std::intptr_t helpId = 0);

} // namespace kvx
