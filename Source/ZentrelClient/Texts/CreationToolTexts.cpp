#include "ZentrelClient/Texts/CreationToolTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

namespace ct = nmCreationText;

const zt::platform::StringTableRegistration creationTextsRegistration(
    kClientStringTable,
    {
        {ct::kEditTextStep, "Edit text"},
        {ct::kInsertPictureStep, "Insert picture"},
        {ct::kInsertLineStep, "Insert line"},
        {ct::kInsertOctagonStep, "Insert octagon"},
        {ct::kInsertRectangleStep, "Insert rectangle"},
        {ct::kInsertRoundedRectangleStep, "Insert rounded rectangle"},
        {ct::kInsertTextObjectStep, "Insert text object"},
        {ct::kInsertVerticalLineStep, "Insert vertical line"},
        {ct::kInsertHorizontalLineStep, "Insert horizontal line"},
        {ct::kInsertManagerStep, "Insert manager"},
        {ct::kInsertAssistantStep, "Insert assistant(s)"},
        {ct::kInsertSubordinateStep, "Insert subordinate(s)"},
        {ct::kInsertLeftPeerStep, "Insert left co-worker"},
        {ct::kInsertRightPeerStep, "Insert right co-worker"},
        {ct::kCreateRootBoxStep, "Create root box"},
        {ct::kNewTextTitle, "New Text Properties"},
        {ct::kNewPictureTitle, "New Picture Properties"},
        {ct::kNewOctagonTitle, "New Octagon Properties"},
        {ct::kNewRectangleTitle, "New Rectangle Properties"},
        {ct::kNewRoundedRectangleTitle, "New Rounded Rectangle Properties"},
        {ct::kNewDiagonalLineTitle, "New Diagonal Line Properties"},
        {ct::kNewHorVertLineTitle, "New Horizontal-Vertical Line Properties"},
        {ct::kNewAuxLineTitle, "New Auxilary Line Properties"},
        {ct::kNewAssistantTitle, "New Assistant Properties"},
        {ct::kNewSubordinateTitle, "New Subordinate Properties"},
        {ct::kNewLeftPeerTitle, "New Left Peer Properties"},
        {ct::kNewRightPeerTitle, "New Right Peer Properties"},
        {ct::kNewManagerTitle, "New Manager Properties"},
        {ct::kPictureUnreadable, "The picture \"%1\" cannot be read. Nothing was inserted."},
        {ct::kPictureNotDownloaded,
         "The picture \"%1\" could not be downloaded. Nothing was inserted."},
        {ct::kPictureTimedOut,
         "The picture \"%1\" did not arrive in time. Nothing was inserted."},
        {ct::kPictureCaption, "Insert Picture"},
        {ct::kNewControllerMenuTitle, "New Controller Context"},
    });

} // namespace

QString creationString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
