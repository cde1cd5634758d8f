#pragma once
// The special-folder numbers and the kinds of display name.

#include "platform/system/Types.h"

// Each value's ordinal is its special-folder number; csidl_None1 to csidl_None6 fill the numbers
// that name no folder.
enum TCSIDL {
  csidlDesktop, csidlInternet, csidlPrograms, csidlControls, csidlPrinters, csidlPersonal, csidlFavorites,
  csidlStartup, csidlRecent, csidlSendTo, csidlBitBucket, csidlStartMenu, csidl_None1, csidlMyMusic,
  csidlMyVideo, csidl_None2, csidlDesktopDirectory, csidlDrives, csidlNetwork, csidlNethood, csidlFonts,
  csidlTemplates, csidlCommonStartMenu, csidlCommonPrograms, csidlCommonStartup, csidlCommonDesktopDirectory,
  csidlAppData, csidlPrintHood, csidlLocalAppData, csidlAltStartup, csidlCommonAltStartup,
  csidlCommonFavorites, csidlInternetCache, csidlCookies, csidlHistory, csidlCommonAppData, csidlWindows,
  csidlSystem, csidlProgramFiles, csidlMyPictures, csidlProfile, csidlSystemX86, csidlProgramFilesX86,
  csidlProgramFilesCommon, csidlProgramFilesCommonX86, csidlCommonTemplates, csidlCommonDocuments,
  csidlCommonAdminTools, csidlAdminTools, csidlConnections, csidl_None3, csidl_None4, csidl_None5,
  csidlCommonMusic, csidlCommonPictures, csidlCommonVideo, csidlResources, csidlResourcesLocalized,
  csidlCommonOEMLinks, csidlCDBurnArean, csidl_None6, csidlComputersNearMe, csidlNone
};

enum TRzNameKind { nkNormal, nkInFolder, nkForParsing, nkForEditing };

// The display-name flags each kind asks the folder for.
constexpr DWORD NameKindFlags(TRzNameKind Kind) {
  constexpr DWORD flags[] = {0x0000, 0x0001, 0x8000, 0x1001};
  return flags[Kind];
}
