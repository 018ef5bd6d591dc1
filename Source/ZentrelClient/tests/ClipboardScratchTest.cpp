// Scratch documents for the clipboard: made from positions they hold those boxes; made from
// persons they hold those persons' chart, and persons of another chart than the one expected
// make none; a document is closed without a word (nothing asked, nothing saved).

#include "EditingToolsSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Panovex/ChartView/XObjList.h"
#include "Sharvel/Clipboard/CopyUtils.h"
#include "Smorvale/Model/XChRecord.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Clipboard/ScratchDocuments.h"
#include "ZentrelClient/Model/ZTEditChart.h"

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::ClipboardScratchTest {

/// The contents of the boxes of `chart` that show a field.
std::multiset<QString> contentsOf(CTessarin &chart)
{
    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    std::multiset<QString> contents;
    for (CZTBox *box : boxes) {
        QString text;
        if (CopyUtils::GetContent(box, text))
            contents.insert(text);
    }
    return contents;
}

class ClipboardScratch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        view = openToolView(org.Model(), org.FirstSubChart().Get());
        ASSERT_NE(view->GetEditChart(), nullptr);
    }
    /// The box elements of the organisation's boxes `first` to `last`.
    std::vector<CZTBox *> boxes(std::size_t first, std::size_t last)
    {
        std::vector<CZTBox *> found;
        for (std::size_t at = first; at <= last && at < org.generator->Boxes().size(); ++at)
            if (auto *box = dynamic_cast<CZTBox *>(
                    CControllerChart::FindBox(view.get(), org.generator->Boxes()[at])))
                found.push_back(box);
        return found;
    }

    CModelTestApp app;
    CDesignedOrg org{app, 20};
    std::unique_ptr<CZentrelView> view;
};

TEST_F(ClipboardScratch, PositionsGiveADocumentOfThoseBoxesThatClosesWithoutAWord)
{
    zt::test::RecordingPrompter prompter;
    CXPositionList positions;
    std::multiset<QString> expected;
    for (CZTBox *box : boxes(5, 7)) {
        positions.AddItemRef(dynamic_cast<CZTGroupBox *>(box)->GetRecord());
        QString text;
        ASSERT_TRUE(CopyUtils::GetContent(box, text));
        expected.insert(text);
    }
    ASSERT_EQ(positions.GetCount(), 3);
    std::unique_ptr<CScratchDocument> document =
        CScratchDocuments::FromPositions(*view, &positions);
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->EditChart(), nullptr);
    EXPECT_EQ(document->Model().EditCharts().Count(), 1);
    EXPECT_NE(document->GetXProject(), org.Model().GetProject()) << "a project of its own";
    EXPECT_EQ(contentsOf(*document->EditChart()), expected);
    EXPECT_TRUE(document->EditChart()->GetAttributes().m_removeSpaces);
    EXPECT_TRUE(document->SaveModified()) << "nothing to ask";
    document.reset();
    EXPECT_TRUE(prompter.Prompts().empty());
    EXPECT_EQ(CScratchDocuments::FromPositions(*view, nullptr), nullptr);
    EXPECT_EQ(CScratchDocuments::FromProject(XPtr<XProject>(), true, nullptr), nullptr);
}

TEST_F(ClipboardScratch, PersonsOfTheExpectedChartGiveADocumentAndOthersNone)
{
    CModelTestApp otherApp;
    CDesignedOrg other{otherApp, 8};
    ASSERT_TRUE(other.built);
    nmZTUI::View::CXObjList persons;
    for (CPosition *position : org.generator->Boxes()) {
        XPtr<XChRecord> record;
        XPtr<XChPerson> person;
        if (position->GetRecord(&record) && record && record->GetPerson(&person) && person &&
            persons.GetCount() < 2)
            persons.AddTail(person.Get());
    }
    ASSERT_EQ(persons.GetCount(), 2u);
    std::unique_ptr<CScratchDocument> document =
        CScratchDocuments::FromPersons(&persons, org.Model().GetProject(), false);
    ASSERT_NE(document, nullptr);
    EXPECT_NE(document->EditChart(), nullptr);
    EXPECT_FALSE(document->EditChart()->GetAttributes().m_removeSpaces);
    EXPECT_EQ(CScratchDocuments::FromPersons(&persons, other.Model().GetProject(), false),
              nullptr)
        << "persons of another chart than the one expected";
    nmZTUI::View::CXObjList none;
    EXPECT_EQ(CScratchDocuments::FromPersons(&none, org.Model().GetProject(), false), nullptr);
}

} // namespace kvx::test::ClipboardScratchTest
