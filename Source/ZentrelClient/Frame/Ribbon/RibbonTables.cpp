#include "ZentrelClient/Frame/Ribbon/RibbonTables.h"

namespace kvx::nmZTUI::Ribbons::Tables {

namespace {

// The groups, buttons and menu items in the order of the ribbon document.
constexpr SRow<XMLRibbonFiller::SGroupInfo> kGroups[] = {
    {"group1", {60024, 0}},
    {"group2", {60036, 0}},
    {"group6", {60042, 0}},
    {"group29", {60074, 0}},
    {"group15", {1019, 0}},
    {"group3", {60029, 0}},
    {"grpPublish", {60052, 0}},
    {"group7", {60118, 0}},
    {"group8", {60113, 0}},
    {"group9", {60090, 0}},
    {"group5", {60014, 0}},
    {"group10", {1005, 0}},
    {"group12", {60097, 0}},
    {"group11", {956, 0}},
    {"group31", {60068, 0}},
    {"visibility", {976, 0}},
    {"group33", {60071, 0}},
    {"grToolbar", {1095, 0}},
    {"group16", {60057, 0}},
    {"group17", {60056, 0}},
    {"group19", {60062, 0}},
    {"groupViewPanels", {1093, 0}},
    {"groupViewWindows", {1073, 0}},
    {"group25", {60081, 0}},
    {"groupDataExport", {60077, 0}},
    {"groupDataImport", {60080, 0}},
    {"group28", {60076, 0}},
    {"group24", {60053, 0}},
    {"group34", {60069, 0}},
    {"group22", {60054, 0}},
    {"groupReviewComments", {60088, 0}},
    {"groupReviewTC", {1058, 0}},
    {"group32", {60087, 0}},
};
constexpr SRow<XMLRibbonFiller::SButtonInfo> kButtons[] = {
    {"paste1", {57637u, 60024, 5u}},
    {"cut1", {57635u, 60023, 6u}},
    {"copy1", {57634u, 60022, 6u}},
    {"copyformat", {32899u, 972, 6u}},
    {"fontbold", {32804u, 60035, 2u}},
    {"fontital", {32805u, 60037, 2u}},
    {"fontunder", {32806u, 60038, 2u}},
    {"fontlt", {32807u, 60033, 2u}},
    {"fontct", {32808u, 60032, 2u}},
    {"fontrt", {32809u, 60034, 2u}},
    {"fieldbord", {33235u, 1079, 2u}},
    {"formfields", {32936u, 963, 2u}},
    {"fontclr", {32810u, 60036, 2u}},
    {"fieldclr", {33236u, 1078, 2u}},
    {"formbrstyle", {471u, 1019, 5u}},
    {"branch", {33281u, 60066, 5u}},
    {"condformat", {428u, 60042, 5u}},
    {"chrtspsng", {1594u, 60104, 6u}},
    {"chrtrules", {33141u, 60105, 6u}},
    {"actions", {33143u, 1066, 6u}},
    {"defflds", {138u, 60073, 5u}},
    {"defcnst", {33174u, 60072, 6u}},
    {"mapfields", {33320u, 1069, 6u}},
    {"calcoptions", {33012u, 60074, 6u}},
    {"chrtprop", {33047u, 1067, 5u}},
    {"select1", {937u, 60031, 6u}},
    {"selfields", {342u, 60028, 6u}},
    {"sellevel", {165u, 60030, 6u}},
    {"find1", {166u, 1060, 5u}},
    {"pblshr", {33029u, 60052, 5u}},
    {"inspos1", {186u, 60118, 5u}},
    {"inspos4", {188u, 60109, 6u}},
    {"inspos5", {185u, 60107, 6u}},
    {"insposcoworker", {1593u, 60110, 6u}},
    {"inssch3", {399u, 60113, 5u}},
    {"inssch1", {400u, 60111, 6u}},
    {"inssch2", {401u, 60112, 6u}},
    {"inssch4", {33039u, 1074, 6u}},
    {"inssch5", {402u, 60114, 6u}},
    {"inslns", {249u, 60089, 5u}},
    {"insshape2", {252u, 60091, 5u}},
    {"instxtbox", {195u, 60092, 5u}},
    {"inspict", {199u, 60090, 5u}},
    {"inslabel", {33317u, 1006, 5u}},
    {"inslgnd", {33179u, 60093, 5u}},
    {"atxtpg", {70u, 1021, 5u}},
    {"arr4fw", {32911u, 60018, 6u}},
    {"arr4bw", {32912u, 60020, 6u}},
    {"arr1lt", {33112u, 60014, 6u}},
    {"insanchr1", {1094u, 970, 6u}},
    {"inshprlnk", {33218u, 1005, 5u}},
    {"formlayout", {33139u, 973, 5u}},
    {"boxshp", {32907u, 60097, 6u}},
    {"boxfll", {205u, 60083, 6u}},
    {"boxshd", {294u, 60098, 6u}},
    {"boxbrd", {531u, 60099, 6u}},
    {"boxdsh", {293u, 60100, 6u}},
    {"boxclr", {292u, 60082, 6u}},
    {"linest", {32903u, 1075, 6u}},
    {"lineweight", {32902u, 60011, 6u}},
    {"lineclr", {32904u, 60010, 6u}},
    {"linearr", {32906u, 956, 6u}},
    {"ctupdn", {32942u, 60068, 6u}},
    {"ctltrt", {32943u, 60067, 6u}},
    {"mischide", {418u, 975, 6u}},
    {"miscshow", {419u, 976, 6u}},
    {"template", {32993u, 60071, 5u}},
    {"toolbar", {1201u, 1095, 5u}},
    {"docvnorm", {170u, 60059, 5u}},
    {"docvfull", {172u, 60057, 5u}},
    {"docvmspg", {32991u, 60058, 5u}},
    {"chdspftrs", {353u, -1, 4u}},
    {"chdspthmb", {32778u, 60056, 6u}},
    {"showBranch", {33009u, 60094, 6u}},
    {"zoom100", {32935u, 60060, 5u}},
    {"zoomin", {32775u, 60062, 6u}},
    {"zoomout", {32776u, 60063, 6u}},
    {"zoomwhl", {33243u, 60065, 6u}},
    {"zoomfit", {32777u, 60061, 6u}},
    {"panelWelcome", {33090u, 993, 6u}},
    {"panelViews", {33327u, 1097, 6u}},
    {"panelTemplates", {33016u, 1002, 6u}},
    {"panelDirectory", {265u, 996, 6u}},
    {"panelReport", {266u, 999, 6u}},
    {"panelSearch", {33185u, 1000, 6u}},
    {"panelSubCharts", {264u, 994, 6u}},
    {"panelSummary", {834u, 1001, 6u}},
    {"panelProfile", {267u, 997, 6u}},
    {"panelComments", {33186u, 995, 6u}},
    {"panelTree", {33188u, 1004, 6u}},
    {"panelTC", {878u, 1003, 6u}},
    {"panelStagingArea", {33183u, 1091, 6u}},
    {"WindowsNew", {57648u, 1073, 5u}},
    {"WindowsSwitch", {32995u, 1083, 21u}},
    {"WindowsCascade", {57650u, 1072, 6u}},
    {"WindowsStack", {32994u, 1071, 6u}},
    {"sort", {135u, 60081, 5u}},
    {"pub.xls", {32898u, 60007, 5u}},
    {"drexp", {32918u, 60077, 5u}},
    {"drpush", {33223u, 60079, 5u}},
    {"drrfrsh", {133u, 60080, 5u}},
    {"drrfprop", {32992u, 60078, 5u}},
    {"phtmgr", {33032u, 60076, 5u}},
    {"schdlr", {32923u, 60053, 5u}},
    {"chrtcmpr", {33178u, 60069, 5u}},
    {"consolidation", {33155u, 1070, 6u}},
    {"chrtmerge", {33257u, 1077, 6u}},
    {"spell", {335u, 60054, 5u}},
    {"inscmmnt", {198u, 60088, 5u}},
    {"inscmmnt2", {33248u, 992, 5u}},
    {"trackchanges", {59160u, 1058, 5u}},
    {"acceptchanges", {59162u, 1057, 5u}},
    {"rejectchanges", {59164u, 1056, 5u}},
    {"grpnew", {32870u, 60087, 6u}},
    {"grpedit", {33038u, 60087, 6u}},
    {"grpmngr", {319u, 60087, 6u}},
    {"grpemail", {33240u, 60086, 6u}},
};
constexpr SRow<XMLRibbonFiller::SMenuItemInfo> kMenuItems[] = {
    {"paste1", {57637, 60106}},   {"pasteasnew1", {33156, 60106}}, {"copy1", {57634, -1}},
    {"copycont1", {32921, -1}},   {"chrtapprule", {33151, -1}},    {"chrtmngrule", {33141, -1}},
    {"groupleft", {33143, -1}},   {"groupright", {33144, -1}},     {"demoteleft", {33145, -1}},
    {"demoteright", {33146, -1}}, {"rclcauto", {32917, 60074}},    {"rclcfrmls", {32916, 60075}},
    {"chrtclr", {33047, -1}},     {"chrtshd", {33049, -1}},        {"chrtort", {33108, -1}},
    {"chrtarr", {33175, -1}},     {"chrtadv", {33262, -1}},        {"select3", {154, -1}},
    {"select4", {155, -1}},       {"select5", {156, -1}},          {"select6", {157, -1}},
    {"select7", {158, -1}},       {"select8", {32967, -1}},        {"select9", {159, -1}},
    {"select10", {160, -1}},      {"select11", {161, -1}},         {"select12", {33196, -1}},
    {"select13", {32963, -1}},    {"select14", {162, -1}},         {"select15", {163, -1}},
    {"select15_1", {33309, -1}},  {"select15_2", {33308, -1}},     {"select16", {32910, -1}},
    {"select17", {164, -1}},      {"select18", {33204, -1}},       {"select19", {33260, -1}},
    {"select20", {32957, -1}},    {"select21", {32958, -1}},       {"select22", {32959, -1}},
    {"select23", {32962, -1}},    {"select24", {32965, -1}},
    {"find.next", {32932, -1}},   {"find.repl", {167, -1}},        {"find.photo", {344, -1}},
    {"inspos2", {246, 60108}},    {"inspos3", {247, 60110}},       {"insline1", {249, 1054}},
    {"insline2", {248, 1052}},    {"insline3", {250, 1053}},       {"insshape1", {252, 60116}},
    {"insshape2", {253, 60117}},  {"insshape3", {254, 60115}},     {"atxt1", {70, 1044}},
    {"atxt2", {71, 1045}},        {"atxt3", {86, 1050}},           {"atxt4", {81, 1049}},
    {"atxt5", {82, 1051}},        {"atxt6", {76, 1040}},           {"atxt7", {72, 1018}},
    {"atxt8", {73, 1039}},        {"atxt9", {74, 1043}},           {"atxt10", {75, 1047}},
    {"atxt11", {85, 1048}},       {"atxt12", {79, 1036}},          {"atxt13", {80, 1037}},
    {"atxt14", {78, 1041}},       {"atxt15", {83, 1046}},          {"atxt16", {77, 1038}},
    {"atxtgr", {84, 1042}},       {"arr4fw", {32911, 60018}},      {"arr2front", {382, 60019}},
    {"arr4bw", {32912, 60020}},   {"arr2back", {383, 60021}},      {"arr1lt", {33112, 60014}},
    {"arr1ct", {33114, 60013}},   {"arr1rt", {33115, 60016}},      {"arr3top", {33116, 60017}},
    {"arr3mdl", {33117, 60015}},  {"arr3bot", {33118, 60012}},     {"insanchr", {169, 970}},
    {"insunachr", {33011, 966}},  {"shwbox", {181, -1}},           {"shwlns", {179, -1}},
    {"shwsmb", {177, -1}},        {"shwfld", {175, -1}},           {"shwplns", {176, -1}},
    {"shwcmm", {33242, -1}},      {"showgrid", {33237, -1}},       {"showrulr", {33238, -1}},
    {"showstts", {59393, -1}},    {"blank", {32996, -1}},
};

constexpr SRow<XMLRibbonFiller::SComboInfo> kCombos[] = {
    {"fontface", {32802u, 0, 108, 143, 4096u}}, {"fontsize", {32803u, 0, 38, 143, 0u}},
    {"displvl", {183u, 0, 55, 143, 0u}},        {"zoomlvl", {32779u, 0, 88, 143, 0u}},
    {"groups", {32871u, 0, 130, 143, 0u}},
};
constexpr SRow<XMLRibbonFiller::SCheckBoxInfo> kCheckBoxes[] = {
    {"showgrid", {33237u}},
};
constexpr SRow<XMLRibbonFiller::SLauncherInfo> kLaunchers[] = {
    {"font", {32802u}},
    {"lines", {33062u}},
    {"box", {33061u}},
    {"chart", {33047u}},
};
constexpr SRow<XMLRibbonFiller::SToolTipInfo> kToolTipImages[] = {
    {"font", {60121}},
    {"lines", {60122}},
    {"box", {60119}},
    {"chart", {60120}},
};
constexpr SRow<XMLRibbonFiller::SGalleryInfo> kGalleries[] = {
    {"boxtempl", {935u, 60066, 50, 2, 6}},
};

// The application menu: style flags 0x10000000 on an entry of the menu, 0x18000000 on an
// entry of a sub-menu. "prepare.proptect" is spelled so in the document too.
constexpr SRow<XMLFileMenuFiller::SItemInfo> kFileMenuItems[] = {
    {"new", {57600, 60309, 268435456u}},
    {"open", {57601, 60310, 268435456u}},
    {"import", {310, 60302, 268435456u}},
    {"save", {57603, 60326, 268435456u}},
    {"saveas", {57604, 60327, 268435456u}},
    {"saveas.10", {932, 60328, 402653184u}},
    {"saveas.10templ", {929, 60329, 402653184u}},
    {"saveas.9", {934, 60328, 402653184u}},
    {"saveas.xml", {928, 60334, 402653184u}},
    {"saveas.jpeg", {996, 1055, 402653184u}},
    {"saveas.all", {57604, 60327, 402653184u}},
    {"print", {57607, 60312, 268435456u}},
    {"print.now", {57607, 60312, 402653184u}},
    {"print.preview", {57609, 60314, 402653184u}},
    {"print.setup", {57606, 60313, 402653184u}},
    {"prepare", {33155, 60311, 268435456u}},
    {"prepare.proptect", {32929, 60316, 402653184u}},
    {"prepare.props", {132, 60315, 402653184u}},
    {"send", {57612, 60336, 268435456u}},
    {"pub", {938, 60325, 268435456u}},
    {"pub.ppt", {302, 60322, 402653184u}},
    {"pub.pdf", {305, 60321, 402653184u}},
    {"pub.doc", {303, 60317, 402653184u}},
    {"pub.qyv", {32874, 60320, 402653184u}},
    {"pub.html", {304, 60318, 402653184u}},
    {"pub.prn", {306, 60323, 402653184u}},
    {"set.opt", {242, 964, 268435456u}},
    {"close", {57602, 60300, 268435456u}},
};

} // namespace

std::span<const SRow<XMLRibbonFiller::SGroupInfo>> Groups()
{
    return kGroups;
}
std::span<const SRow<XMLRibbonFiller::SButtonInfo>> Buttons()
{
    return kButtons;
}
std::span<const SRow<XMLRibbonFiller::SMenuItemInfo>> MenuItems()
{
    return kMenuItems;
}
std::span<const SRow<XMLRibbonFiller::SComboInfo>> Combos()
{
    return kCombos;
}
std::span<const SRow<XMLRibbonFiller::SCheckBoxInfo>> CheckBoxes()
{
    return kCheckBoxes;
}
std::span<const SRow<XMLRibbonFiller::SLauncherInfo>> Launchers()
{
    return kLaunchers;
}
std::span<const SRow<XMLRibbonFiller::SToolTipInfo>> ToolTipImages()
{
    return kToolTipImages;
}
std::span<const SRow<XMLRibbonFiller::SGalleryInfo>> Galleries()
{
    return kGalleries;
}
std::span<const SRow<XMLFileMenuFiller::SItemInfo>> FileMenuItems()
{
    return kFileMenuItems;
}

} // namespace kvx::nmZTUI::Ribbons::Tables
