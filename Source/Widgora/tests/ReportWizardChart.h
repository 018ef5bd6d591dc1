#pragma once
// The report settings sheet's tests: a project of the application's services with one chart
// (made as File New makes its scenario) and field definitions of the kinds a test names, made
// as the engine makes fields; a new report's edit copy over it; and the sheet shown offscreen
// with its pages' controls found by their ids.

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/tests/ProjectBoxes.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Panovex/Dialogs/PropertySheetTabControl.h"
#include "Smorvale/Model/ProjectCharts.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Services/ReportWrap.h"
#include "Widgora/ReportWizard/ReportWizard.h"
#include "Widgora/tests/FieldDefsProject.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test {

class ReportWizardChart : public ::testing::Test
{
protected:
    enum EType : std::int32_t { Text = 1, Name = 2, Money = 3, Amount = 4, Picture = 5, Date = 6 };

    void SetUp() override
    {
        project = CProject::MakeProject(&host);
        project->Attach();
        {
            CDoingScope step(project.Get());
            XPtr<XChScenario> scenario;
            ASSERT_NE(project->Creation().NewScenarioWithChart(&scenario), -1);
        }
        chart = FirstChartOf(static_cast<XProject *>(project.Get()));
        ASSERT_TRUE(chart);
    }
    void TearDown() override
    {
        sheet.reset();
        report = nullptr;
        chart = nullptr;
        project->ClearHistory(true, true);
        project->Detach();
    }

    XProject *Project() const { return static_cast<XProject *>(project.Get()); }

    /// A new field of `type` named `name`, made in one step.
    XChFieldDef *MakeField(const char *name, std::int32_t type)
    {
        CDoingScope step(project.Get());
        XPtr<XChFieldDef> made;
        project->NewFieldDef(&made, -1);
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        if (!field)
            return nullptr;
        field->SetFieldValue(CFieldDef::tagSchema, &type, 0);
        XVariant text;
        text.SetText(QString::fromLatin1(name));
        field->SetValue(text);
        return made.Get();
    }

    /// The sheet over a new report, shown.
    CReportWizard &Open()
    {
        if (!report)
            report = XPtr<CReportWrap>(new CReportWrap(Project(), QString()));
        sheet = std::make_unique<CReportWizard>(*report, chart.Get(), nullptr, nullptr, 0);
        sheet->show();
        return *sheet;
    }
    void TearDownSheet() { sheet.reset(); }
    /// The tab texts of the shown sheet.
    QStringList Tabs() const
    {
        QStringList out;
        if (auto *tabs = sheet->TabControl())
            for (int i = 0; i < tabs->count(); ++i)
                out << tabs->tabText(i);
        return out;
    }
    template <typename T = QWidget> T *Control(QWidget *in, unsigned id) const
    {
        return in->findChild<T *>(QString::number(id));
    }
    void Click(QWidget *in, unsigned id) const
    {
        auto *button = Control<QAbstractButton>(in, id);
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isEnabled()) << id;
        // A radio button takes clicks on its mark and text, at its left.
        const bool radio = qobject_cast<QRadioButton *>(button) != nullptr;
        QTest::mouseClick(button, Qt::LeftButton, {},
                          radio ? QPoint(6, button->height() / 2) : button->rect().center());
    }
    bool OkEnabled() const
    {
        QWidget *ok = sheet->Control(CExtPropertySheet::kOkId);
        return ok && ok->isEnabled();
    }

    CFieldDefsApp host;
    XPtr<CProject> project;
    XPtr<XChart> chart;
    XPtr<CReportWrap> report;
    std::unique_ptr<CReportWizard> sheet;
};

} // namespace kvx::test
