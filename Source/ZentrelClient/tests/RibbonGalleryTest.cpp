// The ribbon's box-template gallery in the program's own window: a ribbon layout holding the
// gallery "boxtempl" (the shipped one holds none) read by the program's filler and shown by a
// ribbon bar of the window; its gallery lists the box templates of the user's box-template
// folder (no other template and no chart) with their thumbnails, the one picked last current,
// a template added while the program runs at the end and a removed one kept for the session.

#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Templates/SaveAsTemplate.h"
#include "ProgramFrameTestSupport.h"
#include "Smorvale/Model/XChPosition.h"
#include "Sharvel/Ribbon/RibbonBar.h"
#include "Sharvel/Ribbon/RibbonButtonGallery.h"
#include "Sharvel/Ribbon/RibbonGalleryPopupMenuWnd.h"
#include "Sharvel/Ribbon/RibbonNode.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/RibbonFiller.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::RibbonGalleryTest {
namespace {

using nmZTUI::Ribbons::CRibbonBar;
using nmZTUI::Ribbons::CRibbonButtonGallery;
using nmZTUI::Ribbons::CRibbonFiller;
using nmZTUI::Ribbons::CRibbonGalleryPopupMenuWnd;
using nmZTUI::Ribbons::CRibbonGalleryWnd;
using nmZTUI::Ribbons::CRibbonNode;
using nmZTUI::Ribbons::CToolBoxItemData;

constexpr unsigned kBoxTemplatesGallery = 935;

/// A ribbon document as the program's reader takes it: UTF-16 with its byte-order mark.
QByteArray utf16Document(const QString &body)
{
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n") + body;
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QString starterTemplate(const char *folder, const char *file)
{
    return QStringLiteral(ZT_BUILD_SHARE_DIR "/zentrel/templates/%1/%2")
        .arg(QLatin1String(folder), QLatin1String(file));
}

/// An application whose box-template folder is the test's, so that a template saved there is
/// a box template (the engine takes the type from the folder).
class CBoxTemplateWriterApp final : public CZentrelBaseApp
{
public:
    explicit CBoxTemplateWriterApp(const QString &folder)
        : m_folder(folder)
    {}
    bool GetTemplatesPath(int templateType, QString &out) const override
    {
        if (templateType != 1)
            return false;
        out = m_folder;
        return true;
    }

private:
    QString m_folder;
};

/// A box template of the first box of a designed organisation, with its preview.
void writeDrawnBoxTemplate(const QString &folder, const QString &file)
{
    CBoxTemplateWriterApp writer(folder);
    XPtr<CProject> project = CProject::MakeProject(&writer);
    project->Attach();
    {
        COrgGenerator generator(*project, 4);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        auto *box = static_cast<XChPosition *>(generator.Boxes().front());
        XProject *made = nullptr;
        ASSERT_EQ(XSaveProjectAsTemplate(static_cast<XObj *>(box),
                                         QDir(folder).filePath(file).toStdWString().c_str(), &made),
                  0);
        if (made)
            made->Release();
    }
    project->ClearHistory(true, true);
    project->Detach();
}

/// The user's home (and so the documents folder with the templates) in a folder of the test.
class CScopedHome
{
public:
    CScopedHome()
        : m_former(qgetenv("HOME"))
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
    }
    ~CScopedHome() { qputenv("HOME", m_former); }

private:
    QTemporaryDir m_home;
    QByteArray m_former;
};

class RibbonGallery : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        auto *own = dynamic_cast<CMainFrame *>(main);
        ASSERT_NE(own, nullptr);
        host = app.get();
        ASSERT_TRUE(host->GetUserTemplatesPath(1, boxFolder, true))
            << "the user's box-template folder is made";
        ASSERT_TRUE(boxFolder.startsWith(QDir::homePath())) << boxFolder.toStdString();
        ASSERT_TRUE(boxFolder.endsWith(QStringLiteral("/Box/"))) << boxFolder.toStdString();
        // Two box templates, a branch template, a design template and a chart named as a
        // template.
        const struct
        {
            QString from;
            const char *as;
        } files[] = {
            {starterTemplate("boxes", "Box.ztxt"), "Manager.ztxt"},
            {starterTemplate("boxes", "Box.ztxt"), "Assistant.ztxt"},
            {starterTemplate("branches", "Branch.ztxt"), "Branches.ztxt"},
            {starterTemplate("combined", "OrganisationAndBox.ztxt"), "Combined.ztxt"},
            {path, "Chart.ztxt"},
        };
        for (const auto &file : files)
            ASSERT_TRUE(QFile::copy(file.from, boxFolder + QLatin1String(file.as)))
                << file.from.toStdString();
        // A box template that stores its picture.
        writeDrawnBoxTemplate(boxFolder, QStringLiteral("Drawn.ztxt"));

        CRibbonFiller filler;
        QString error;
        tree = filler.GenerateNodeFrom(
            nullptr,
            utf16Document(QStringLiteral(
                "<ribbons><ribbon><caption>Format</caption><group id=\"g\"><caption>Styles"
                "</caption><gallery id=\"boxtempl\"><caption>Box Templates</caption></gallery>"
                "</group></ribbon></ribbons>")),
            &error);
        ASSERT_NE(tree, nullptr) << error.toStdString();
        bar = std::make_unique<CRibbonBar>(main->Commands(), main);
        bar->SetButtons(tree.get());
        for (QToolButton *button : bar->PageButtons(0))
            if (auto *gallery = dynamic_cast<CRibbonButtonGallery *>(button))
                galleryButton = gallery;
        ASSERT_NE(galleryButton, nullptr) << "the layout's gallery is a gallery button";
        ASSERT_EQ(galleryButton->GetCmdID(), kBoxTemplatesGallery);
        popup = dynamic_cast<CRibbonGalleryPopupMenuWnd *>(galleryButton->menu());
        ASSERT_NE(popup, nullptr);
    }
    void TearDown() override
    {
        bar.reset();
        tree.reset();
        CProgramFrameFixture::TearDown();
    }

    /// The gallery as it opens: the captions of the section's items.
    QStringList Open()
    {
        Q_EMIT popup->aboutToShow();
        QStringList captions;
        CToolBoxItemData *section = popup->Gallery().ItemGetAt(0);
        for (int i = 0; section && i < section->ItemGetCount(); ++i)
            captions << section->ItemGetAt(i)->text;
        return captions;
    }
    CToolBoxItemData *Item(int index) const
    {
        CToolBoxItemData *section = popup->Gallery().ItemGetAt(0);
        return section ? section->ItemGetAt(index) : nullptr;
    }

    CScopedHome home; // before the application: its documents folder is the test's
    IMainFrameHost *host = nullptr;
    QString boxFolder;
    std::unique_ptr<CRibbonNode> tree;
    std::unique_ptr<CRibbonBar> bar;
    CRibbonButtonGallery *galleryButton = nullptr;
    CRibbonGalleryPopupMenuWnd *popup = nullptr;
};

TEST_F(RibbonGallery, TheGalleryListsTheBoxTemplatesOfTheUsersFolderWithTheirThumbnails)
{
    QStringList captions = Open();
    ASSERT_EQ(popup->Gallery().ItemGetCount(), 1) << "one section";
    EXPECT_EQ(popup->Gallery().ItemGetAt(0)->text, QStringLiteral("Gallery box templates"));
    EXPECT_TRUE(popup->Gallery().ItemGetAt(0)->expanded);
    captions.sort();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Assistant"), QStringLiteral("Drawn"),
                                     QStringLiteral("Manager")}))
        << "no branch template, no design template, no chart";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(Item(i), nullptr);
        EXPECT_EQ(Item(i)->parameter, i);
        EXPECT_TRUE(Item(i)->path.startsWith(boxFolder));
        if (Item(i)->text == QStringLiteral("Drawn")) {
            EXPECT_EQ(Item(i)->picture.size(), QSize(50, 50)) << "the template's thumbnail";
            EXPECT_EQ(Item(i)->picture.pixel(0, 0) >> 24, 0u) << "its white is transparent";
        } else {
            // The shipped templates store no picture: listed without one.
            EXPECT_TRUE(Item(i)->picture.isNull());
        }
    }
    EXPECT_EQ(popup->Gallery().ItemVisible(), Item(0)) << "the first is current at first";
    EXPECT_TRUE(popup->actions().contains(popup->GalleryAction())) << "the gallery shows";
}

TEST_F(RibbonGallery, ATemplateAddedIsListedAtTheEndAndARemovedOneStaysForTheSession)
{
    const QStringList first = Open();
    ASSERT_EQ(first.size(), 3);
    ASSERT_TRUE(QFile::copy(starterTemplate("boxes", "Box.ztxt"), boxFolder + "Added.ztxt"));
    ASSERT_TRUE(QFile::remove(boxFolder + first[0] + QStringLiteral(".ztxt")));
    const QStringList second = Open();
    EXPECT_EQ(second, (QStringList{first[0], first[1], first[2], QStringLiteral("Added")}));
}

TEST_F(RibbonGallery, ThePickedTemplateIsCurrentTheNextTimeAndAPickOutOfRangeIsIgnored)
{
    ASSERT_EQ(Open().size(), 3);
    // The user picks the second template.
    popup->Gallery().ChooseItem(*Item(1));
    Open();
    EXPECT_EQ(popup->Gallery().ItemVisible(), Item(1));
    // An item whose index no template has changes nothing.
    CToolBoxItemData stray;
    stray.parameter = 7;
    popup->Gallery().ChooseItem(stray);
    Open();
    EXPECT_EQ(popup->Gallery().ItemVisible(), Item(1));
}

TEST_F(RibbonGallery, WithoutTheFolderTheGalleryIsEmptyAndTheNextOpeningAsksAgain)
{
    ASSERT_TRUE(QDir(boxFolder).removeRecursively());
    EXPECT_TRUE(Open().isEmpty());
    ASSERT_TRUE(QDir().mkpath(boxFolder));
    ASSERT_TRUE(QFile::copy(starterTemplate("boxes", "Box.ztxt"), boxFolder + "Back.ztxt"));
    EXPECT_EQ(Open(), QStringList{QStringLiteral("Back")});
}

TEST_F(RibbonGallery, AGalleryOfAnotherCommandListsTheRecentCharts)
{
    tree->ElementAt(0)->ElementAt(0)->ElementAt(0)->SetCmdID(4711, 4711);
    bar->SetButtons(tree.get());
    for (QToolButton *button : bar->PageButtons(0))
        if (auto *gallery = dynamic_cast<CRibbonButtonGallery *>(button))
            galleryButton = gallery;
    ASSERT_EQ(galleryButton->GetCmdID(), 4711u);
    popup = dynamic_cast<CRibbonGalleryPopupMenuWnd *>(galleryButton->menu());
    ASSERT_NE(popup, nullptr);
    Open();
    // The recent charts' handler fills only the application menu's gallery.
    EXPECT_EQ(popup->Gallery().ItemGetCount(), 0);
}

} // namespace
} // namespace kvx::test::RibbonGalleryTest
