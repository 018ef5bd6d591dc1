#pragma once
// The value-mapping dialogs' tests: a generated organisation of designed boxes (names, titles,
// departments, money and amounts) in a project of the application's services, its field list
// as edit copies shown in the Define Fields list (the owner of every Mapping dialog), the
// prompter of the tests driving each modal dialog with the next step given, and the program's
// own file dialogs.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/tests/ProjectBoxes.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/FileDialogs/ZTFileDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Grid/GridModel.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/FieldDefs/CmnMapRow.h"
#include "Widgora/ValueMaps/MapTable.h"
#include "Widgora/ValueMaps/MappedFieldsDlg.h"
#include "Widgora/ValueMaps/MappingDlg.h"
#include "Widgora/tests/FieldDefsProject.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace kvx::test {

class MappingChart : public ::testing::Test
{
protected:
    using Step = std::function<void(QDialog &)>;

    void SetUp() override
    {
        m_formerFiles = setFileDialogFactory(&m_files);
        project = CProject::MakeProject(&host);
        project->Attach();
        org = std::make_unique<COrgGenerator>(*project, 60);
        org->SetDesign(COrgGenerator::EDesign::Default);
        ASSERT_EQ(org->Build(), COrgGenerator::EBuild::Built);
        project->ClearHistory(true, true);
        list = std::make_unique<CCmnFieldDefList>(static_cast<XProject *>(project.Get()));
        fields = std::make_unique<CMappedFieldsDlg>(*list, nullptr);
        fields->show();
        prompter.OnModal([this](QDialog &dialog) {
            ASSERT_FALSE(m_steps.empty()) << "a dialog no step drives: "
                                          << dialog.objectName().toStdString();
            Step step = std::move(m_steps.front());
            m_steps.pop_front();
            step(dialog);
            if (dialog.isVisible() && !dialog.property("ztStepKeepsOpen").toBool())
                dialog.reject(); // a step that failed ends its dialog
        });
    }
    void TearDown() override
    {
        fields.reset();
        list.reset();
        org.reset();
        if (project)
            project->ClearHistory(true, true);
        project = nullptr;
        setFileDialogFactory(m_formerFiles);
    }

    /// The steps of the next modal dialogs, in the order they show.
    void Then(Step step) { m_steps.push_back(std::move(step)); }
    /// The step of the dialog that shows first, before those already given.
    void First(Step step) { m_steps.push_front(std::move(step)); }
    int StepsLeft() const { return int(m_steps.size()); }

    static CMappingDlg &Mapping(QDialog &dialog) { return dynamic_cast<CMappingDlg &>(dialog); }
    static void Click(QWidget &dialog, const char *name)
    {
        auto *button = dialog.findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    /// The program's file dialog given `path`, as a user types it and confirms.
    static void ChooseFile(QDialog &dialog, const QString &path)
    {
        auto &files = dynamic_cast<CZTFileDialog &>(dialog);
        files.SetFileNameText(path);
        files.Submit();
    }
    /// Picks the key field `name` under "Map using:".
    static void MapUsing(CMappingDlg &dialog, const QString &name)
    {
        const int at = dialog.MapUsing()->findText(name);
        ASSERT_GE(at, 0) << name.toStdString();
        dialog.MapUsing()->setCurrentIndex(at);
    }
    /// Types `text` into a cell of the grid and leaves the cell by Tab, as a user does.
    static void Type(CMapTable &grid, long row, long column, const QString &text)
    {
        const QModelIndex at = grid.model()->index(int(row), int(column));
        grid.setCurrentIndex(at);
        grid.edit(at);
        QWidget *editor = grid.indexWidget(at);
        ASSERT_NE(editor, nullptr);
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->setEditText(text);
        else if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setText(text);
        QTest::keyClick(editor, Qt::Key_Tab);
    }
    static QString Text(CMapTable &grid, long row, long column)
    {
        QString text;
        grid.GetInnerText(column, row, text);
        return text;
    }
    static void Check(CMapTable &grid, long row)
    {
        grid.model()->setData(grid.model()->index(int(row), int(CMapTable::kDefaultColumn)),
                              Qt::Checked, Qt::CheckStateRole);
    }
    static bool IsChecked(CMapTable &grid, long row)
    {
        return grid.model()->index(int(row), int(CMapTable::kDefaultColumn))
                   .data(Qt::CheckStateRole)
                   .toInt() == Qt::Checked;
    }

    /// The copy of the field named `name`.
    CCmnFieldDef *Copy(const QString &name) const { return list->FindByName(name); }
    /// A mapped field added through Define Fields, its Mapping dialog driven by `mapping`
    /// (the dialogs it opens by the steps given before).
    CCmnFieldDef *AddMappedField(Step mapping)
    {
        First(std::move(mapping));
        const auto before = list->Items().size();
        fields->OnAddMappedField();
        return list->Items().size() > before ? list->Items().back().get() : nullptr;
    }
    /// The Mapping dialog of the mapped field `field`, driven by `mapping`; true after OK.
    bool OpenMapping(CCmnFieldDef &field, Step mapping)
    {
        First(std::move(mapping));
        EXPECT_TRUE(fields->SelectField(field.GetName()));
        return fields->OnMapping();
    }
    /// The value the map of `field` gives for the key text `key` (without the default row).
    static QString MappedText(CCmnFieldDef &field, const QString &key)
    {
        CMapsTo6 *map = field.getMapsTo();
        XVariant keyValue, value;
        if (!map || !map->Key(key, keyValue) || !map->GetAt(keyValue, value, false))
            return QStringLiteral("<none>");
        return value.GetText();
    }

    zt::test::RecordingPrompter prompter;
    CFieldDefsApp host;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> org;
    std::unique_ptr<CCmnFieldDefList> list;
    std::unique_ptr<CMappedFieldsDlg> fields;

private:
    std::deque<Step> m_steps;
    CZTFileDialogFactory m_files;
    IFileDialogFactory *m_formerFiles = nullptr;
};

} // namespace kvx::test
