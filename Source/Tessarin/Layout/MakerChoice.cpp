// The choice of a maker for one contour: automatic styles, hints, forced styles, assistant
// codes on boxes, and the style and assistant tables.

#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutInterfaces.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <algorithm>

namespace kvx::nsLayout {

namespace {

bool isAssistantCode(int code)
{
    return code != 256 && (code & 0x1F) == 21;
}

int automaticCode(const CLayoutContext &context, bool multiRecord, int level, int count,
                  int code)
{
    const int base = context.m_firstAutoLevel;
    const int rel = level - base;
    const int left = context.m_levels - base;
    const int max = std::min(12, context.ContoursOnLevel(level));
    const int leaves = context.LeavesOnLevel(level);
    int multi = 10;
    if (count > 12)
        multi = 8;
    else if (max > 3 && count > 4 && count > max / 2)
        multi = 6;
    auto columnTree = [&] { return 278 | ((count <= 60 ? 3 : 4) << 16); };
    if (rel < 1 || multiRecord)
        return 0;
    switch (context.m_autoStyle) {
    case 1:
    case 11:
        if (left > 2) {
            if (rel == 1)
                return count > 6 && leaves != 0 ? 3 : 0;
            return multi;
        }
        if (rel == 1) {
            if (count <= 6)
                return 0;
            if (count <= 24)
                return 9;
            return columnTree();
        }
        return 10;
    case 2:
    case 12:
        return rel > 2 ? multi : 0;
    case 3:
    case 13:
        return rel == 1 ? 3 : multi;
    case 4:
    case 14:
        if (rel == 1)
            return count <= 24 ? 9 : columnTree();
        return multi;
    default:
        return code;
    }
}

int boxCodeForAssistant(int code)
{
    switch (code) {
    case 53: return 10;
    case 85: return 6;
    case 117: return 16;
    case 149: return 1;
    case 181: return 2;
    case 213: return 0;
    case 245: return 19;
    default: return 11;
    }
}

EMakerClass lineAssistant(int code, CLayoutMaker *parent, CLayoutMaker *freeForm)
{
    auto byParentStyle19 = [&] {
        return code == 149   ? EMakerClass::OneColumnRightAssist
               : code == 181 ? EMakerClass::OneColumnLeftAssist
                             : EMakerClass::TwoColumnAssist;
    };
    if (parent->Style() == 19)
        return byParentStyle19();
    CLayoutMaker *owner = parent;
    if (!parent->Parent() && parent->FreeFormMaker())
        owner = parent->FreeFormMaker();
    (void)freeForm;
    if (CLayoutMaker *grand = owner->Parent()) {
        const int g = grand->Style();
        const bool odd = (owner->Index() % 2) != 0;
        if (isAssistantCode(g)) {
            switch (g & 0xF5) {
            case 21:
                return EMakerClass::LineLeftAssist;
            case 53:
                return EMakerClass::LineRightAssist;
            case 85:
                return odd ? EMakerClass::LineRightAssist : EMakerClass::LineLeftAssist;
            case 149:
            case 181:
            case 213:
                return byParentStyle19();
            default:
                break;
            }
        } else {
            switch (g & 0x1F) {
            case 6:
            case 8:
            case 22:
                return odd ? EMakerClass::LineRightAssist : EMakerClass::LineLeftAssist;
            case 10:
            case 12:
            case 14:
            case 23:
                return EMakerClass::LineRightAssist;
            case 11:
            case 13:
            case 15:
            case 24:
                return EMakerClass::LineLeftAssist;
            case 20:
                return byParentStyle19();
            default:
                break;
            }
        }
    }
    return code == 149   ? EMakerClass::LineRightAssist
           : code == 181 ? EMakerClass::LineLeftAssist
                         : EMakerClass::LineCenterAssist;
}

EMakerClass assistantClass(int code, CLayoutMaker *parent, CLayoutMaker *freeForm)
{
    switch (code) {
    case 21: return EMakerClass::OneColumnLeftAssist;
    case 53: return EMakerClass::OneColumnRightAssist;
    case 85: return EMakerClass::TwoColumnAssist;
    case 117: return EMakerClass::BoxListAssist;
    case 149:
    case 181:
    case 213:
        if (!parent)
            return code == 149   ? EMakerClass::LineRightAssist
                   : code == 181 ? EMakerClass::LineLeftAssist
                                 : EMakerClass::LineCenterAssist;
        return lineAssistant(code, parent, freeForm);
    case 245:
        if (parent && (parent->Kind() == CLayoutMaker::kGroup ||
                       (parent->Parent() && parent->Parent()->Style() == 20)))
            return EMakerClass::BoxListAssist;
        return EMakerClass::BoxListSuperiorAssist;
    default: return EMakerClass::OneColumnRightAssist;
    }
}

EMakerClass styleClass(int code)
{
    switch (code & 0x1F) {
    case 0: case 1: case 2: case 3: case 4: case 5: return EMakerClass::VTree;
    case 6: case 8: return EMakerClass::MultiColumnLine;
    case 7: case 9: return EMakerClass::MultiColumnTree;
    case 10: return EMakerClass::OneColumnRight;
    case 11: return EMakerClass::OneColumnLeft;
    case 12: return EMakerClass::OneColumnRightCenter;
    case 13: return EMakerClass::OneColumnLeftCenter;
    case 14: return EMakerClass::OneColumnRightList;
    case 15: return EMakerClass::OneColumnLeftList;
    case 16: return EMakerClass::BoxListCenter;
    case 17: return EMakerClass::BoxListRight;
    case 18: return EMakerClass::BoxListLeft;
    case 19: return EMakerClass::BoxListSuperior;
    case 20: return EMakerClass::VTreeCoMan;
    case 22:
        switch (code & 0xFF16) {
        case 22: return EMakerClass::MultiColumnLine;
        case 278: return EMakerClass::MultiColumnTree;
        case 534: return EMakerClass::BandingLine;
        case 790: return EMakerClass::BandingTree;
        default: return EMakerClass::VTree;
        }
    case 23: return EMakerClass::OneColumnRightest;
    case 24: return EMakerClass::OneColumnLeftest;
    default: return EMakerClass::VTree;
    }
}

} // namespace

SMakerChoice ChooseMaker(IContour *contour, CLayoutMaker *parent, CLayoutMaker *freeForm,
                         int hint)
{
    SContourChoice answers;
    contour->ChoiceAnswers(answers);
    return ChooseMaker(contour, answers, parent, freeForm, hint);
}

SMakerChoice ChooseMaker(IContour *contour, const SContourChoice &answers, CLayoutMaker *parent,
                         CLayoutMaker *freeForm, int hint)
{
    SMakerChoice choice;
    choice.level = !parent ? 0 : parent->Level() + (answers.group ? 0 : 1);
    int code = answers.style;
    const int count = answers.count;
    choice.assistantChildren = answers.assistantChildren;
    const CLayoutContext *context = parent ? parent->Context() : nullptr;
    if (parent && context && code != 256 && (code & 0x1F) != 21 && (code & 0x1F) != 20 &&
        context->m_autoStyle != -1)
        code = automaticCode(*context, answers.multiRecord, choice.level, count, code);
    if (hint != 0 && ((code == 10 && hint == 11) || (code == 12 && hint == 13) ||
                      (code == 14 && hint == 15) || (code == 17 && hint == 18) ||
                      (code == 23 && hint == 24)))
        code = hint;
    if (parent && context && !context->m_forcedContours.empty() && context->IsForced(contour))
        code = isAssistantCode(code) ? 85 : context->m_forcedStyle;
    if (!answers.group && isAssistantCode(code))
        code = boxCodeForAssistant(code);
    if (!freeForm && answers.freeForm) {
        choice.makerClass = EMakerClass::FreeForm;
        choice.mode = answers.freeFormMode;
    } else if (answers.downDrill) {
        choice.makerClass = EMakerClass::Drill;
    } else if (answers.collapsed || count == 0) {
        choice.makerClass = EMakerClass::Empty;
    } else if (isAssistantCode(code)) {
        choice.makerClass = assistantClass(code, parent, freeForm);
    } else {
        if (code == 19 && (answers.group || (parent && parent->Style() == 20)))
            code = 16;
        if (code == 256)
            code = 0;
        choice.makerClass = styleClass(code);
        if (choice.makerClass == EMakerClass::VTree && (code & 0x1F) > 5)
            code = 0;
    }
    choice.code = code;
    return choice;
}

} // namespace kvx::nsLayout
