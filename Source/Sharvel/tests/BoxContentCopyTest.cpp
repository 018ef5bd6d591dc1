// A box's content as the copy utilities take it from a chart view whose boxes show a label and
// two fields: the texts of the box's fields in display order, one a line (the label left out);
// a box whose fields are all empty gives nothing.

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "DocTestSupport.h"
#include "Sharvel/Clipboard/CopyUtils.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/tests/BoxContentLayouts.h"
#include "Tessarin/tests/ChartTestSupport.h"
#include "TessarinEdit/View/ZTView.h"

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::BoxContentCopyTest {

/// A generated organisation shown in a chart view.
struct CShownOrganisation
{
    explicit CShownOrganisation(bool withPersons)
        : org(12, COrgGenerator::EShape::Organisation, withPersons)
    {
        if (!org.built)
            return;
        const auto &fields = org.generator->Fields().Fields();
        layout = std::make_unique<boxcontent::CContentLayout>(org.project.Get());
        if (!layout->root)
            return;
        layout->SetGrid(3, 1);
        layout->PlaceField(0, 0, fields[std::size_t(COrgFields::surnameField)]->GetId());
        layout->Place(1, 0, QStringLiteral("Team"));
        layout->PlaceField(2, 0, fields[std::size_t(COrgFields::departmentField)]->GetId());
        for (CPosition *position : org.generator->Boxes()) {
            XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mBoxLayout);
            shown.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout->root.Get());
            if (org.project->ExecuteCommand(XCommand(position, &shown)) != 0)
                return;
            CDoingScope step(org.project.Get());
            XPropAuto<CPosLayoutProp> size(CPosLayout::mBoxSize);
            size.m_boxSize = CDSize(2.4, 1.6);
            position->SetProp(&size);
        }
        view = std::make_unique<CZTView>();
        view->resize(400, 300);
        view->OnInitialUpdate();
        view->Init(org.subChart.Get());
    }
    ~CShownOrganisation()
    {
        view.reset();
        layout.reset();
    }
    CZTBox *Box(std::size_t index) const
    {
        CTessarin *chart = view ? view->GetTessarin() : nullptr;
        CZTElement *element =
            chart ? chart->Finder().Find(org.generator->Boxes()[index], false) : nullptr;
        return dynamic_cast<CZTBox *>(element);
    }

    CDocTestApp app;
    CGeneratedChart org;
    std::unique_ptr<boxcontent::CContentLayout> layout;
    std::unique_ptr<CZTView> view;
};

TEST(BoxContentCopy, TheFieldTextsOfABoxComeOneALine)
{
    CShownOrganisation shown(true);
    ASSERT_TRUE(shown.org.built);
    for (const std::size_t index : {std::size_t(0), std::size_t(5)}) {
        SCOPED_TRACE(index);
        CZTBox *box = shown.Box(index);
        ASSERT_NE(box, nullptr);
        QString content = QStringLiteral("left over");
        ASSERT_TRUE(CopyUtils::GetContent(box, content));
        const QStringList lines = content.split(QStringLiteral("\r\n"));
        QStringList expected;
        const CZTBoxFields fields(*box);
        for (CZTField *field = fields.GetFirstField(); field;
             field = dynamic_cast<CZTField *>(
                 fields.GetNextLabelOrField(field, true, nullptr, nullptr, 0, true))) {
            const QString text = field->GetFieldValueText(false);
            if (field->GetXField() && !text.isEmpty())
                expected << text;
        }
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(lines.size(), 2);
        EXPECT_FALSE(lines.contains(QString()));
        EXPECT_FALSE(lines.contains(QStringLiteral("Team")));
    }
}

TEST(BoxContentCopy, ABoxWhoseFieldsAreEmptyGivesNothing)
{
    CShownOrganisation shown(false);
    ASSERT_TRUE(shown.org.built);
    CZTBox *box = shown.Box(3);
    ASSERT_NE(box, nullptr);
    QString content = QStringLiteral("left over");
    EXPECT_FALSE(CopyUtils::GetContent(box, content));
    EXPECT_TRUE(content.isEmpty());
    content = QStringLiteral("left over");
    EXPECT_FALSE(CopyUtils::GetContent(nullptr, content));
    EXPECT_TRUE(content.isEmpty());
}

} // namespace kvx::test::BoxContentCopyTest
