// The chart model's serialisation over an archive on a file: what it writes reads back equal,
// twice over; a template opens as a new project made from it; a damaged or empty file leaves
// no project and the engine's code; a save the engine refuses never replaces the file on disk;
// after every load and save the model is not modified.

#include "ModelTestSupport.h"

#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/tests/support/OrgCensus.h"
#include "Corvalin/Boundary/PasswordText.h"
#include "ZentrelClient/Model/ProtectedException.h"
#include "ZentrelClient/Model/ResultCode.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace kvx::test::ModelSerializeTest {

using zt::platform::Archive;

/// Writes the model's project to `path` through an archive; false when the write threw.
bool WriteModel(CZTModel &model, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    Archive archive(file, Archive::Mode::Store);
    try {
        model.Serialize(archive);
    } catch (const zt::platform::ArchiveException &) {
        return false;
    }
    return true;
}

/// Reads `path` into the model through an archive.
void ReadModel(CZTModel &model, const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    Archive archive(file, Archive::Mode::Load);
    model.Serialize(archive);
}

COrgCensus CensusOf(CZTModel &model)
{
    auto *project = dynamic_cast<CProject *>(model.GetProject()->AsDataUnknown());
    return project ? COrgCensus::Take(*project) : COrgCensus();
}

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ModelSerialize : public ::testing::Test
{
protected:
    QString Path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }

    CModelTestApp app;
    QTemporaryDir folder;
};

TEST_F(ModelSerialize, WhatItWritesReadsBackEqualTwice)
{
    COrgModel org(app, 120);
    ASSERT_TRUE(org.built);
    ASSERT_EQ(org.SetSurname(org.Box(3), QStringLiteral("Written")), 0);
    EXPECT_TRUE(org.Model().IsModified());
    const COrgCensus made = COrgCensus::Take(*org.project);

    ASSERT_TRUE(WriteModel(org.Model(), Path("first.ztx")));
    EXPECT_FALSE(org.Model().IsModified()) << "a save leaves the model unmodified";

    CModelTestDocument second;
    second.model.SetModified(true);
    ReadModel(second.model, Path("first.ztx"));
    ASSERT_NE(second.model.GetProject(), nullptr) << second.model.GetOpenResult();
    EXPECT_EQ(second.model.GetOpenResult(), 0);
    EXPECT_EQ(second.model.GetTemplateKind(), -1) << "a chart file is no template";
    EXPECT_FALSE(second.model.IsModified()) << "a load leaves the model unmodified";
    EXPECT_EQ(CensusOf(second.model), made);

    ASSERT_TRUE(WriteModel(second.model, Path("second.ztx")));
    CModelTestDocument third;
    ReadModel(third.model, Path("second.ztx"));
    ASSERT_NE(third.model.GetProject(), nullptr) << third.model.GetOpenResult();
    EXPECT_EQ(CensusOf(third.model), made);

    // Reading again into a model that holds a project replaces it.
    ReadModel(third.model, Path("first.ztx"));
    ASSERT_NE(third.model.GetProject(), nullptr);
    EXPECT_EQ(CensusOf(third.model), made);
}

TEST_F(ModelSerialize, ATemplateOpensAsANewProjectMadeFromIt)
{
    COrgModel org(app, 30);
    ASSERT_TRUE(org.built);
    {
        QFile file(Path("starter.ztxt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        Archive archive(file, Archive::Mode::Store);
        CZentrelDocBase::Qy5Writer writer(archive);
        XSetFileType(org.project, ftCurrentTemplate, ttFolder2);
        ASSERT_EQ(XSaveProject(static_cast<XChProject *>(org.project), &writer, false,
                               ftCurrentTemplate, 0, L".ztxt"),
                  0);
    }
    CModelTestDocument document;
    ReadModel(document.model, Path("starter.ztxt"));
    ASSERT_NE(document.model.GetProject(), nullptr) << document.model.GetOpenResult();
    EXPECT_EQ(document.model.GetTemplateKind(), ttFolder2) << "the template's kind word";
    CProjectFileInfo info;
    ProjectObject(document.model.GetProject())->FileInfo().GetFileInfo(info, 0);
    EXPECT_FALSE(IsTemplateCode(info.version & 0xFFFF))
        << "the project made from the template is a chart, not the template";
    EXPECT_FALSE(document.model.IsModified());
}

/// The format the file at `path` is in: the first of the current chart file, template and
/// viewer file whose reader takes it (-1 when none does).
int StoredType(CModelTestApp &app, const QString &path)
{
    const std::wstring name = path.toStdWString();
    for (const int type : {ftCurrentTemplate, ftCurrentChart, ftCurrentViewer}) {
        XProject *read = nullptr;
        const int result = XOpenProjectFile(&read, &app, name.c_str(), type, -1);
        if (read)
            read->Release();
        if (!IsFailureCode(result) && read)
            return type;
    }
    return -1;
}

/// The protection flags of the project's file information (0 for none).
std::uint32_t ProtectionOf(CZTModel &model)
{
    CProjectFileInfo info;
    ProjectObject(model.GetProject())->FileInfo().GetFileInfo(info, 0);
    return info.flags & CProjectFileInfo::fiProtectionMask;
}

TEST_F(ModelSerialize, AProtectedViewerFileKeepsItsProtectionAndOpensUnprotected)
{
    const QString password = QStringLiteral("Board 2027");
    XVariant prepared;
    nsAW::PreparePwd(password, prepared);
    const std::wstring path = Path("protected.qyv").toStdWString();
    {
        COrgModel org(app, 20);
        ASSERT_TRUE(org.built);
        org.document.SetProtection(16, password, prepared);
        ASSERT_TRUE(org.document.OnSaveDocument(path.c_str()));
    }

    // Not unlocked: a silent failure that leaves the document unmodified.
    for (const QString &typed : {QString(), QStringLiteral("wrong")}) {
        SCOPED_TRACE(typed.toStdString());
        app.password = typed;
        CModelTestDocument refused;
        refused.SetModifiedFlag(true);
        EXPECT_THROW(ReadModel(refused.model, Path("protected.qyv")), CProtectedException);
        EXPECT_EQ(refused.model.GetOpenResult(), CZTModel::kProtectedOpenResult);
        EXPECT_EQ(refused.model.GetProject(), nullptr);
        EXPECT_FALSE(refused.IsModified());
    }

    app.password = password;
    CModelTestDocument opened;
    ReadModel(opened.model, Path("protected.qyv"));
    ASSERT_NE(opened.model.GetProject(), nullptr) << opened.model.GetOpenResult();
    EXPECT_EQ(opened.model.GetViewerProtectionKind(), 16);
    EXPECT_EQ(opened.model.GetViewerProtectionValue().GetKind(), xvBytes)
        << "the stored password block is kept for the next save";
    EXPECT_EQ(ProtectionOf(opened.model), 0u) << "the project in memory is unprotected";

    // An unprotected viewer file keeps kind 0 and leaves what was kept as it was.
    app.password.clear();
    {
        COrgModel org(app, 10);
        ASSERT_TRUE(org.built);
        const std::wstring plain = Path("plain.qyv").toStdWString();
        ASSERT_TRUE(org.document.OnSaveDocument(plain.c_str()));
    }
    ReadModel(opened.model, Path("plain.qyv"));
    ASSERT_NE(opened.model.GetProject(), nullptr) << opened.model.GetOpenResult();
    EXPECT_EQ(opened.model.GetViewerProtectionKind(), 0);
    EXPECT_EQ(opened.model.GetViewerProtectionValue().GetKind(), xvBytes);
}

TEST_F(ModelSerialize, AContainersSaveIsAViewerFileWhateverElseIsSet)
{
    COrgModel org(app, 20);
    ASSERT_TRUE(org.built);
    struct Row
    {
        bool container;
        bool savingFile;
        int code;
    };
    const Row rows[] = {{false, false, ftCurrentChart}, {false, true, ftCurrentChart},
                        {true, false, ftCurrentViewer}, {true, true, ftCurrentViewer}};
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.container << row.savingFile);
        org.document.SetServerSerializeProcess(row.container);
        EXPECT_FALSE(org.Model().SetSavingFile(row.savingFile));
        // Named as the file type it should be, so that the reader is chosen by the name.
        const char *name = row.code == ftCurrentViewer ? "container.qyv" : "container.ztx";
        ASSERT_TRUE(WriteModel(org.Model(), Path(name)));
        EXPECT_TRUE(org.Model().SetSavingFile(false) == row.savingFile);
        EXPECT_EQ(StoredType(app, Path(name)), row.code);
    }
}

TEST_F(ModelSerialize, ADamagedFileLeavesNoProject)
{
    COrgModel org(app, 40);
    ASSERT_TRUE(org.built);
    ASSERT_TRUE(WriteModel(org.Model(), Path("whole.ztx")));
    const QByteArray whole = Bytes(Path("whole.ztx"));
    ASSERT_GT(whole.size(), 64);
    struct Row
    {
        const char *name;
        QByteArray bytes;
    };
    const Row rows[] = {
        {"empty.ztx", QByteArray()},
        {"text.ztx", QByteArray("not a chart at all, only words\n")},
        {"head.ztx", whole.left(24)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QFile file(Path(row.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.bytes);
        file.close();
        CModelTestDocument document;
        ReadModel(document.model, Path(row.name));
        EXPECT_EQ(document.model.GetProject(), nullptr);
        EXPECT_TRUE(IsFailureCode(document.model.GetOpenResult()))
            << document.model.GetOpenResult();
    }
}

TEST_F(ModelSerialize, ASaveTheEngineRefusesLeavesTheFileAsItWas)
{
    COrgModel org(app, 40);
    ASSERT_TRUE(org.built);
    const QString path = Path("kept.ztx");
    const std::wstring name = path.toStdWString();
    ASSERT_TRUE(org.document.OnSaveDocument(name.c_str()));
    const QByteArray good = Bytes(path);
    ASSERT_FALSE(good.isEmpty());

    ASSERT_EQ(org.SetSurname(org.Box(2), QStringLiteral("Unsaved")), 0);
    // A sub-chart save without a view to name the sub-chart: the engine has nothing to write.
    org.document.SetSaveType(stSubChart);
    EXPECT_FALSE(org.document.OnSaveDocument(name.c_str()));
    EXPECT_EQ(Bytes(path), good) << "the good file was not replaced";
    EXPECT_TRUE(org.Model().IsModified()) << "the change is still unsaved";

    CModelTestDocument reread;
    ReadModel(reread.model, path);
    ASSERT_NE(reread.model.GetProject(), nullptr);
}

TEST_F(ModelSerialize, WithoutProjectNothingIsWritten)
{
    CModelTestDocument document;
    ASSERT_TRUE(WriteModel(document.model, Path("none.ztx")));
    EXPECT_TRUE(Bytes(Path("none.ztx")).isEmpty());
}

} // namespace kvx::test::ModelSerializeTest
