#pragma once
// TSaveEncodingMgr: the save dialog's choice of a text file's encoding ("ANSI" or "Unicode"),
// offered for the file types it lists (or for every one).

#include "Panovex/Files/SaveTypeMgr.h"

#include <vector>

namespace kvx {

class TSaveEncodingMgr : public ISaveTypeMgr
{
public:
    /// The save types: 0 the system's code page, 1 UTF-16 with a byte-order mark.
    enum : int { encodingAnsi = 0, encodingUnicode = 1 };

    explicit TSaveEncodingMgr(bool forEveryFileType);
    /// Offers the encodings for `fileType` (0-based entry of the filter); answers itself.
    TSaveEncodingMgr &AddFileType(int fileType);

    int GetSaveTypeMask(int fileType) override;
    bool HasSaveTypes(int fileType) override;
    int GetSaveTypeCount() override { return 2; }
    int GetSaveTypeValue(int i) override { return i; }
    void GetSaveTypeText(int i, QString &text) override;
    void GetSaveTypeCaption(QString &text) override;
    bool HasSettings() override { return false; }
    bool IsSettingsEnabled(int) override { return false; }
    void ShowSettings(int, QWidget *) override {}
    bool GetTemplateFileTypes(std::vector<int> &) override { return false; }

private:
    std::vector<int> m_fileTypes;
    bool m_every;
};

} // namespace kvx
