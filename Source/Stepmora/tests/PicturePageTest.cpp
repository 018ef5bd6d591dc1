// The format sheet's Picture page as a user meets it, offscreen, over the picture looks of a
// designed chart's picture fields (the generator's designed form) gathered as the catalogue
// gathers the selected fields': the sheet opens at the page; the mode, an alignment and a
// typed or spun size reach the list's sink in one apply with only what was given; the locks'
// third state, the aspect rule of a locked frame, the spin floor, a commit that changes nothing;
// a source offered by the sink shows its name and Modify...; a person's photo shows one lock
// and the rows Size and Scale.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "DesignedSheetChart.h"
#include "OrgFields.h"
#include "Panovex/PageSetup/PageSetupSpin.h"
#include "Panovex/ValueEntry/DblEd.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChField.h"
#include "Stepmora/Pages/PhotoSizePg.h"
#include "Stepmora/Pages/XPicture7Pg.h"
#include "Stepmora/Sheets/ImgPropHelper.h"
#include "Stepmora/Sheets/PropSheetEntries.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace kvx::test::PicturePageTest {

using zt::test::RecordingPrompter;

/// The sink of the edited list: the image style of each apply; a source when given one.
class CPictureSink final : public IXPropEvent, public IXImgPropHelper
{
public:
    bool ApplyPropList(CStdPropList *list) override
    {
        ++applies;
        auto *image = dynamic_cast<CZtImageStyle *>(list->Find(xpImageStyle));
        last = image ? std::optional<CZtImageStyle>(*image) : std::nullopt;
        return true;
    }
    int GetImageSource(SImageSource &out, bool &isPhoto) override
    {
        out = source;
        isPhoto = photo;
        return kind;
    }
    bool ChangeImageSource(QWidget *) override
    {
        ++changes;
        source.name = QStringLiteral("other.png");
        return true;
    }
    int applies = 0;
    int changes = 0;
    std::optional<CZtImageStyle> last;
    int kind = kNoSource;
    bool photo = false;
    SImageSource source;
};

/// A sink that offers no source.
class CPlainSink final : public IXPropEvent
{
public:
    bool ApplyPropList(CStdPropList *list) override
    {
        ++applies;
        auto *image = dynamic_cast<CZtImageStyle *>(list->Find(xpImageStyle));
        last = image ? std::optional<CZtImageStyle>(*image) : std::nullopt;
        return true;
    }
    int applies = 0;
    std::optional<CZtImageStyle> last;
};

class PicturePage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(chart.Build());
        nmFormatSheets::SetLastActivePropPage(-1);
    }
    void TearDown() override
    {
        if (list)
            list->Clear();
        chart.Release();
    }
    /// The picture look the designed box `index` shows, limited to `members`.
    CZtImageStyle DesignedLook(std::size_t index, std::int32_t members = CZtImageStyle::AllMembers)
    {
        const int picture =
            int(chart.generator->Fields().Fields()[COrgFields::designedPictureField]->GetId());
        XPtr<XObj> object;
        EXPECT_TRUE(chart.generator->Boxes()[index]->FindField(picture, &object));
        auto *field = dynamic_cast<XChField *>(object.Get());
        CZtImageStyle look(CZtImageStyle::AllMembers);
        EXPECT_TRUE(field && field->GetPictureStyle(look, true));
        look.m_members &= members;
        return look;
    }
    /// The list holding `look`, as the catalogue hands it, with `sink` as its event.
    void Gather(const CZtImageStyle &look, IXPropEvent *sink)
    {
        list = std::make_unique<CStdPropList>(sink);
        XPropAuto<CImageStyleProp> property(CZtImageStyle::AllMembers);
        static_cast<CZtImageStyle &>(property) = look;
        property.SetApplicableMembers(CZtImageStyle::AllMembers);
        list->StoreDuplicateOf(&property);
    }
    /// The picture sheet over the list, its Picture page worked by `drive`.
    int Run(const std::function<void(CXNewPropSheet &, CXPicture7Pg &)> &drive)
    {
        prompter.OnModal([&drive](QDialog &dialog) {
            auto *sheet = dynamic_cast<CXNewPropSheet *>(&dialog);
            ASSERT_NE(sheet, nullptr);
            auto *page = dynamic_cast<CXPicture7Pg *>(sheet->ActiveFormatPage());
            ASSERT_NE(page, nullptr) << "the sheet opens at the Picture page";
            QCoreApplication::processEvents(); // the page's activation arrives
            drive(*sheet, *page);
            if (sheet->isVisible())
                sheet->reject();
        });
        return nmFormatSheets::DoXPicturePropSheetModal(list.get(), nullptr,
                                                        QStringLiteral("Picture Field Properties"));
    }
    template <class Widget> static Widget *Control(QWidget &page, int id)
    {
        return page.findChild<Widget *>(QString::number(id));
    }
    static void Click(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
        QCoreApplication::processEvents();
    }
    /// `text` typed over edit `id`, then the focus moved on with Tab.
    static void Type(QWidget &page, int id, const QString &text)
    {
        auto *edit = Control<CDblEd>(page, id);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    static void Ok(CXNewPropSheet &sheet) { sheet.accept(); }

    CDesignedSheetChart chart;
    RecordingPrompter prompter;
    std::unique_ptr<CStdPropList> list;
};

TEST_F(PicturePage, ModeAlignmentAndATypedSizeReachTheSinkInOneApplyWithWhatWasGiven)
{
    const CZtImageStyle designed = DesignedLook(0);
    ASSERT_TRUE(designed.m_members & CZtImageStyle::mSize) << "the designed picture has a size";
    CPlainSink sink;
    Gather(designed, &sink);
    ASSERT_EQ(Run([&](CXNewPropSheet &sheet, CXPicture7Pg &page) {
                  EXPECT_FALSE(Control<QWidget>(page, CXPicture7Pg::idSourceGroup)->isVisible())
                      << "no source offered: no source area";
                  Click(Control<QRadioButton>(page, CXPicture7Pg::idManual));
                  Click(Control<QRadioButton>(page, CXPicture7Pg::idRight));
                  Click(Control<QRadioButton>(page, CXPicture7Pg::idBottom));
                  Type(page, CXPicture7Pg::idPictureHeight, QStringLiteral("150"));
                  Ok(sheet);
              }),
              nmFormatSheets::kOk);
    ASSERT_EQ(sink.applies, 1);
    ASSERT_TRUE(sink.last.has_value());
    const CZtImageStyle &out = *sink.last;
    EXPECT_EQ(out.m_sizeMode, ismManual);
    EXPECT_EQ(out.m_alignment & alignHorzMask, alignRight);
    EXPECT_EQ(out.m_alignment & alignVertMask, alignBottom);
    EXPECT_NEAR(out.m_scale.cy, 150.0, 1e-9);
    EXPECT_EQ(out.m_members & ~CXPicture7Pg::kCollectedMembers, 0)
        << "only size, locks and alignment go out";
}

TEST_F(PicturePage, TheEdgesOfThePageAsTheUserMeetsThem)
{
    struct Row
    {
        const char *name;
        std::int32_t members; ///< what the designed look keeps
        std::function<void(CZtImageStyle &)> given;
        std::function<void(CXNewPropSheet &, CXPicture7Pg &)> drive;
        std::function<void(const CPlainSink &, const CXPicture7Pg *)> check;
    };
    const CXPicture7Pg *seen = nullptr;
    const Row rows[] = {
        {"no size and no picture: both scales 100", CZtImageStyle::mAlignment, nullptr,
         [&](CXNewPropSheet &, CXPicture7Pg &page) {
             seen = &page;
             EXPECT_NEAR(page.Working().m_scale.cx, 100.0, 1e-9);
             EXPECT_NEAR(page.Working().m_scale.cy, 100.0, 1e-9);
         },
         nullptr},
        {"autoscale stored: the picture lock checked and greyed", CZtImageStyle::AllMembers,
         [](CZtImageStyle &look) { look.m_sizeMode = ismAutoScale; },
         [](CXNewPropSheet &, CXPicture7Pg &page) {
             auto *lock = Control<QCheckBox>(page, CXPicture7Pg::idPictureLock);
             EXPECT_EQ(lock->checkState(), Qt::Checked);
             EXPECT_FALSE(lock->isEnabled());
         },
         nullptr},
        {"locks not given: third state; a click unchecks", CZtImageStyle::mSize,
         [](CZtImageStyle &look) { look.m_sizeMode = ismManual; },
         [](CXNewPropSheet &sheet, CXPicture7Pg &page) {
             auto *frame = Control<QCheckBox>(page, CXPicture7Pg::idFrameLock);
             auto *picture = Control<QCheckBox>(page, CXPicture7Pg::idPictureLock);
             EXPECT_EQ(frame->checkState(), Qt::PartiallyChecked);
             EXPECT_EQ(picture->checkState(), Qt::PartiallyChecked);
             Click(picture);
             EXPECT_EQ(picture->checkState(), Qt::Unchecked);
             Ok(sheet);
         },
         [](const CPlainSink &sink, const CXPicture7Pg *) {
             ASSERT_TRUE(sink.last.has_value());
             EXPECT_TRUE(sink.last->m_members & CZtImageStyle::mKeepAspect);
             EXPECT_EQ(sink.last->m_keepAspect, 0);
             EXPECT_FALSE(sink.last->m_members & CZtImageStyle::mSecondFlag);
         }},
        {"a spin below nothing stops at 0", CZtImageStyle::AllMembers,
         [](CZtImageStyle &look) {
             look.m_sizeMode = ismManual;
             look.m_rect = CDRect(0, 0, 0.02, 0.5);
         },
         [](CXNewPropSheet &sheet, CXPicture7Pg &page) {
             Type(page, CXPicture7Pg::idFrameWidth, QStringLiteral("0.5"));
             auto *spin = Control<CPageSetupSpin>(page, CXPicture7Pg::kSpinIds[1]);
             Type(page, CXPicture7Pg::idFrameWidth, QStringLiteral("0.02"));
             Click(spin->DownButton());
             EXPECT_EQ(Control<CDblEd>(page, CXPicture7Pg::idFrameWidth)->text(),
                       QStringLiteral("0"));
             Ok(sheet);
         },
         [](const CPlainSink &sink, const CXPicture7Pg *) {
             ASSERT_TRUE(sink.last.has_value());
             EXPECT_GE(sink.last->m_rect.right - sink.last->m_rect.left, 0.0);
             EXPECT_NEAR(sink.last->m_rect.right - sink.last->m_rect.left, 0.0, 1e-9);
         }},
        {"a text that rounds to the stored value leaves the page clean", CZtImageStyle::AllMembers,
         [](CZtImageStyle &look) {
             look.m_sizeMode = ismManual;
             look.m_scale = CDSize(80, 80);
         },
         [](CXNewPropSheet &sheet, CXPicture7Pg &page) {
             Type(page, CXPicture7Pg::idPictureWidth, QStringLiteral("80.001"));
             EXPECT_FALSE(page.isDirty());
             Ok(sheet);
         },
         [](const CPlainSink &sink, const CXPicture7Pg *) {
             EXPECT_EQ(sink.applies, 0) << "an apply of nothing changed hands nothing over";
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CZtImageStyle look = DesignedLook(0, row.members);
        if (row.given)
            row.given(look);
        CPlainSink sink;
        Gather(look, &sink);
        Run(row.drive);
        if (row.check)
            row.check(sink, seen);
        list->Clear();
    }
}

TEST_F(PicturePage, ALockedFrameWithoutAPictureIsAFifthHigherThanWideInInches)
{
    // The frame's height typed, in inches: its width follows at 1 / 1.25.
    CZtImageStyle look = DesignedLook(0);
    look.m_sizeMode = ismManual;
    look.m_secondFlag = 1;
    CPlainSink sink;
    Gather(look, &sink);
    ASSERT_EQ(Run([&](CXNewPropSheet &sheet, CXPicture7Pg &page) {
                  const double height = page.InchUnits() ? 2.0 : 2.0 * 25.4;
                  Type(page, CXPicture7Pg::idFrameHeight, QString::number(height));
                  Ok(sheet);
              }),
              nmFormatSheets::kOk);
    ASSERT_TRUE(sink.last.has_value());
    EXPECT_NEAR(sink.last->m_rect.bottom - sink.last->m_rect.top, 2.0, 1e-6);
    EXPECT_NEAR(sink.last->m_rect.right - sink.last->m_rect.left, 1.6, 1e-6);
}

TEST_F(PicturePage, AnOfferedSourceShowsItsNameAndAPhotoShowsOneLockAndTheRowsSizeAndScale)
{
    struct Row
    {
        const char *name;
        bool photo;
    };
    for (const Row row : {Row{"a picture", false}, Row{"a person's photo", true}}) {
        SCOPED_TRACE(row.name);
        CPictureSink sink;
        sink.kind = IXImgPropHelper::kChangeableSource;
        sink.photo = row.photo;
        sink.source.name = QStringLiteral("face.png");
        sink.source.hasPicture = true;
        sink.source.width = 1.0;
        sink.source.height = 2.0;
        CZtImageStyle look = DesignedLook(0);
        look.m_rect = CDRect(0, 0, 0.5, 1.0);
        Gather(look, &sink);
        Run([&](CXNewPropSheet &sheet, CXPicture7Pg &page) {
            EXPECT_EQ(Control<QLineEdit>(page, CXPicture7Pg::idSourceName)->text(),
                      QStringLiteral("face.png"));
            EXPECT_EQ(Control<QCheckBox>(page, CXPicture7Pg::idFrameLock)->isVisible(), !row.photo);
            EXPECT_EQ(Control<QRadioButton>(page, CXPicture7Pg::idManual)->isVisible(), !row.photo);
            Click(Control<QPushButton>(page, CXPicture7Pg::idModify));
            EXPECT_EQ(sink.changes, 1);
            EXPECT_EQ(Control<QLineEdit>(page, CXPicture7Pg::idSourceName)->text(),
                      QStringLiteral("other.png"));
            if (row.photo) {
                EXPECT_EQ(Control<QLabel>(page, CXPicture7Pg::idPictureCaption)->text(),
                          QStringLiteral("Scale"));
                // The scale shown is the frame over the picture's own size: 50 %.
                EXPECT_EQ(Control<CDblEd>(page, CXPicture7Pg::idPictureHeight)->GetValue(), 50.0);
                // A size typed makes the picture take its frame's size.
                Type(page, CXPicture7Pg::idFrameWidth,
                     QString::number(page.InchUnits() ? 2.0 : 2.0 * 25.4));
                EXPECT_EQ(page.Working().m_sizeMode, ismAutoScale);
                EXPECT_NEAR(page.Working().m_scale.cx, 200.0, 1e-6);
            }
            Ok(sheet);
        });
        EXPECT_EQ(sink.applies, 1);
        list->Clear();
    }
}

TEST_F(PicturePage, ThePhotoSizePageWritesWhatItHoldsUntouchedAndKeepsItsAnchorsWhenWidened)
{
    // The photo manager's page, in a sheet of its own over the designed picture look.
    const CZtImageStyle designed = DesignedLook(0);
    CPlainSink sink;
    Gather(designed, &sink);
    CXNewPropSheet sheet(QStringLiteral("Photo Manager"), list.get(), nullptr);
    auto owned = std::make_unique<PhotoManager::CPhotoSizePg>(list->Find(xpImageStyle));
    PhotoManager::CPhotoSizePg *page = owned.get();
    sheet.AddOwnPage(std::move(owned), true);
    prompter.OnModal([&](QDialog &dialog) {
        ASSERT_EQ(&dialog, &sheet);
        QCoreApplication::processEvents();
        EXPECT_EQ(page->Title(), QStringLiteral("Photo Size"));
        EXPECT_FALSE(Control<QWidget>(*page, CXPicture7Pg::idSourceGroup)->isVisible())
            << "no source";
        EXPECT_TRUE(Control<QRadioButton>(*page, CXPicture7Pg::idManual)->isVisible())
            << "the normal form";
        auto *size = Control<QWidget>(*page, CXPicture7Pg::idSizeGroup);
        auto *autoScale = Control<QRadioButton>(*page, CXPicture7Pg::idAutoScale);
        auto *manual = Control<QRadioButton>(*page, CXPicture7Pg::idManual);
        const auto rightGap = [&] { return size->width() - manual->geometry().right(); };
        const int gap = rightGap();
        int width = size->width();
        for (int wider : {120, 300}) {
            page->resize(page->width() + wider, page->height());
            QCoreApplication::processEvents();
            EXPECT_GT(size->width(), width) << "the page widened with its sheet";
            width = size->width();
            EXPECT_NEAR(autoScale->geometry().center().x(), size->width() / 2, 2)
                << "Autoscale centred, " << wider;
            EXPECT_EQ(rightGap(), gap) << "Manual keeps its distance from the right, " << wider;
        }
        sheet.accept();
    });
    EXPECT_EQ(zt::platform::prompter().RunModal(&sheet), QDialog::Accepted);
    ASSERT_EQ(sink.applies, 1) << "untouched, the page still counts as changed";
    ASSERT_TRUE(sink.last.has_value());
    const std::int32_t given = designed.m_members & CXPicture7Pg::kCollectedMembers;
    EXPECT_EQ(sink.last->m_members & CXPicture7Pg::kCollectedMembers, given);
    EXPECT_EQ(sink.last->m_sizeMode, designed.m_sizeMode);
    list->Clear();
}

} // namespace kvx::test::PicturePageTest
