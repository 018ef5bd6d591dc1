#include "ZentrelClient/Texts/AppCommandTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmAppCommandText;

const zt::platform::StringTableRegistration appCommandTextsRegistration(
    kClientStringTable,
    {
        {kMergeUnexpected, "Failed to merge charts. Unexpected error."},
        {kMergeSaveFailed, "Cannot save merge result."},
        {kOpenFilter,
         "All Zentrel Files (*.ztx;*.ztxt;*.qyv;*.ztml;*.zts)|*.ztx;*.ztxt;*.qyv;*.ztml;*.zts|"
         "Zentrel Project File (*.ztx)|*.ztx|Zentrel Template File  (*.ztxt)|*.ztxt|"
         "Zentrel Plug-in File  (*.qyv)|*.qyv|Zentrel 4 XML File (*.ztml)|*.ztml|"
         "Zentrel 4 Template File (*.zts)|*.zts||"},
        {kOpenTitle, "Open"},
        {kClearsChangeList,
         "This action will clear the change list in the 'Track Changes' panel.\n\nPressing OK "
         "will accept all changes and turn off Track Changes."},
        {kLegalNotice,
         "Copyright (C) 1995-%d Veltrane. All rights reserved. This program is protected by "
         "copyright law and international treaties."},
        {kAboutCaption, "About Zentrel"},
        {kProductName, "Veltrane Zentrel"},
        {kVersionLabel, "Version:"},
        {kVisitLabel, "For more information, visit:"},
        {kLicenseButton, "License Agreement"},
        {kAcknowledgmentsButton, "Acknowledgments"},
        {kSupportButton, "Support"},
        {kSystemInfoButton, "System Info"},
        {kMenuUndo, "Undo"},
        {kMenuCut, "Cut"},
        {kMenuCopy, "Copy"},
        {kMenuPaste, "Paste"},
        {kMenuDelete, "Delete"},
        {kMenuSelectAll, "Select All"},
        {kOkButton, "OK"},
    });

} // namespace

QString appCommandString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
