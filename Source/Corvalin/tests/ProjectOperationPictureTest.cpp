// The project's picture source made from another picture source (of this or of another
// project): by its path or address, or by the data it holds.

#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XVariant.h"
#include "TestModel.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::ProjectOperationPictureTest {

namespace {

// A picture source of no project that answers what a test gives it.
class SourceDouble final : public kvxpu::IPUPicture, public CObj
{
public:
    std::int32_t GetPictureId() override { return 5; }
    std::uint8_t GetSourceKind() override { return kind; }
    std::uint8_t GetDataFormat() override { return format; }
    bool GetPath(QString &out) override
    {
        out = path;
        return !path.isEmpty();
    }
    bool SaveToStream(zt::platform::Stream *stream, std::int32_t &dataFormat) override
    {
        ++saves;
        dataFormat = 0;
        if (!stream || failSave)
            return false;
        if (!data.isEmpty() && stream->write(data) != data.size())
            return false;
        dataFormat = format;
        return true;
    }
    zt::IZtImage *GetImage() override { return nullptr; }
    zt::IZtImgMgr *GetImageMgr(bool) override { return nullptr; }
    bool FindByStreamId(XPtr<IPUPicture> &out, std::int32_t) override { return none(out); }
    bool GetEmptyPicture(XPtr<IPUPicture> &out) override { return none(out); }
    bool PictureFromName(XPtr<IPUPicture> &out, const QString &, std::int32_t) override
    {
        return none(out);
    }
    bool PictureFromStream(XPtr<IPUPicture> &out, std::int32_t, zt::platform::Stream *,
                           const QString &) override
    {
        return none(out);
    }
    bool PictureFromData(XPtr<IPUPicture> &out, std::int32_t, std::uint32_t, const void *,
                         const QString &) override
    {
        return none(out);
    }
    zt::IZtImgFilter *CreateImageFilter(std::int32_t, std::int32_t) override { return nullptr; }

    std::uint8_t kind = 0;
    std::uint8_t format = 0;
    QString path;
    QByteArray data;
    bool failSave = false;
    int saves = 0;

private:
    static bool none(XPtr<IPUPicture> &out)
    {
        out = nullptr;
        return false;
    }
};

// The whole data a picture source holds, as its SaveToStream writes it.
QByteArray SavedData(kvxpu::IPUPicture &picture, std::int32_t &format)
{
    zt::platform::MemoryStream stream;
    if (!picture.SaveToStream(&stream, format))
        return {};
    return stream.bytes();
}

// Picture data longer than the part of it that a picture source keeps at hand.
QByteArray PictureBytes(char seed)
{
    QByteArray bytes(3000, seed);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(seed + i % 251);
    return bytes;
}

XPtr<kvxpu::IPUPicture> DataPicture(CProject &project, int format, const QByteArray &bytes,
                                    const QString &name)
{
    XPtr<kvxpu::IPUPicture> picture;
    EXPECT_TRUE(project.Pictures().GetPictureForData(&picture, format, std::uint32_t(bytes.size()),
                                                     bytes.constData(), name));
    return picture;
}

} // namespace

TEST(ProjectPictureFrom, PathsAndAddressesAreTakenOverIntoTheTargetProject)
{
    HeapBalance balance;
    XPtr<CProject> from = AttachedProject();
    XPtr<CProject> to = AttachedProject();
    struct Row
    {
        int kind;
        QString path;
    };
    const Row rows[] = {{1, QStringLiteral("/Pictures/Team Logo.PNG")},
                        {2, QStringLiteral("https://example.org/Staff/Photo.jpg")}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.kind);
        XPtr<kvxpu::IPUPicture> source;
        ASSERT_TRUE(from->Pictures().GetPictureForFile(&source, row.path, row.kind));
        QString path;
        ASSERT_TRUE(source->GetPath(path));
        EXPECT_EQ(path, row.path) << "the text as given, not the lower-case key";
        EXPECT_EQ(source->GetDataFormat(), 0);

        XPtr<kvxpu::IPUPicture> out;
        EXPECT_EQ(to->Pictures().GetPictureFrom(&out, source.Get(), QStringLiteral("ignored")), 1);
        ASSERT_TRUE(out);
        EXPECT_NE(out.Get(), source.Get()) << "a source of the target project";
        EXPECT_EQ(out->GetSourceKind(), row.kind);
        ASSERT_TRUE(out->GetPath(path));
        EXPECT_EQ(path, row.path);
        XPtr<kvxpu::IPUPicture> direct;
        ASSERT_TRUE(to->Pictures().GetPictureForFile(&direct, row.path, row.kind));
        EXPECT_EQ(direct.Get(), out.Get()) << "the target project knows the picture now";

        XPtr<kvxpu::IPUPicture> same;
        EXPECT_EQ(from->Pictures().GetPictureFrom(&same, source.Get(), QString()), 1);
        EXPECT_EQ(same.Get(), source.Get()) << "within one project: the source itself";
    }
}

TEST(ProjectPictureFrom, DataHeldInTheChartIsCopiedWhole)
{
    HeapBalance balance;
    XPtr<CProject> from = AttachedProject();
    XPtr<CProject> to = AttachedProject();
    const QByteArray bytes = PictureBytes('a');
    XPtr<kvxpu::IPUPicture> source = DataPicture(*from, 4, bytes, QStringLiteral("photo"));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetSourceKind(), 3);
    EXPECT_EQ(source->GetDataFormat(), 4);
    QString path = QStringLiteral("x");
    EXPECT_FALSE(source->GetPath(path)) << "data has no path";
    EXPECT_TRUE(path.isEmpty());

    std::int32_t format = 0;
    EXPECT_EQ(SavedData(*source, format), bytes) << "all of the data, not its first part";
    EXPECT_EQ(format, 4);

    XPtr<kvxpu::IPUPicture> out;
    EXPECT_EQ(to->Pictures().GetPictureFrom(&out, source.Get(), QStringLiteral("copy")), 1);
    ASSERT_TRUE(out);
    EXPECT_NE(out.Get(), source.Get());
    EXPECT_EQ(out->GetSourceKind(), 3);
    EXPECT_EQ(out->GetDataFormat(), 4);
    format = 0;
    EXPECT_EQ(SavedData(*out, format), bytes);
    EXPECT_EQ(format, 4);

    // Data that agrees in its first part only is another picture.
    QByteArray later = bytes;
    later[2500] = char(later[2500] + 1);
    XPtr<kvxpu::IPUPicture> other = DataPicture(*from, 4, later, QStringLiteral("photo"));
    XPtr<kvxpu::IPUPicture> otherOut;
    EXPECT_EQ(to->Pictures().GetPictureFrom(&otherOut, other.Get(), QString()), 1);
    ASSERT_TRUE(otherOut);
    EXPECT_NE(otherOut.Get(), out.Get());

    // Saving writes at the stream's position.
    zt::platform::MemoryStream stream;
    stream.write("head", 4);
    ASSERT_TRUE(out->SaveToStream(&stream, format));
    EXPECT_EQ(stream.bytes(), QByteArray("head") + bytes);
    EXPECT_FALSE(out->SaveToStream(nullptr, format));
    EXPECT_EQ(format, 0);
}

TEST(ProjectPictureFrom, PathPicturesAndTheEmptyPictureSaveNothing)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    XPtr<kvxpu::IPUPicture> file;
    ASSERT_TRUE(project->Pictures().GetPictureForFile(&file, QStringLiteral("/a/b.png"), 1));
    XPtr<kvxpu::IPUPicture> empty;
    ASSERT_TRUE(project->Pictures().GetPicture0(&empty));
    for (kvxpu::IPUPicture *picture : {file.Get(), empty.Get()}) {
        zt::platform::MemoryStream stream;
        std::int32_t format = 9;
        EXPECT_FALSE(picture->SaveToStream(&stream, format));
        EXPECT_EQ(format, 0);
        EXPECT_EQ(stream.size(), 0);
    }
    QString path = QStringLiteral("x");
    EXPECT_FALSE(empty->GetPath(path));
    EXPECT_TRUE(path.isEmpty());
}

TEST(ProjectPictureFrom, SourcesThatGiveNothingAnswerMinusOne)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    XPtr<kvxpu::IPUPicture> out;
    XPtr<kvxpu::IPUPicture> empty;
    ASSERT_TRUE(project->Pictures().GetPicture0(&empty));

    out = empty;
    EXPECT_EQ(project->Pictures().GetPictureFrom(&out, nullptr, QString()), -1) << "no source";
    EXPECT_TRUE(out.IsNull());
    out = empty;
    EXPECT_EQ(project->Pictures().GetPictureFrom(&out, empty.Get(), QString()), -1) << "no picture";
    EXPECT_TRUE(out.IsNull());
    EXPECT_EQ(project->Pictures().GetPictureFrom(nullptr, empty.Get(), QString()), -1);

    struct Row
    {
        const char *why;
        std::uint8_t kind;
        QString path;
        QByteArray data;
        bool failSave;
    };
    const Row rows[] = {
        {"a file without a path", 1, QString(), QByteArray(), false},
        {"an address without a text", 2, QString(), QByteArray(), false},
        {"data that cannot be saved", 3, QString(), QByteArray("abc"), true},
        {"data of no bytes", 3, QString(), QByteArray(), false},
        {"an unknown kind", 4, QStringLiteral("/x.png"), QByteArray("abc"), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        XPtr<SourceDouble> source;
        source.Assign(new SourceDouble);
        source->kind = row.kind;
        source->format = 2;
        source->path = row.path;
        source->data = row.data;
        source->failSave = row.failSave;
        out = empty;
        EXPECT_EQ(project->Pictures().GetPictureFrom(&out, source.Get(), QString()), -1);
        EXPECT_TRUE(out.IsNull());
    }
    EXPECT_EQ(UndoSteps(*project), 0) << "nothing was made";
}

TEST(ProjectPictureFrom, ForeignSourcesGiveTheirPathOrData)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    XPtr<SourceDouble> address;
    address.Assign(new SourceDouble);
    address->kind = 2;
    address->path = QStringLiteral("https://example.org/A.png");
    XPtr<kvxpu::IPUPicture> out;
    EXPECT_EQ(project->Pictures().GetPictureFrom(&out, address.Get(), QString()), 1);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->GetSourceKind(), 2);
    QString path;
    ASSERT_TRUE(out->GetPath(path));
    EXPECT_EQ(path, address->path);

    XPtr<SourceDouble> data;
    data.Assign(new SourceDouble);
    data->kind = 3;
    data->format = 7;
    data->data = PictureBytes('q');
    EXPECT_EQ(project->Pictures().GetPictureFrom(&out, data.Get(), QStringLiteral("named")), 1);
    EXPECT_EQ(data->saves, 1);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->GetSourceKind(), 3);
    EXPECT_EQ(out->GetDataFormat(), 7) << "the format the save gave";
    std::int32_t format = 0;
    EXPECT_EQ(SavedData(*out, format), data->data);
    XVariant name;
    out->AsDataUnknown()->GetDisplayName(name);
    EXPECT_EQ(name.GetText(), QStringLiteral("named")) << "the name given, not the source's";
}

} // namespace kvx::test::ProjectOperationPictureTest
