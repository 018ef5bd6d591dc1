// A project's file protection: each type first drops the stored password block and the
// protection text; only type 48 keeps a text, and the file information says what is left.

#include "Corvalin/Project/Actions/ProjectProtection.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

namespace kvx::test::ProjectProtectionTest {

class ProjectProtection : public ProjectTeardownFixture
{
protected:
    std::uint32_t Protection()
    {
        CProjectFileInfo info;
        Project().FileInfo().GetFileInfo(info, CProjectFileInfo::frProtectionText);
        return info.flags & CProjectFileInfo::fiProtectionMask;
    }
    void StoreBlock()
    {
        XVariant block;
        block.SetText(u"secret");
        ASSERT_TRUE(Project().Parameters().SetParamValue(kvxutils::passwordBlockParameter, 0, block));
    }
};

TEST_F(ProjectProtection, EveryTypeClearsWhatWasStoredAndOnlyTheTextTypeKeepsItsText)
{
    struct Case
    {
        kvxutils::EFileProtectType type;
        std::uint32_t left;
    };
    const Case cases[] = {
        {kvxutils::fptNone, 0},
        {kvxutils::fptPassword, 0},
        {kvxutils::fptPasswordWithLines, 0},
        {kvxutils::fptProtectionText, CProjectFileInfo::fiProtectionMask},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.type);
        StoreBlock();
        Project().FileInfo().SetProtectionText(QStringLiteral("earlier"));
        ASSERT_NE(Protection(), 0u);
        EXPECT_TRUE(kvxutils::SetProjectProtectType(&Project(), row.type, u"chosen"));
        EXPECT_FALSE(Project().Parameters().Get(kvxutils::passwordBlockParameter, 0, nullptr));
        EXPECT_EQ(Protection(), row.left);
        EXPECT_EQ(Project().FileInfo().GetProtectionText(),
                  row.type == kvxutils::fptProtectionText ? QStringLiteral("chosen") : QString())
            << "types 16 and 32 leave no password text";
    }
    EXPECT_FALSE(kvxutils::SetProjectProtectType(nullptr, kvxutils::fptProtectionText, u"x"));
}

} // namespace kvx::test::ProjectProtectionTest
