#include "ZentrelClient/View/Handlers/SaveAsHandlers.h"

#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx::nmHandler {

using nmZTUI::Commands::CCmdUIState;

namespace {

/// The document of the window's chart; none.
CZentrelDocBase *documentOf(CZentrelViewBase *view)
{
    auto *main = dynamic_cast<CZentrelView *>(view);
    CZTModel *model = main ? main->GetModel() : nullptr;
    return model ? model->GetDocument() : nullptr;
}

/// Puts a document setting back as it was when the scope is left, by a return or a throw.
template <typename Restore>
class CScopeRestore
{
public:
    explicit CScopeRestore(Restore restore)
        : m_restore(std::move(restore))
    {}
    ~CScopeRestore() { m_restore(); }
    CScopeRestore(const CScopeRestore &) = delete;
    CScopeRestore &operator=(const CScopeRestore &) = delete;

private:
    Restore m_restore;
};

} // namespace

int SaveDialogPreset(int fileType)
{
    return fileType == 28 ? 32 : fileType;
}

void CSaveAsHandler::Update(CZentrelViewBase *view, CCmdUIState &state)
{
    state.Enable(documentOf(view) != nullptr);
}

void CSaveAsHandler::Execute(CZentrelViewBase *view)
{
    CZentrelDocBase *document = documentOf(view);
    if (!document)
        return;
    CZTView *before = document->GetCurrentView();
    const CScopeRestore current([document, before] { document->SetCurrentView(before); });
    document->SetCurrentView(static_cast<CZentrelView *>(view));
    DoSaveAs(*document);
}

bool CSaveAsHandler::DoSaveAs(CZentrelDocBase &document)
{
    return document.RunSaveAs();
}

template <int FileType>
bool TSaveAsHandler<FileType>::DoSaveAs(CZentrelDocBase &document)
{
    const CScopeRestore preset([&document] { document.SetPresetSaveType(-1); });
    document.SetPresetSaveType(SaveDialogPreset(FileType));
    return CSaveAsHandler::DoSaveAs(document);
}

template class TSaveAsHandler<25>;
template class TSaveAsHandler<21>;
template class TSaveAsHandler<26>;
template class TSaveAsHandler<28>;
template class TSaveAsHandler<260>;

} // namespace kvx::nmHandler
