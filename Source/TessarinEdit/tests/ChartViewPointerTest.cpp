// What the chart view shows under the mouse and what a link click does: the library's cursors
// over symbols, the tooltip of a link field (with the follow hint on a selected box), the
// one-point tooltip cache, and a link opened through the launcher or refused with the message
// that it could not be opened.

#include "ChartViewTestSupport.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/tests/BoxSizingSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Services/ILinkLauncher.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TessarinEdit/View/ZTViewLinks.h"
#include "TessarinEdit/View/ZTViewScroll.h"

#include <QtCore/QUrl>
#include <QtGui/QCursor>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace kvx::test::ChartViewPointerTest {

using zt::test::RecordingPrompter;

QPoint onView(CZTView &view, const CDRect &rect)
{
    IZTEditView &edit = view;
    const zt::platform::Rect device = edit.ABStoDP(rect);
    return {int((device.left + device.right) / 2), int((device.top + device.bottom) / 2)};
}

TEST(ChartViewPointer, CursorsOverTheSymbolsAreTheLibrarysPictures)
{
    CShownChartView shown(400);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    const CViewInfo unit(view);
    CZTBoxList boxes;
    view.GetTessarin()->GetBoxList(&boxes, 0);
    CZTBox *manager = nullptr;
    QPoint symbol;
    for (CZTBox *box : boxes) {
        if (!box->HasChilds() || box->GetLevel() < 3 || box->IsIntermediate())
            continue;
        view.Scrolling().ScrollToBox(box, false, false);
        symbol = onView(view, box->SymbolGeometry().GetSymbolRect(&unit, CZTBox::stCollapse));
        if (view.CursorIdAt({symbol.x(), symbol.y()}, false) == 3278) {
            manager = box;
            break;
        }
    }
    ASSERT_NE(manager, nullptr) << "a collapse symbol in view";
    QWidget *port = view.viewport();
    const QPoint body = onView(view, manager->GetDrawRect());

    QTest::mouseMove(port, symbol);
    EXPECT_EQ(port->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(port->cursor().pixmap().size(), QSize(32, 32));
    const QImage collapse = port->cursor().pixmap().toImage();

    // Over the body of the box the pan view's cursor is back.
    QTest::mouseMove(port, body);
    EXPECT_EQ(view.CursorIdAt({body.x(), body.y()}, false), 0);
    EXPECT_NE(port->cursor().shape(), Qt::BitmapCursor);

    // Collapsed, the symbol expands: another picture.
    manager->SetCollapsed(true);
    view.Layout();
    view.Scrolling().ScrollToBox(manager, false, false);
    symbol = onView(view, manager->SymbolGeometry().GetSymbolRect(&unit, CZTBox::stCollapse));
    EXPECT_EQ(view.CursorIdAt({symbol.x(), symbol.y()}, false), 3277);
    QTest::mouseMove(port, symbol + QPoint(1, 0));
    QTest::mouseMove(port, symbol);
    EXPECT_EQ(port->cursor().shape(), Qt::BitmapCursor);
    EXPECT_NE(port->cursor().pixmap().toImage(), collapse);
}

/// A launcher that records what it is asked to open.
class CRecordingLauncher final : public ILinkLauncher
{
public:
    explicit CRecordingLauncher(bool accept)
        : m_accept(accept)
    {}
    bool openUrl(const QUrl &url) override
    {
        opened.push_back(url.toString());
        return m_accept;
    }
    std::vector<QString> opened;

private:
    bool m_accept;
};

/// A chart whose surname field is a link field, one box's surname linking to `link`.
class LinkedChart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sized.ready);
        ASSERT_TRUE(sized.Apply([](int) { return std::uint32_t(poAutoWidth | poAutoHeight); }));
        CGeneratedChart &org = sized.org;
        CFieldDef *surname = org.generator->Fields().Fields()[COrgFields::surnameField];
        XPropAuto<CFieldDefStyleProp> flag(CFieldDefStyle::mLink);
        flag.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
        {
            CDoingScope step(org.project.Get());
            surname->SetProp(&flag);
        }
        for (XObj *record : org.generator->Boxes()) {
            auto *candidate = dynamic_cast<XChPosition *>(record);
            if (candidate && candidate->GetKind() == zpkBox) {
                position = candidate;
                break;
            }
        }
        ASSERT_NE(position, nullptr);
        CFieldVal *value = box_field_value::ValueOf(position, surname);
        ASSERT_NE(value, nullptr);
        XPropAuto<CFieldValStyleProp> target(CFieldValStyle::mLink);
        XVariant address;
        address.SetText(link);
        target.m_link = address;
        ASSERT_EQ(org.project->ExecuteCommand(
                      XCommand::ForValue(static_cast<XObj *>(value), &target)),
                  0);
        view = std::make_unique<CZTView>();
        view->resize(420, 320);
        view->show();
        view->SetFitOnNavigate(false);
        view->OnInitialUpdate();
        view->Init(org.subChart.Get());
        box = dynamic_cast<CZTBox *>(view->GetTessarin()->Finder().FindBox(position, 7));
        ASSERT_NE(box, nullptr);
        view->Scrolling().ScrollToBox(box, false, false);
        ASSERT_NE(box->GetBoxLayoutInfo(), nullptr);
        const long surnameId = long(surname->GetId());
        for (CZTBoxElement *element : box->GetBoxLayoutInfo()->GetElementList())
            if (element && element->GetType() == zteField &&
                static_cast<CZTField *>(element)->GetID() == surnameId)
                field = static_cast<CZTField *>(element);
        ASSERT_NE(field, nullptr);
        at = onView(*view, box->GetFieldRect(field));
        view->GetSelection()->Clear();
    }
    void TearDown() override { view.reset(); }

    boxsizing::CSizedOrganisation sized{12};
    std::unique_ptr<CZTView> view;
    const QString link = QStringLiteral("https://example.com/a&b");
    XChPosition *position = nullptr;
    CZTBox *box = nullptr;
    CZTField *field = nullptr;
    QPoint at;
};

TEST_F(LinkedChart, TooltipOfALinkFieldAndItsCache)
{
    CZTView &view = *this->view;
    const zt::platform::Point point{at.x(), at.y()};
    EXPECT_EQ(view.CursorIdAt(point, false), 3276);

    QString text;
    const int id = view.OnToolHitTest(point, text);
    EXPECT_EQ(text, link) << "an unselected box: the link alone, the ampersand as written";
    EXPECT_NE(id, -1);
    EXPECT_TRUE(id < 1 || id > 4);

    // Selected, the box's link tooltip ends with the follow hint; the same point answers from
    // the cache until the point changes.
    view.SetActiveElement(box, true, false, true, false);
    EXPECT_EQ(view.OnToolHitTest(point, text), id);
    EXPECT_EQ(text, link);
    view.ResetToolTipCache();
    EXPECT_EQ(view.OnToolHitTest(point, text), id);
    EXPECT_EQ(text, link + QStringLiteral(" (CTRL + Click to follow link)"));

    // Nothing under the point: no tooltip.
    EXPECT_EQ(view.OnToolHitTest({1, 1}, text), -1);
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(LinkedChart, ALinkClickOpensTheLinkOrSaysItCannot)
{
    CZTView &view = *this->view;
    struct Case
    {
        bool accept;
        std::size_t prompts;
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        RecordingPrompter prompter;
        CRecordingLauncher launcher(c.accept);
        view.Links().SetLinkLauncher(&launcher);
        view.GetSelection()->Clear();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        view.Links().SetLinkLauncher(nullptr);
        ASSERT_EQ(launcher.opened.size(), 1u) << c.accept;
        EXPECT_EQ(QUrl(launcher.opened.front()), QUrl(link));
        const std::vector<RecordingPrompter::Prompt> prompts = prompter.Prompts();
        ASSERT_EQ(prompts.size(), c.prompts);
        if (!prompts.empty()) {
            EXPECT_EQ(prompts.front().text, QStringLiteral("Unable to open link."));
            EXPECT_EQ(prompts.front().icon, zt::platform::MB_ICONERROR);
        }
        // The box is selected as any click selects it.
        EXPECT_TRUE(view.GetSelection()->IsSelect(box));
    }
}

} // namespace kvx::test::ChartViewPointerTest
