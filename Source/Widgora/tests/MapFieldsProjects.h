#pragma once
// Two projects of the application's services for the field mapping tests, their fields made as
// the engine makes them (a new field, its schema and name in one step; a formula set as a
// property), and the mouse drags a user makes between the lists of "Map Fields".

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/tests/ProjectBoxes.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/FieldMapping/DstFieldList.h"
#include "Widgora/FieldMapping/MapFieldDlg.h"
#include "Widgora/FieldMapping/SrcFieldList.h"
#include "FieldDefsProject.h"

#include <QtGui/QCursor>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

#include <map>
#include <string>
#include <vector>

namespace kvx::test::mapfields {

inline constexpr std::int32_t kText = 0x101, kDate = 0x806, kNumber = 0x904, kMoney = 0xA03;

/// A field to make: its name, schema and, for a formula, the name of the field whose upper
/// case it is (made before it).
struct SField
{
    const char *name;
    std::int32_t schema;
    const char *upperOf = nullptr;
};

class CFieldsProject
{
public:
    explicit CFieldsProject(CFieldDefsApp &host)
    {
        own = CProject::MakeProject(&host);
        own->Attach();
        project = XPtr<XChProject>(static_cast<XChProject *>(own.Get()));
    }
    ~CFieldsProject()
    {
        project->ClearHistory(true, true);
        project = nullptr;
        own->Detach();
    }
    CFieldsProject(const CFieldsProject &) = delete;
    CFieldsProject &operator=(const CFieldsProject &) = delete;

    bool Make(const std::vector<SField> &specs)
    {
        for (const SField &spec : specs) {
            CFieldDef *field = MakeField(QString::fromUtf8(spec.name), spec.schema);
            if (!field || (spec.upperOf && !Upper(field, ByName(spec.upperOf))))
                return false;
        }
        return true;
    }
    CFieldDef *MakeField(const QString &name, std::int32_t schema)
    {
        CDoingScope step(project.Get());
        XPtr<XChFieldDef> made;
        project->NewFieldDef(&made, -1);
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        if (!field)
            return nullptr;
        field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
        XVariant text;
        text.SetText(name);
        field->SetValue(text);
        return field;
    }
    bool Upper(CFieldDef *field, CFieldDef *read)
    {
        if (!read)
            return false;
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
        formula.m_function = ThreeLetterCode("upr");
        formula.m_scope = ThreeLetterCode("all");
        CFormulaArg argument;
        argument.key = 1;
        argument.value.SetObject(static_cast<XObj *>(static_cast<XChFieldDef *>(read)));
        formula.m_arguments.push_back(argument);
        CDoingScope step(project.Get());
        field->SetProp(&formula);
        return field->IsFormulaField();
    }
    /// Locks the field definitions as the chart's protection does.
    bool LockDefinitions()
    {
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mFieldDefsLocked);
        style.m_fieldDefsLocked = 1;
        return project->ExecuteCommand(XCommand(static_cast<XObj *>(project.Get()), &style)) == 0;
    }
    /// The fields by name, in the project's order.
    std::vector<CFieldDef *> Fields() const
    {
        std::vector<CFieldDef *> out;
        XPtr<XIterator> fields;
        project->GetFieldDefs(&fields);
        XPtr<XObj> each;
        while (fields && fields->Next(each))
            if (auto *field = dynamic_cast<CFieldDef *>(each.Get()))
                out.push_back(field);
        return out;
    }
    CFieldDef *ByName(const char *name) const
    {
        for (CFieldDef *field : Fields())
            if (field->NameText() == QString::fromUtf8(name))
                return field;
        return nullptr;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (CFieldDef *field : Fields())
            out.push_back(field->NameText().toStdString());
        return out;
    }

    XPtr<CProject> own;
    XPtr<XChProject> project;
};

/// The rows of the dialog as "destination <- source" ("+" for a new field, "-" for none).
inline std::vector<std::string> rowsOf(const CMapFieldDlg &dialog)
{
    std::vector<std::string> out;
    for (int row = 0; row < dialog.RowCount(); ++row) {
        XChFieldDef *dst = dialog.DstOfRow(row);
        XChFieldDef *src = dialog.SourceOfRow(row);
        out.push_back((dst ? CMapFieldDlg::NameOf(dst).toStdString() : std::string("+")) +
                      " <- " + (src ? CMapFieldDlg::NameOf(src).toStdString() : "-"));
    }
    return out;
}

/// The names the unmapped list shows, in its order.
inline std::vector<std::string> unmappedOf(const CMapFieldDlg &dialog)
{
    std::vector<std::string> out;
    for (int row = 0; row < dialog.SrcList()->topLevelItemCount(); ++row)
        out.push_back(dialog.SrcList()->topLevelItem(row)->text(0).toStdString());
    return out;
}

/// The centre of a list's row in its viewport.
inline QPoint rowCentre(QTreeWidget *list, int row)
{
    return list->visualItemRect(list->topLevelItem(row)).center();
}

/// The empty strip below a list's rows, in the list's coordinates.
inline QPoint belowRows(QTreeWidget *list)
{
    const QRect viewport = list->viewport()->geometry();
    return {viewport.center().x(), viewport.bottom() + 6};
}

/// A press on `from` at `at`, moves by the pointer to `to` in `over`'s coordinates, and a
/// release there: what a user's drag does. Answers the cursor shown just before the release.
inline Qt::CursorShape drag(QTreeWidget *from, QPoint at, QWidget *over, QPoint to)
{
    QWidget *viewport = from->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseMove(viewport, at + QPoint(12, 4));
    const QPoint target = viewport->mapFromGlobal(over->mapToGlobal(to));
    QTest::mouseMove(viewport, target);
    const Qt::CursorShape shape =
        QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::BitmapCursor;
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, target);
    return shape;
}

} // namespace kvx::test::mapfields
