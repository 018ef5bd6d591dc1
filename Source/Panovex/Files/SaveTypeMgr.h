#pragma once
// ISaveTypeMgr: what the save-type dialog asks its caller about the "save types" (what to
// save, or in which encoding) of each file type. A file type is the zero-based index of the
// dialog's type box. The caller owns the manager; it outlives the dialog's run.

#include "Panovex/Files/FileDialogFactory.h"

#include <QtCore/QString>

#include <vector>

class QWidget;

namespace kvx {

class ISaveTypeMgr : public ISaveTypeManager
{
public:
    /// Bit i set: save type i is offered for this file type.
    virtual int GetSaveTypeMask(int fileType) = 0;
    /// Whether the file type has a save-type row at all.
    virtual bool HasSaveTypes(int fileType) = 0;
    virtual int GetSaveTypeCount() = 0;
    /// The value kept with save type i and answered as the chosen save type.
    virtual int GetSaveTypeValue(int i) = 0;
    virtual void GetSaveTypeText(int i, QString &text) = 0;
    /// The caption left of the row.
    virtual void GetSaveTypeCaption(QString &text) = 0;
    /// Whether the dialog has a settings button.
    virtual bool HasSettings() = 0;
    virtual bool IsSettingsEnabled(int fileType) = 0;
    /// Runs the settings modally over `parent`.
    virtual void ShowSettings(int fileType, QWidget *parent) = 0;
    /// The file types that are templates; false when there are none.
    virtual bool GetTemplateFileTypes(std::vector<int> &fileTypes) = 0;
};

} // namespace kvx
