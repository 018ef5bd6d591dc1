// The three author operations that read texts of the project style of the author's project.

#include "Corvalin/Model/Author.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "TestModel.h"

#include <QString>

#include <gtest/gtest.h>

namespace kvx::test {

namespace {

// A project that keeps one project style and fills it by the convention of every model
// object: the members asked for (0 for all) that it has, both words set accordingly.
class StyledProject final : public CDataHolder, public XProject
{
public:
    static XPtr<StyledProject> Make()
    {
        XPtr<StyledProject> project;
        project.Assign(new StyledProject);
        return project;
    }
    int GetClassId() override { return ciProject; }
    void WriteFields(XAction &action) override { action.OnField(-1, nullptr, 0); }
    XProject *GetProject() override { return this; }
    bool GetFieldDef(long, XChFieldDef **out) override
    {
        if (out)
            *out = nullptr;
        return false;
    }
    bool FindConstant(const QString &, XVariant &, XChConstant **) override { return false; }
    int ExecuteCommand(XCommand) override { return 0; }

    using CDataHolder::GetProp;
    bool GetProp(XProperty *property, bool mode) override
    {
        if (!property || property->GetPropId() != xpProjectStyle || !hasStyle)
            return CDataHolder::GetProp(property, mode);
        std::int32_t asked = property->GetMembers();
        if (asked == 0)
            asked = CProjectStyle::AllMembers;
        askedMasks.push_back(asked);
        property->SetMembers(0);
        property->SetApplicableMembers(0);
        property->CompleteFrom(style, asked & style.GetMembers());
        property->SetApplicableMembers(CProjectStyle::AllMembers);
        return true;
    }

    bool hasStyle = true;
    XPropAuto<CProjectStyleProp> style{0};
    std::vector<std::int32_t> askedMasks;

private:
    StyledProject() = default;
};

XPtr<CAuthor> makeAuthor(CDataUnknown *holder)
{
    XPtr<CDataUnknown> made;
    CDataHolder::CreateByClass(holder, ciAuthor, 1, std::addressof(made));
    return XPtr<CAuthor>(made.Get() ? dynamic_cast<CAuthor *>(made.Get()) : nullptr);
}

QString text(const char16_t *units)
{
    return units ? QString::fromUtf16(units) : QStringLiteral("<null>");
}

} // namespace

TEST(AuthorProjectTexts, AnswerTheProjectStyleTextsOneMemberAtATime)
{
    HeapBalance balance;
    auto project = StyledProject::Make();
    project->style.SetMembers(CProjectStyle::AllMembers);
    project->style.m_text1.SetText(u"Finance department");
    project->style.m_text3.SetText(u"Example Organisation Ltd");
    project->style.m_text4.SetText(u"Q3");
    project->style.m_reportTitle.SetText(u"not asked for");
    auto author = makeAuthor(project.Get());
    ASSERT_TRUE(author);

    XAuthor &face = *author;
    EXPECT_EQ(text(face.GetProjectText1()), "Finance department");
    EXPECT_EQ(text(face.GetProjectText3()), "Example Organisation Ltd");
    EXPECT_EQ(text(face.GetProjectText4()), "Q3");
    const std::vector<std::int32_t> asked = {CProjectStyle::mText1, CProjectStyle::mText3,
                                             CProjectStyle::mText4};
    EXPECT_EQ(project->askedMasks, asked);

    // Each answer stays valid while the other operations run, and follows the project.
    const char16_t *organisation = face.GetProjectText3();
    face.GetProjectText1();
    face.GetProjectText4();
    EXPECT_EQ(text(organisation), "Example Organisation Ltd");
    project->style.m_text3.SetText(u"Renamed");
    EXPECT_EQ(text(face.GetProjectText3()), "Renamed");
}

TEST(AuthorProjectTexts, EmptyWhenTheStyleHasNoText)
{
    HeapBalance balance;
    auto project = StyledProject::Make();
    project->style.SetMembers(CProjectStyle::AllMembers & ~CProjectStyle::mText4);
    project->style.m_text1.SetInt(42);              // a value that is no text
    project->style.m_text4.SetText(u"not defined"); // its member is not defined
    auto author = makeAuthor(project.Get());
    ASSERT_TRUE(author);
    EXPECT_EQ(text(author->GetProjectText1()), "");
    EXPECT_EQ(text(author->GetProjectText3()), "") << "an empty value";
    EXPECT_EQ(text(author->GetProjectText4()), "");

    project->hasStyle = false;
    project->style.SetMembers(CProjectStyle::AllMembers);
    project->style.m_text3.SetText(u"unreachable");
    EXPECT_EQ(text(author->GetProjectText3()), "");
}

TEST(AuthorProjectTexts, EmptyWithoutAProject)
{
    HeapBalance balance;
    // A holder whose factory answers no project.
    auto holder = TestProject::Make();
    auto author = makeAuthor(holder.Get());
    ASSERT_TRUE(author);
    EXPECT_EQ(text(author->GetProjectText1()), "");
    EXPECT_EQ(text(author->GetProjectText3()), "");
    EXPECT_EQ(text(author->GetProjectText4()), "");
}

} // namespace kvx::test
