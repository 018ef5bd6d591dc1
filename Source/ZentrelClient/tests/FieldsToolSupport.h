#pragma once
// The select-fields tool as the tests meet it, on a chart window of a designed organisation
// (every box showing its fields): the tool entered by its command, the fields of the boxes in
// sight, points on them, references to them that outlive the drawn fields, their values.

#include "ModelChangeSupport.h"
#include "SelectToolTestSupport.h"
#include "EditingToolsSupport.h"

#include "Corvalin/Model/PropEvent.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Model/XProped.h"
#include "Widgora/PropList/StdPropList.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Boxes/ZTBoxNavigation.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XVariant.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "ZentrelClient/Clipboard/FieldValueData.h"
#include "ZentrelClient/Controllers/FieldSelection.h"
#include "ZentrelClient/Controllers/FieldsController.h"
#include "ZentrelClient/Controllers/SelectFieldsDialog.h"

#include <QtWidgets/QListWidget>

#include <QtCore/QMimeData>
#include <QtCore/QtEndian>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace kvx::test {

class CFieldsToolTest : public CSelectToolTest
{
protected:
    CFieldsController *Tool()
    {
        return dynamic_cast<CFieldsController *>(view->Viewport().GetController());
    }
    /// The fields of the `index`th box in sight, walked from its first field on.
    std::vector<CZTElement *> FieldsOf(std::size_t index)
    {
        std::vector<CZTElement *> fields;
        CZTBox *box = Shown(index) ? static_cast<CZTGroupBox *>(Shown(index))->AsBox() : nullptr;
        if (!box)
            return fields;
        CZTBoxFields walk(*box);
        for (CZTLabel *at = walk.GetFirstField(); at;
             at = walk.GetNextLabelOrField(at, false, nullptr, nullptr, 1, true))
            fields.push_back(at);
        return fields;
    }
    std::set<CZTElement *> Selected()
    {
        std::set<CZTElement *> out;
        for (CZTElement *element : view->GetSelection()->GetSelectionList())
            out.insert(element);
        return out;
    }
    CZTElement *Active() { return view->GetSelection()->GetActiveElement(); }
    /// A point on `field` that the tool finds the field under.
    QPoint On(CZTElement *field)
    {
        const QRect rect = selectDeviceRect(*view, field);
        for (int y = rect.top() + 1; y < rect.bottom(); y += 2)
            for (int x = rect.left() + 1; x < rect.right(); x += 2)
                if (Tool() && Tool()->FieldAt({x, y}) == field)
                    return {x, y};
        ADD_FAILURE() << "no point of the field finds it";
        return rect.center();
    }
    void EnterTool()
    {
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kSelectFields)) << "the tool's command is enabled";
        QApplication::processEvents();
        ASSERT_EQ(view->GetCurrentTool(), int(CT_FIELDS));
        ASSERT_NE(Tool(), nullptr);
    }
    /// A field of a box: the box's position and the field's definition, which outlive the
    /// model's field objects (Undo makes them anew) and the drawn fields.
    struct SFieldRef
    {
        CPosition *position = nullptr;
        long id = 0;
    };
    /// The first text field of the `index`th box in sight.
    SFieldRef TextFieldOf(std::size_t index)
    {
        auto *field = static_cast<CZTField *>(CSelectControllerBoxes::FirstTextField(Shown(index)));
        EXPECT_NE(field, nullptr);
        return {shown.at(index), field ? field->GetID() : 0};
    }
    /// The drawn field now (the boxes are drawn anew after each step).
    CZTField *Drawn(const SFieldRef &ref)
    {
        CZTGroupBox *node = CControllerChart::FindBox(view.get(), ref.position);
        CZTBox *box = node ? node->AsBox() : nullptr;
        if (!box)
            return nullptr;
        CZTBoxFields walk(*box);
        for (CZTLabel *at = walk.GetFirstField(); at;
             at = walk.GetNextLabelOrField(at, false, nullptr, nullptr, 1, true))
            if (at->GetType() == zteField && static_cast<CZTField *>(at)->GetID() == ref.id)
                return static_cast<CZTField *>(at);
        return nullptr;
    }
    QString Value(const SFieldRef &ref)
    {
        CZTField *field = Drawn(ref);
        return field ? field->GetFieldValueText(false) : QStringLiteral("<gone>");
    }
    /// The fields of `models` selected by a click on the first and Ctrl+clicks on the others.
    void SelectFields(const std::vector<SFieldRef> &models)
    {
        bool first = true;
        for (const SFieldRef &model : models) {
            selectClick(*view, On(Drawn(model)), first ? Qt::NoModifier : Qt::ControlModifier);
            first = false;
        }
        ASSERT_EQ(view->GetSelection()->GetSelectionList().GetCount(), int(models.size()));
    }
};

} // namespace kvx::test
