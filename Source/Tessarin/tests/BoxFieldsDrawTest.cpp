// What fields mark and paint on a generated organisation with persons: selection marks (the
// picture itself for a picture selection), the label and value on the recording canvas with
// the eliminated-symbol run cut to the value, clipping, and a picture value in its frame.

#include "BoxFieldsFixture.h"
#include "Tessarin/Elements/ZTSelection.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace kvx::test::BoxFieldsDrawTest {

using namespace BoxFieldsFixture;
using zt::gfx::RecordingCanvas;

class BoxFieldsDraw : public CBoxFieldsFixture
{};

namespace {

/// A view's selection that has selected a picture inside a field (or, with `kind` 0, says
/// nothing of what it holds).
class CPictureSelection final : public CZTSelection
{
public:
    explicit CPictureSelection(int kind)
        : m_kind(kind)
    {}
    using CZTSelection::IsSelect;
    bool IsSelect(const CZTElement *) const override { return true; }
    ESelectionType GetSelectionType() const override { return ESelectionType(m_kind); }

private:
    int m_kind;
};

} // namespace

TEST_F(BoxFieldsDraw, SelectionMarksThePictureOnlyForAPictureSelection)
{
    CFieldDef *photo = newDef(0xC05, "Photo");
    CFieldDef *surname = def(COrgFields::surnameField);
    ASSERT_NE(photo, nullptr);
    XPtr<kvxl6::ILSItem> photoItem = placeField(1, 1, photo);
    XPtr<kvxl6::ILSItem> nameItem = placeField(0, 1, surname);
    auto picture = extFieldFor(photoItem.Get(), photo, 0);
    picture->SetImageStyle(framedStyle(ismAutoScale, 0));
    auto text = fieldFor(nameItem.Get(), surname);
    for (CZTField *field : {static_cast<CZTField *>(picture.get()), text.get()}) {
        bool wrapped = false;
        const CDSize size = field->GetItemSize(wrapped, 0.0, nullptr);
        field->SetItemRect(CDRect(0.5, 0.25, 0.5 + size.cx, 0.25 + size.cy));
        field->SetDrawInfo(CDPoint(1.0, 2.0), CDPoint(1.0, 2.0), CDSize(2, 1));
    }
    CPictureSelection pictures(3), other(0);
    const struct
    {
        CZTField *field;
        CZTSelection *selection;
        std::int32_t kind;
        bool real;
    } cases[] = {
        {picture.get(), &pictures, CSelectionInfo::skPictureField, true},
        {picture.get(), &other, CSelectionInfo::skField, false},
        {picture.get(), nullptr, CSelectionInfo::skField, false},
        {text.get(), &pictures, CSelectionInfo::skField, false},
    };
    for (const auto &c : cases) {
        CSelectionInfo mark(c.selection);
        EXPECT_TRUE(c.field->GetSelInfo(mark));
        EXPECT_EQ(mark.m_kind, c.kind);
        CDRect expected;
        if (c.real)
            expected = c.field->GetRealPictureRect();
        else
            c.field->GetEditRect(expected);
        EXPECT_EQ(mark.m_rect, expected);
        EXPECT_EQ(c.field->GetDrawRect(), [&] {
            CDRect edit;
            c.field->GetEditRect(edit);
            return edit;
        }()) << "a field's rectangle is its edit rectangle";
    }
    EXPECT_FALSE(box->IsTruncated()) << "an untruncated box leaves the mark whole";
}

TEST_F(BoxFieldsDraw, AFieldDrawsItsLabelThenItsValueWithTheEliminatedRunInsideIt)
{
    CFieldDef *title = def(2);
    const QString value = QStringLiteral("Team lead");
    setText(title, value);
    XPtr<kvxl6::ILSItem> item = placeField(1, 1, title, true);
    auto field = fieldFor(item.Get(), title);
    field->SetCellPlace(1, 1, false, true, true);
    bool wrapped = false;
    const CDSize size = field->GetItemSize(wrapped, 0.0, nullptr);
    field->SetItemRect(CDRect(0.5, 0.25, 0.5 + size.cx, 0.25 + size.cy));
    field->SetDrawInfo(CDPoint(1.0, 2.0), CDPoint(1.0, 2.0), CDSize(2, 1));
    CTextStyle style(0);
    field->GetTextStyle(style);
    CShadowStyle shadow(0);
    field->GetTextShadow(shadow);
    const CDSize label = field->GetLabelSize();
    ASSERT_GT(label.cx, 0.0);
    CViewInfo view;

    const struct
    {
        int first;
        int count;
        int markedFirst; ///< -1: nothing marked
        int markedLength;
    } cases[] = {
        {-1, 0, -1, 0}, {0, 4, 0, 4},   {5, 40, 5, 4}, // the run is cut at the value's end
        {9, 2, -1, 0},  {30, 3, -1, 0}, {2, 0, -1, 0},
    };
    for (const auto &c : cases) {
        field->SetEliminateSymbols(c.first, c.count);
        RecordingCanvas expected;
        CTextStyle left = style;
        left.m_alignment = std::uint8_t(left.m_alignment & ~CTextStyle::alignHorzMask);
        CTextDrawing::DrawTextW(&expected, &view, QStringLiteral("Title:"),
                                {1.5, 2.25, label.cx, label.cy}, left, &shadow, false, -1, false,
                                nullptr);
        const CCharRange range{c.markedFirst, c.markedLength};
        CTextDrawing::DrawTextW(&expected, &view, value,
                                {1.5 + label.cx, 2.25, field->GetTextSize().cx - label.cx,
                                 field->GetTextSize().cy},
                                style, &shadow, false, -1, false,
                                c.markedFirst >= 0 ? &range : nullptr);
        RecordingCanvas drawn;
        field->Render(&drawn, &view);
        EXPECT_EQ(drawn.log(), expected.log()) << c.first << ' ' << c.count;
        EXPECT_TRUE(drawn.text().contains(QStringLiteral("Team lead")));
    }

    // Truncated and below the box's inner bottom: nothing of the value is drawn.
    field->SetEliminateSymbols(-1, 0);
    field->SetTruncate(true);
    const CDRect inner = box->GetInnerRect(nullptr);
    field->SetDrawInfo(CDPoint(1.0, inner.bottom + 0.5), CDPoint(), CDSize(2, 1));
    RecordingCanvas clipped;
    field->Render(&clipped, &view);
    EXPECT_FALSE(clipped.text().contains(QStringLiteral("Team lead"))) << clipped.text().toStdString();

    // Being edited, the field leaves its text to the editor; without a model field it draws
    // nothing but its cell.
    field->SetTruncate(false);
    field->SetEditMode(true);
    RecordingCanvas edited;
    field->Render(&edited, &view);
    EXPECT_TRUE(edited.log().isEmpty());
    CZTField unbound(box, dynamic_cast<kvxl6::ILSField *>(item.Get()), &info, nullptr);
    unbound.SetItemRect(CDRect(0.5, 0.25, 1.5, 0.5));
    RecordingCanvas none;
    unbound.Render(&none, &view);
    EXPECT_TRUE(none.log().isEmpty());
}

/// A picture file shown as a picture field's value.
class BoxFieldsDrawPicture : public BoxFieldsDraw
{
protected:
    void SetUp() override
    {
        BoxFieldsDraw::SetUp();
        folder = QDir::tempPath() + QStringLiteral("/Zt-Box-Field-Picture-") +
                 QString::number(QCoreApplication::applicationPid());
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/photo.png");
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(QColor(30, 60, 200));
        ASSERT_TRUE(image.save(path, "PNG"));
        auto *empty =
            dynamic_cast<kvxpu::IPUPicture *>(org.project->GetCache()->DefaultOf(fciPictureUrl));
        ASSERT_TRUE(empty);
        ASSERT_TRUE(empty->PictureFromName(picture, path, psFile));
    }
    void TearDown() override { QDir(folder).removeRecursively(); }

    QString folder;
    XPtr<kvxpu::IPUPicture> picture;
};

TEST_F(BoxFieldsDrawPicture, APictureFieldDrawsItsValuesPictureInItsFrame)
{
    CFieldDef *photo = newDef(0xC05, "Photo");
    ASSERT_NE(photo, nullptr);
    XVariant value;
    value.SetObject(picture.Get());
    setValue(photo, value);
    XPtr<kvxl6::ILSItem> item = placeField(1, 1, photo);
    auto field = extFieldFor(item.Get(), photo, 0);
    ASSERT_EQ(field->GetPicture(), picture.Get()) << "the value's picture";
    EXPECT_TRUE(field->GetFieldValueText(true).isEmpty()) << "a picture makes no text";
    const CZtImageStyle style = framedStyle(ismAutoScale, 0);
    field->SetImageStyle(style);
    field->SetCellPlace(1, 1, false, true, true);
    bool wrapped = false;
    const CDSize size = field->GetItemSize(wrapped, 0.0, nullptr);
    field->SetItemRect(CDRect(0.5, 0.25, 0.5 + size.cx, 0.25 + size.cy));
    field->SetDrawInfo(CDPoint(1.0, 2.0), CDPoint(1.0, 2.0), CDSize(2, 1));

    CViewInfo view;
    RecordingCanvas expected, drawn;
    CZtImageStyle used(0);
    field->GetImageStyle(used);
    CShadowStyle shadow(0);
    field->GetImageShadow(shadow);
    CZTBoxStyle::DrawPicture(expected, &view,
                             CDRect(1.5, 2.25, 1.5 + field->GetTextSize().cx,
                                    2.25 + field->GetTextSize().cy),
                             picture->GetImage(), used, &shadow, box);
    ASSERT_FALSE(expected.log().isEmpty());
    field->Render(&drawn, &view);
    EXPECT_EQ(drawn.log(), expected.log()) << drawn.text().toStdString();
    EXPECT_TRUE(drawn.text().contains(QStringLiteral("drawImage 8x4")));

    // The own picture of an external field wins over the value's.
    auto *empty =
        dynamic_cast<kvxpu::IPUPicture *>(org.project->GetCache()->DefaultOf(fciPictureUrl));
    ASSERT_TRUE(empty);
    field->SetPicture(empty);
    EXPECT_EQ(field->GetPicture(), empty);
}

} // namespace kvx::test::BoxFieldsDrawTest
