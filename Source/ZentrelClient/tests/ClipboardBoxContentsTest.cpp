// Copy Contents and Copy Format of the select tool and the paste that follows: the hot box's
// values or look go onto the clipboard under their own types (contents with the box's text for
// other programs), and Paste writes them into the selected boxes of another chart as one step
// "Paste contents" or "Paste Format" that Undo takes back. The contents' question about values
// the boxes hold comes once per paste and its answer decides (Cancel changes nothing); an
// empty source value never erases; the format leaves the line style alone. The commands are
// enabled only with the select tool and a hot box; damaged bytes paste nothing and leave no
// step.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "EditingToolsSupport.h"
#include "ModelChangeSupport.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Clipboard/BoxClipboard.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Controllers/ControllerType.h"
#include "ZentrelClient/Texts/PasteTexts.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

namespace kvx::test::ClipboardBoxContentsTest {

namespace {

using modelchanges::NewestUndoName;
using EBox = CBoxClipboard::EResult;

CZTBox *boxOf(CZentrelView &view, CPosition *position)
{
    auto *box = dynamic_cast<CZTBox *>(CControllerChart::FindBox(&view, position));
    return box && !dynamic_cast<CZTMRBInnerBox *>(box) ? box : nullptr;
}

void selectOnly(CZentrelView &view, const std::vector<CPosition *> &positions)
{
    CZTElementList list;
    for (CPosition *position : positions)
        if (CZTBox *box = boxOf(view, position))
            list.AddTail(box);
    view.SelectElements(list, true);
}

XChPerson *personOf(CPosition *box)
{
    XPtr<XChPerson> person;
    return box->Record() && box->Record()->GetPerson(&person) ? person.Get() : nullptr;
}

QString textOf(CPosition *box, long fieldId)
{
    XVariant value;
    CPerson *own = personOf(box) ? personOf(box)->AsDataUnknown()->AsPerson() : nullptr;
    XPtr<XObj> held;
    if (own && own->GetFieldValue(int(fieldId), &held) && held)
        held->AsDataUnknown()->GetValue(value);
    return value.GetKind() == xvText ? value.GetText() : QString();
}

/// The user types `text` into the box's field (empty: clears it), as the text editor writes.
bool typeInto(COrgModel &org, CPosition *box, long fieldId, const QString &text)
{
    XVariant value;
    if (!text.isEmpty())
        value.SetText(text);
    return personOf(box) && org.Model().ChangePerson(personOf(box), int(fieldId), value);
}

std::uint32_t borderColour(CPosition *box)
{
    XPropAuto<CBoxStyleProp> style(CBoxStyle::mBorderColor);
    box->GetProp(&style, false);
    return style.m_borderColor;
}

std::uint32_t lineColour(CPosition *box)
{
    XPropAuto<CLineStyleProp> style(CLineStyle::mColor);
    box->GetProp(&style, false);
    return style.m_color;
}

int promptsOf(const zt::test::RecordingPrompter &prompter, const QString &text)
{
    int count = 0;
    for (const auto &prompt : prompter.Prompts())
        count += prompt.text == text ? 1 : 0;
    return count;
}

} // namespace

class ClipboardBoxContents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(from.built);
        ASSERT_TRUE(into.built);
        view = openToolView(from.Model(), from.FirstSubChart().Get());
        intoView = openToolView(into.Model(), into.FirstSubChart().Get());
        QGuiApplication::clipboard()->clear();
        QApplication::processEvents();
    }
    long NameId() const
    {
        return from.generator->Fields().Fields()[COrgFields::designedNameField]->GetId();
    }
    long TitleId() const
    {
        return from.generator->Fields().Fields()[COrgFields::designedTitleField]->GetId();
    }
    long DepartmentId() const
    {
        return from.generator->Fields().Fields()[COrgFields::designedDepartmentField]->GetId();
    }
    /// The source box of the first chart, selected and copied by the command `id`.
    void CopyWith(unsigned id)
    {
        selectOnly(*view, {from.Box(2)});
        ASSERT_TRUE(runViewCommand(*view, id));
        QApplication::processEvents();
    }

    CModelTestApp app;
    CDesignedOrg from{app, 12};
    CDesignedOrg into{app, 8};
    std::unique_ptr<CZentrelView> view, intoView;
};

TEST_F(ClipboardBoxContents, CopyContentsPutsTheBoxAndItsTextOnTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(CopyWith(nmCommand::kCopyContents));
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasFormat(CZentrelDocBase::m_cfContent));
    EXPECT_FALSE(data->hasFormat(CZentrelDocBase::m_cfSetup));
    EXPECT_TRUE(data->text().contains(textOf(from.Box(2), NameId()))) << data->text().toStdString();
    // The bytes read back as a chart whose top box carries the copied box's values.
    std::unique_ptr<CScratchDocument> read =
        CBoxClipboard::ReadBox(data->data(CZentrelDocBase::m_cfContent));
    ASSERT_TRUE(read);
    auto *top = CPosition::Of(CBoxClipboard::TopPosition(read->GetXProject()));
    ASSERT_TRUE(top);
    EXPECT_EQ(textOf(top, NameId()), textOf(from.Box(2), NameId()));
    EXPECT_EQ(textOf(top, TitleId()), textOf(from.Box(2), TitleId()));

    ASSERT_NO_FATAL_FAILURE(CopyWith(nmCommand::kCopyFormat));
    data = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(data->hasFormat(CZentrelDocBase::m_cfSetup));
    EXPECT_FALSE(data->hasFormat(CZentrelDocBase::m_cfContent));
}

TEST_F(ClipboardBoxContents, PastedContentsFollowTheAnswerToTheOneQuestion)
{
    struct Row
    {
        int answer;
        bool replaced; ///< the targets' names are the source's
        bool pasted;   ///< one step "Paste contents"
    };
    const Row rows[] = {
        {zt::platform::IDYES, true, true},
        {zt::platform::IDNO, false, true},
        {zt::platform::IDCANCEL, false, false},
    };
    const QString question = pasteText(nmPasteText::kReplaceFields);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.answer);
        CDesignedOrg source{app, 12};
        CDesignedOrg target{app, 8};
        ASSERT_TRUE(source.built && target.built);
        auto sourceView = openToolView(source.Model(), source.FirstSubChart().Get());
        auto targetView = openToolView(target.Model(), target.FirstSubChart().Get());
        CPosition *copied = source.Box(2);
        // The source's department emptied: an empty value never erases one.
        ASSERT_TRUE(typeInto(source, copied, DepartmentId(), QString()));
        selectOnly(*sourceView, {copied});
        ASSERT_TRUE(runViewCommand(*sourceView, nmCommand::kCopyContents));
        QApplication::processEvents();

        CPosition *first = target.Box(3);
        CPosition *second = target.Box(4);
        // The second box's title emptied: it is filled whatever the answer.
        ASSERT_TRUE(typeInto(target, second, TitleId(), QString()));
        const QString firstName = textOf(first, NameId());
        const QString firstDepartment = textOf(first, DepartmentId());
        ASSERT_FALSE(firstDepartment.isEmpty());
        ASSERT_NE(firstName, textOf(copied, NameId()));
        const long undoBefore = target.UndoCount();
        selectOnly(*targetView, {first, second});
        zt::test::RecordingPrompter prompter;
        prompter.Script({row.answer});
        ASSERT_TRUE(runViewCommand(*targetView, nmCommand::kEditPaste));

        EXPECT_EQ(promptsOf(prompter, question), 1) << "asked once for both boxes";
        EXPECT_EQ(textOf(first, NameId()), row.replaced ? textOf(copied, NameId()) : firstName);
        EXPECT_EQ(textOf(first, DepartmentId()), firstDepartment) << "never erased";
        EXPECT_EQ(textOf(second, TitleId()), row.pasted ? textOf(copied, TitleId()) : QString());
        EXPECT_EQ(target.UndoCount(), undoBefore + (row.pasted ? 1 : 0));
        if (!row.pasted)
            continue;
        EXPECT_EQ(NewestUndoName(*target.project), QStringLiteral("Paste contents"));
        ASSERT_TRUE(runViewCommand(*targetView, nmCommand::kEditUndo));
        EXPECT_EQ(textOf(first, NameId()), firstName);
        EXPECT_EQ(textOf(second, TitleId()), QString());
    }
}

TEST_F(ClipboardBoxContents, AVacantBoxTakesThePastedValuesWithAPersonOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(CopyWith(nmCommand::kCopyContents));
    CPosition *vacant = into.Box(3);
    // The box emptied as the user's vacate does: its record names no person.
    ASSERT_TRUE(into.Model().SetPositionPerson(nullptr, vacant));
    ASSERT_EQ(personOf(vacant), nullptr);
    selectOnly(*intoView, {vacant});
    zt::test::RecordingPrompter prompter;
    modelchanges::ExpectOneStepBackAndForth(into, QStringLiteral("Paste contents"), [&] {
        return runViewCommand(*intoView, nmCommand::kEditPaste);
    });
    EXPECT_EQ(promptsOf(prompter, pasteText(nmPasteText::kReplaceFields)), 0)
        << "nothing held, nothing asked";
    ASSERT_NE(personOf(vacant), nullptr);
    EXPECT_EQ(textOf(vacant, NameId()), textOf(from.Box(2), NameId()));
    EXPECT_EQ(textOf(vacant, TitleId()), textOf(from.Box(2), TitleId()));
}

TEST_F(ClipboardBoxContents, PastedFormatTakesTheLookButNotTheLineStyle)
{
    CPosition *copied = from.Box(2);
    XPropAuto<CBoxStyleProp> red(CBoxStyle::AllMembers & ~CBoxStyle::mBackground);
    red.m_shape = 1;
    red.m_borderStyle = 2;
    red.m_borderColor = 0x0000FF;
    red.m_borderPattern = 0;
    XPropAuto<CLineStyleProp> line(CLineStyle::mColor);
    line.m_color = 0x00FF00;
    ASSERT_TRUE(from.Model().ApplyObject(copied, &red, 6, nullptr));
    ASSERT_TRUE(from.Model().ApplyObject(copied, &line, 6, nullptr));
    ASSERT_EQ(borderColour(copied), 0x0000FFu);
    ASSERT_NO_FATAL_FAILURE(CopyWith(nmCommand::kCopyFormat));

    const std::vector<CPosition *> targets{into.Box(3), into.Box(4)};
    std::vector<std::uint32_t> lines;
    for (CPosition *target : targets) {
        ASSERT_NE(borderColour(target), 0x0000FFu);
        lines.push_back(lineColour(target));
    }
    const QString name = textOf(targets[0], NameId());
    selectOnly(*intoView, targets);
    modelchanges::ExpectOneStepBackAndForth(into, QStringLiteral("Paste Format"), [&] {
        return runViewCommand(*intoView, nmCommand::kEditPaste);
    });
    for (std::size_t at = 0; at < targets.size(); ++at) {
        EXPECT_EQ(borderColour(targets[at]), 0x0000FFu);
        EXPECT_EQ(lineColour(targets[at]), lines[at]) << "the line style stays";
    }
    EXPECT_EQ(textOf(targets[0], NameId()), name) << "a format carries no values";
}

TEST_F(ClipboardBoxContents, TheCommandsAreEnabledOnlyWithAHotBoxAndTheSelectTool)
{
    struct Row
    {
        const char *what;
        std::function<void()> arrange;
        bool enabled;
    };
    const Row rows[] = {
        {"a box selected", [&] { selectOnly(*view, {from.Box(2)}); }, true},
        {"two boxes, the last one active",
         [&] {
             selectOnly(*view, {from.Box(2), from.Box(3)});
         },
         true},
        {"nothing selected", [&] { selectOnly(*view, {}); }, false},
        {"a creation tool",
         [&] {
             selectOnly(*view, {from.Box(2)});
             view->SendToolSwitch(CT_NEW_SUBORDINATE, 0);
         },
         false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        view->SendToolSwitch(CT_SELECT, 0);
        row.arrange();
        for (unsigned id : {nmCommand::kCopyContents, nmCommand::kCopyFormat})
            EXPECT_EQ(viewCommandState(*view, id).m_bEnabled, row.enabled);
    }
    view->SendToolSwitch(CT_SELECT, 0);
}

TEST_F(ClipboardBoxContents, DamagedBytesPasteNothingAndLeaveNoStep)
{
    ASSERT_NO_FATAL_FAILURE(CopyWith(nmCommand::kCopyContents));
    const QByteArray whole =
        QGuiApplication::clipboard()->mimeData()->data(CZentrelDocBase::m_cfContent);
    ASSERT_GT(whole.size(), 64);
    selectOnly(*intoView, {into.Box(3)});
    const QString name = textOf(into.Box(3), NameId());
    for (const QByteArray &bytes : {whole.left(whole.size() / 2), whole.left(12), QByteArray(),
                                    QByteArray(whole.size(), '\xff')}) {
        SCOPED_TRACE(bytes.size());
        EXPECT_FALSE(CBoxClipboard::ReadBox(bytes));
        QMimeData data;
        data.setData(CZentrelDocBase::m_cfContent, bytes);
        zt::test::RecordingPrompter prompter;
        const long undoBefore = into.UndoCount();
        EXPECT_EQ(CBoxClipboard(intoView.get(), &into.Model())
                      .PasteData(&data, CBoxClipboard::EKind::Contents),
                  EBox::Damaged);
        EXPECT_EQ(into.UndoCount(), undoBefore);
        EXPECT_EQ(textOf(into.Box(3), NameId()), name);
        EXPECT_EQ(promptsOf(prompter, pasteText(nmPasteText::kDamagedBox)), 1);
    }
}

// The fuzzer's seeds of a copied box as a paste reads them: the whole box pastes its values
// into the selected box, one cut short pastes nothing and leaves no step.
TEST_F(ClipboardBoxContents, TheFuzzSeedsOfABoxReadAndPasteAsTheyAreMeant)
{
    const QDir folder(QDir::cleanPath(
        QStringLiteral(ZT_TEST_DATA_DIR "/../../fuzz/seeds/ClipboardPayloadFuzzer")));
    struct Case
    {
        const char *seed;
        EBox pasted;
    };
    const Case cases[] = {{"box-contents.bin", EBox::Done}, {"box-truncated.bin", EBox::Damaged}};
    ASSERT_EQ(folder.entryList({QStringLiteral("box-*")}, QDir::Files).size(),
              qsizetype(std::size(cases)))
        << "every seed has its case";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seed);
        QFile file(folder.filePath(QString::fromLatin1(c.seed)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bool(CBoxClipboard::ReadBox(bytes)), c.pasted == EBox::Done);
        QMimeData data;
        data.setData(CZentrelDocBase::m_cfContent, bytes);
        selectOnly(*intoView, {into.Box(3)});
        zt::test::RecordingPrompter prompter;
        prompter.Script({zt::platform::IDYES});
        const long undoBefore = into.UndoCount();
        EXPECT_EQ(CBoxClipboard(intoView.get(), &into.Model())
                      .PasteData(&data, CBoxClipboard::EKind::Contents),
                  c.pasted);
        EXPECT_EQ(into.UndoCount(), undoBefore + (c.pasted == EBox::Done ? 1 : 0));
    }
}

} // namespace kvx::test::ClipboardBoxContentsTest
