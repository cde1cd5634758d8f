// Themes: named property schemes, read from the vendor's and the user's XML scheme files for
// the control's class and applied by setting published properties by name.

#include "charting/base/iPropertyText.h"
#include "charting/base/iVCLComponent.h"
#include "platform/system/FileUtils.h"
#include "platform/system/Registry.h"
#include "platform/system/StringUtils.h"

namespace {

const String kThemeKey = u"SOFTWARE\\Rorove\\Themes";
const String kVendorValue = u"Rorove Defined Theme Path";
const String kUserValue = u"User Defined Theme Path";

[[noreturn]] void Malformed() { throw Exception(u"Error Loading Scheme. XML File Malformed"); }

// The two paths under one root; values that are missing or blank leave the paths as they were.
void ReadThemePaths(HKEY Root, String& VendorPath, String& UserPath) {
  TRegistry registry(KEY_READ);
  registry.SetRootKey(Root);
  if (!registry.OpenKeyReadOnly(kThemeKey)) return;
  const String vendor = Trim(registry.ReadString(kVendorValue));
  const String user = Trim(registry.ReadString(kUserValue));
  if (!vendor.empty()) VendorPath = vendor;
  if (!user.empty()) UserPath = user;
}

// An unset path stays empty instead of becoming a lone delimiter.
String WithDelimiter(const String& Path) { return Path.empty() ? Path : IncludeTrailingPathDelimiter(Path); }

}  // namespace

void TiVCLComponent::GetThemePaths(String& VendorPath, String& UserPath) {
  VendorPath.clear();
  UserPath.clear();
  // The order decides: a machine value A stays A when the user's is blank, while a user value B is
  // written over it.
  ReadThemePaths(HKEY_LOCAL_MACHINE, VendorPath, UserPath);
  ReadThemePaths(HKEY_CURRENT_USER, VendorPath, UserPath);
  // Paths here use the platform's delimiter, so the file names built on them are real paths.
  VendorPath = WithDelimiter(VendorPath);
  UserPath = WithDelimiter(UserPath);
}

void TiVCLComponent::LoadThemes() {
  FThemeCategoryList.clear();
  String vendorPath, userPath;
  GetThemePaths(vendorPath, userPath);
  auto load = [this](const String& fileName, bool user) {
    if (!FileExists(fileName)) return;
    TiXMLMemoryStream stream;
    stream.LoadFromFile(fileName);
    LoadSchemeXML(stream, user);
  };
  // Vendor first: LoadSchemeXML adds to categories of the same name, so the user's schemes follow
  // the vendor's there.
  load(vendorPath + ClassName() + u".xml", false);
  load(userPath + ClassName() + u"User.xml", true);
}

// Walks the XML piece by piece: peek decides whether another element begins, next consumes it.
// SchemeTypes holds SchemeType elements, each with a Name and its Schemes; a Scheme holds a Name
// and Properties.
void TiVCLComponent::LoadSchemeXML(TStream& Stream, bool UserSchemes) {
  TiXMLMemoryStream xml;
  // A count of 0 copies the whole source from its start, wherever it stood.
  xml.CopyFrom(Stream, 0);
  xml.SetPosition(0);
  auto next = [&xml] {
    String piece;
    xml.GetNextPiece(piece);
    return piece;
  };
  auto peek = [&xml] {
    String piece;
    xml.PeekNextPiece(piece);
    return piece;
  };
  xml.GotoElementStart(u"SchemeTypes");
  while (peek() == u"SchemeType") {
    next();
    String categoryName;
    xml.GetElement(u"Name", categoryName);
    // The pointer is good until the list grows, which happens only in the next search, so it is
    // looked up afresh for each SchemeType.
    TiThemeCategory* category = nullptr;
    for (TiThemeCategory& c : FThemeCategoryList)
      if (SameText(c.Name, categoryName)) category = &c;
    if (category == nullptr) category = &FThemeCategoryList.emplace_back(TiThemeCategory{categoryName, {}});
    while (peek() == u"Scheme") {
      next();
      TiThemeScheme scheme;
      xml.GetElement(u"Name", scheme.Name);
      if (UserSchemes)
        scheme.Lines = std::make_unique<TiUserSchemeList>();
      else
        scheme.Lines = std::make_unique<TiRoroveSchemeList>();
      // Moving the scheme moves only the ownership, so this pointer remains valid. The scheme is
      // stored before its properties are read, which is why a malformed file can leave a partly
      // filled one.
      TStringList* lines = scheme.Lines.get();
      category->Schemes.push_back(std::move(scheme));
      xml.GotoElementStart(u"Properties");
      // An element Color with the text clRed gives the pieces Color, clRed and /Color, and the
      // line "Color = clRed". An empty Title gives only Title and /Title, and a line with no
      // value.
      while (peek() != u"/Properties") {
        // One element per property: its name is the path, its text the value as it stands.
        const String path = next();
        String value;
        bool isTag = false;
        xml.GetNextPiece(value, isTag);
        if (isTag) value.clear();  // an empty element: that was its end tag
        else next();
        if (!path.empty()) lines->Add(path + u" = " + value);
      }
      next();
      if (next() != u"/Scheme") Malformed();
    }
    // An unexpected element where a Scheme could begin ends the loop above and is caught here.
    if (next() != u"/SchemeType") Malformed();
  }
  if (next() != u"/SchemeTypes") Malformed();
}

const TiVCLComponent::TiThemeCategory& TiVCLComponent::Category(Integer CategoryIndex) const {
  if (CategoryIndex < 0 || CategoryIndex >= GetThemeCategoryCount())
    throw EListError(u"List index out of bounds (%d)", {CategoryIndex});
  return FThemeCategoryList[static_cast<std::size_t>(CategoryIndex)];
}

const TiVCLComponent::TiThemeScheme& TiVCLComponent::Scheme(Integer CategoryIndex, Integer SchemeIndex) const {
  // The category is checked first, so its index is the one reported when both are out of range.
  const TiThemeCategory& category = Category(CategoryIndex);
  if (SchemeIndex < 0 || SchemeIndex >= static_cast<Integer>(category.Schemes.size()))
    throw EListError(u"List index out of bounds (%d)", {SchemeIndex});
  return category.Schemes[static_cast<std::size_t>(SchemeIndex)];
}

String TiVCLComponent::GetThemeCategoryName(Integer CategoryIndex) const { return Category(CategoryIndex).Name; }

Integer TiVCLComponent::GetThemeCategorySchemeCount(Integer CategoryIndex) const {
  return static_cast<Integer>(Category(CategoryIndex).Schemes.size());
}

String TiVCLComponent::GetThemeCategorySchemeName(Integer CategoryIndex, Integer SchemeIndex) const {
  return Scheme(CategoryIndex, SchemeIndex).Name;
}

bool TiVCLComponent::GetThemeCategorySchemeIsUser(Integer CategoryIndex, Integer SchemeIndex) const {
  // The kind is kept in the type of the list that LoadSchemeXML chose, not in a field of its own.
  return dynamic_cast<TiUserSchemeList*>(Scheme(CategoryIndex, SchemeIndex).Lines.get()) != nullptr;
}

void TiVCLComponent::ApplyScheme(Integer CategoryIndex, Integer SchemeIndex) {
  TStringList* lines = Scheme(CategoryIndex, SchemeIndex).Lines.get();
  // Lines are applied in file order and nothing is caught: if one assignment throws, those made
  // before it stay.
  for (Integer i = 0; i < lines->Count(); ++i) {
    String name, value;
    SplitSchemeLine(lines->Strings(i), name, value);
    if (!name.empty()) SetPropertyValue(this, String(), Variant(value), name);
  }
}

void TiVCLComponent::SplitSchemeLine(const String& Line, String& Name, String& Value) {
  // Only the first "=" splits: in "Caption = a=b" it is at 8, so the name is Caption and the
  // value, from 10, is a=b.
  const std::size_t at = Line.find(u'=');
  if (at == String::npos) {
    Name.clear();
    Value.clear();
    return;
  }
  Name = Trim(Line.substr(0, at));
  // For "Title =", at is 6 and 8 exceeds the size of 7, so the value is empty; substr would throw
  // there. The character after "=" is dropped unseen, so lines need the separator that
  // LoadSchemeXML writes.
  Value = at + 2 <= Line.size() ? Line.substr(at + 2) : String();
}
