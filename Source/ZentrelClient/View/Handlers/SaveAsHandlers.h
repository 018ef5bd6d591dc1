#pragma once
// The chart window's Save As commands: CSaveAsHandler is Save As itself, TSaveAsHandler<type>
// the variants of the application menu's Save As list, whose dialog opens on one file type:
//   <25> the current chart file, <26> the current template, <21> the version 9 chart file,
//   <28> XML, <260> JPEG.
// Each saves the document of the window (the window its current view while the dialog runs);
// a variant sets the document's preset save type for the one dialog and puts it back to none
// (-1) afterwards, also after a cancel or a failure. The save reports its own failures.

#include "Sharvel/View/Handler.h"

namespace kvx {

class CZentrelDocBase;

namespace nmHandler {

class CSaveAsHandler : public IHandler
{
public:
    void Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state) override;
    void Execute(CZentrelViewBase *view) override;
    /// Runs the document's Save As; false when nothing was saved.
    virtual bool DoSaveAs(CZentrelDocBase &document);
};

template <int FileType>
class TSaveAsHandler final : public CSaveAsHandler
{
public:
    bool DoSaveAs(CZentrelDocBase &document) override;
};

/// The preset the save dialog knows for the file type `fileType` of a variant: its own XML
/// preset (32) for XML (28), which its table does not know; the others as they are.
int SaveDialogPreset(int fileType);

extern template class TSaveAsHandler<25>;
extern template class TSaveAsHandler<21>;
extern template class TSaveAsHandler<26>;
extern template class TSaveAsHandler<28>;
extern template class TSaveAsHandler<260>;

} // namespace nmHandler
} // namespace kvx
