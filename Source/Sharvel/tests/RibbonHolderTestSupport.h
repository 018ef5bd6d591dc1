#pragma once
// A main frame of the tests with a ribbon: its fillers (a ribbon document of two pages, a file
// menu, one quick access and one right-hand button), its recent documents, its data holders and
// the commands it ran, made through the frame's own creation.

#include "Panovex/ValueEntry/DataHoldersMap.h"
#include "RibbonTestSupport.h"
#include "Platform/StringTable/StringTable.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Sharvel/Frame/RecentDocServer.h"
#include "Sharvel/Ribbon/Filler.h"
#include "Sharvel/Ribbon/GalleryRecentFilesHandleBit.h"
#include "Sharvel/Ribbon/RibbonBar.h"
#include "Sharvel/Ribbon/RibbonDataProvider.h"
#include "Sharvel/Ribbon/RibbonHolder.h"
#include "Sharvel/Ribbon/RibbonNode.h"
#include "Sharvel/Ribbon/RibbonNodeMaker.h"

#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <functional>
#include <memory>
#include <vector>

namespace kvx::test::RibbonHolderTestSupport {

using namespace nmZTUI::Ribbons;
using nmZTUI::ToolBar::CDataHoldersMap;
using nmZTUI::ToolBar::CGalleryRecentFilesHandleBit;
using nmZTUI::ToolBar::IGalleryRibbonHandleBit;
using EKind = CRibbonNode::EKind;

constexpr unsigned kFileCommand = 57600;
constexpr unsigned kNewCommand = 57601;
constexpr unsigned kCutCommand = 57635;
constexpr unsigned kLevelCommand = 32950;
constexpr unsigned kSaveCommand = 57603;
constexpr unsigned kHelpCommand = 57670;
const QString kLibrary = QStringLiteral("RibbonHolderTest");

class CRecentServer final : public IRecentDocServer
{
public:
    int GetRecentDocCount() const override { return int(paths.size()); }
    QString GetRecentDocPath(int index) const override
    {
        return index >= 0 && index < int(paths.size()) ? paths[index] : QString();
    }
    void OpenRecentDoc(int index) override { opened.push_back(index); }
    QStringList paths;
    std::vector<int> opened;
};

/// The main program's holders: the recent documents' handler under the file node's command.
class CRibbonHolders final : public CDataHoldersMap
{
public:
    void AddGalleryHandler(int, unsigned commandId) override
    {
        Register(commandId, std::make_shared<CGalleryRecentFilesHandleBit>(frame));
    }
    IGalleryRibbonHandleBit *GetDefaultGalleryHandler() override { return nullptr; }
    CMainFrameBase *frame = nullptr;

protected:
    unsigned GalleryCommandId(CRibbonButtonGallery *button) override
    {
        return button ? button->GetCmdID() : 0;
    }
};

/// A filler of the main program: records the site it was given and makes its tree.
class CRecordingFiller final : public IFiller
{
public:
    CRecordingFiller(std::vector<QString> &asked, QString name,
                     std::function<std::unique_ptr<CRibbonNode>()> make)
        : m_asked(asked)
        , m_name(std::move(name))
        , m_make(std::move(make))
    {}
    std::unique_ptr<CRibbonNode> GenerateNode(nmZTUI::CZTCustomizeSite *site) override
    {
        m_asked.push_back(m_name);
        sites.push_back(site);
        return m_make ? m_make() : nullptr;
    }
    std::vector<nmZTUI::CZTCustomizeSite *> sites;

private:
    std::vector<QString> &m_asked;
    QString m_name;
    std::function<std::unique_ptr<CRibbonNode>()> m_make;
};

const QString kRibbonBody = QStringLiteral(
    "<ribbons><ribbon><caption>Home</caption><hotkey>H</hotkey>"
    "<group id=\"g\"><caption>Edit</caption>"
    "<button id=\"cut\"><caption>Cut</caption><hotkey>FS</hotkey></button>"
    "<combo id=\"level\"><caption>Level</caption><hotkey>L</hotkey></combo>"
    "<custom id=\"Test.Shape\"><caption>Shape</caption></custom>"
    "<custom id=\"No.Such.Style\"><caption>Other</caption></custom>"
    "</group></ribbon>"
    "<ribbon><caption>Review</caption><hotkey>R</hotkey></ribbon></ribbons>");
const QString kFileBody = QStringLiteral(
    "<filemenu><hotkey>F</hotkey><item id=\"new\"><caption>&amp;New</caption></item>"
    "</filemenu>");

/// The main frame of the main program: it is its own ribbon's provider.
class CRibbonTestFrame final : public CMainFrameBase, public IRibbonDataProvider
{
public:
    explicit CRibbonTestFrame(std::shared_ptr<CRibbonHolders> holders, bool giveFrame = true)
        : CMainFrameBase(nullptr, holders)
        , m_holders(std::move(holders))
        , m_giveFrame(giveFrame)
    {
        m_holders->frame = this;
        zt::platform::registerStrings(kLibrary, {{1, "Save"}, {2, "Help"}});
        ribbonFiller.filler.buttons[QStringLiteral("cut")] = {kCutCommand, -1, 2 | 0x4};
        ribbonFiller.filler.combos[QStringLiteral("level")] = {kLevelCommand, 0, 90, -2, 0};
        ribbonFiller.filler.buttons[QStringLiteral("Test.Shape")] = {kCutCommand + 1, -1, 1};
        ribbonFiller.filler.buttons[QStringLiteral("No.Such.Style")] = {kCutCommand + 2, -1, 1};
        fileFiller.filler.items[QStringLiteral("new")] = {kNewCommand, -1, 0};
        ribbon = std::make_shared<CRecordingFiller>(asked, QStringLiteral("ribbon"), [this] {
            return ribbonFiller.filler.GenerateNodeFrom(
                nullptr, RibbonTestSupport::utf16Document(kRibbonBody));
        });
        fileMenu = std::make_shared<CRecordingFiller>(asked, QStringLiteral("file"), [this] {
            auto file = fileFiller.filler.GenerateNodeFrom(
                nullptr, RibbonTestSupport::utf16Document(kFileBody));
            if (file)
                file->SetCmdID(kFileCommand, kFileCommand);
            return file;
        });
        quickAccess = std::make_shared<CRecordingFiller>(asked, QStringLiteral("quick"), [] {
            auto buttons = std::make_unique<CRibbonNode>(EKind::Button);
            buttons->InsertNode(CreateSimpleNode(kLibrary, 1, -1, kSaveCommand, QChar('1'), 0,
                                                 -1, -1, -1));
            return buttons;
        });
        rightButtons = std::make_shared<CRecordingFiller>(asked, QStringLiteral("right"), [] {
            auto buttons = std::make_unique<CRibbonNode>(EKind::Button);
            buttons->InsertNode(CreateSimpleNode(kLibrary, 2, 2, kHelpCommand, QChar('?'), 0,
                                                 -1, -1, -1));
            return buttons;
        });
    }

    IRecentDocServer *GetRecentDocServer() override { return &recent; }
    void OnToolbarValue(unsigned value, unsigned commandId) override
    {
        values.emplace_back(value, commandId);
    }
    std::unique_ptr<IMainFrameRibbon> CreateRibbonHolder() override
    {
        return std::make_unique<CRibbonHolder>(this);
    }

    std::shared_ptr<IFiller> GetRibbonFiller() override { return ribbon; }
    std::shared_ptr<IFiller> GetFileMenuFiller() override { return fileMenu; }
    std::shared_ptr<IFiller> GetQuickAccessFiller() override { return quickAccess; }
    std::shared_ptr<IFiller> GetRightButtonsFiller() override { return rightButtons; }
    bool LoadFileButtonImage(QImage &image) override
    {
        ++imageLoads;
        image = QImage(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        return true;
    }
    CMainFrameBase *GetFrame() override { return m_giveFrame ? this : nullptr; }
    void GetBarName(QString &name) override { name.clear(); }

    CRibbonHolder *Holder() const { return dynamic_cast<CRibbonHolder *>(RibbonHolder()); }
    CRibbonBar *Bar() const { return Holder() ? Holder()->Bar() : nullptr; }

    struct SRibbon
    {
        RibbonTestSupport::CTestRibbonFiller filler;
    } ribbonFiller;
    struct SFile
    {
        RibbonTestSupport::CTestFileMenuFiller filler;
    } fileFiller;
    std::vector<QString> asked;
    std::shared_ptr<CRecordingFiller> ribbon, fileMenu, quickAccess, rightButtons;
    int imageLoads = 0;
    CRecentServer recent;
    std::vector<std::pair<unsigned, unsigned>> values;

private:
    std::shared_ptr<CRibbonHolders> m_holders;
    bool m_giveFrame;
};

struct CRibbonFrameFixture
{
    explicit CRibbonFrameFixture(bool giveFrame = true)
        : holders(std::make_shared<CRibbonHolders>())
        , frame(holders, giveFrame)
    {
        holders->AddGalleryHandler(0, kFileCommand);
        frame.FrameCommands().RegisterRange(30000, 59999, [this](unsigned id) { ran.push_back(id); });
        frame.OnCreate();
    }
    std::shared_ptr<CRibbonHolders> holders;
    CRibbonTestFrame frame;
    std::vector<unsigned> ran;
};

} // namespace kvx::test::RibbonHolderTestSupport
