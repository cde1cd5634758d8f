#include "shell/RzShellPlaces.h"

#include "platform/shellns/ShellFileInfo.h"
#include "platform/shellns/ShlObj.h"
#include "platform/system/Exceptions.h"
#include "platform/system/NumberText.h"
#include "platform/system/Registry.h"
#include "platform/system/FileUtils.h"
#include "platform/system/StringUtils.h"
#include "shell/RzShellUtils.h"

namespace {

constexpr TCSIDL kDefaultPlaces[5] = {csidlRecent, csidlDesktop, csidlPersonal, csidlDrives, csidlNetwork};

// Ids that name no folder a place can show.
bool IsUsableFolderId(Integer Id) {
  if (Id < 0 || Id > 61) return false;
  for (Integer unusable : {12, 15, 50, 51, 52, 60})
    if (Id == unusable) return false;
  return true;
}

// A folder this system does not have shows the common documents' icon, or the plain folder's
// when that is missing too.
Integer SpecialFolderIcon(TCSIDL Csidl) {
  for (TCSIDL candidate : {Csidl, csidlCommonDocuments}) {
    try {
      return GetSpecialFolderIconIndex(candidate, SHGFI_LARGEICON);
    } catch (const Exception&) {
    }
  }
  return 0;
}

String DisplayNameOf(PCItemIDList IdList) {
  String name;
  GetAbsPidlDisplayName(IdList, name);
  if (name.empty()) {
    // Not every folder has an in-folder name: the desktop parses its normal one.
    GetPidlDisplayName(nullptr, IdList, nkNormal, name);
  }
  return name;
}

// A place from one policy value; nullptr when the value is missing or its type cannot be read.
std::unique_ptr<TRzPlaceData> PlaceFromValue(TRegistry& Registry, Integer Slot) {
  const String name = u"Place" + IntToStr(Slot);
  TRegDataInfo info;
  if (!Registry.GetDataInfo(name, info)) return nullptr;
  if (info.RegData == rdString || info.RegData == rdExpandString) {
    const String text = Registry.ReadString(name);
    if (!Trim(text).empty()) return TRzPlaceData::ForPath(text);
    return TRzPlaceData::ForSpecialFolder(kDefaultPlaces[Slot]);
  }
  if (info.RegData == rdInteger) {
    const Integer id = Registry.ReadInteger(name);
    return TRzPlaceData::ForSpecialFolder(IsUsableFolderId(id) ? static_cast<TCSIDL>(id) : kDefaultPlaces[Slot]);
  }
  // Binary or unknown data is no folder id: the slot keeps its usual place rather than the whole
  // form failing to open over one odd policy value.
  return TRzPlaceData::ForSpecialFolder(kDefaultPlaces[Slot]);
}

}  // namespace

std::unique_ptr<TRzPlaceData> TRzPlaceData::ForSpecialFolder(TCSIDL Csidl) {
  auto place = std::make_unique<TRzPlaceData>();
  place->CSIDL = Csidl;
  PItemIDList idList = nullptr;
  if (GetSpecialFolderPidl(0, Csidl, idList) >= 0 && idList != nullptr) {
    place->Caption = DisplayNameOf(idList);
    CoTaskMemFree(idList);
  }
  place->ImageIndex = SpecialFolderIcon(Csidl);
  return place;
}

std::unique_ptr<TRzPlaceData> TRzPlaceData::ForPath(const String& Text) {
  auto place = std::make_unique<TRzPlaceData>();
  String path = ExpandPlaceText(Text);
  if (path.size() > 1 && path.back() == u'/') path.pop_back();
  place->CSIDL = csidlNone;
  if (path.size() > 3) {
    place->Caption = ExtractFileName(path);
  } else {
    PItemIDList idList = nullptr;
    if (PathToPidl(path, idList) >= 0 && idList != nullptr) {
      place->Caption = DisplayNameOf(idList);
      CoTaskMemFree(idList);
    }
  }
  place->Path = path;
  place->ImageIndex = GetPathIconIndex(path, SHGFI_LARGEICON);
  return place;
}

TRzPlacesList ReadPlacesBar() {
  TRzPlacesList places;
  TRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_CURRENT_USER);
  if (!registry.OpenKeyReadOnly(kPlacesBarKey)) {
    for (TCSIDL csidl : kDefaultPlaces) places.push_back(TRzPlaceData::ForSpecialFolder(csidl));
    return places;
  }
  for (Integer slot = 0; slot < 5; ++slot)
    if (auto place = PlaceFromValue(registry, slot)) places.push_back(std::move(place));
  return places;
}
