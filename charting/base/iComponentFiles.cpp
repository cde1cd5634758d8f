// The component's files: its published properties as a property text file, and its picture as
// a BMP file.

#include "charting/base/iComponent.h"
#include "charting/base/iPropertyText.h"

namespace {

// What a property file leaves out unless OptionSaveAllProperties asks for everything: where
// the control sits and how it behaves on its form.
constexpr const char16_t* kLayoutProperties[] = {u"Left", u"Top", u"Width", u"Height", u"Align", u"Cursor",
                                                 u"ShowHint", u"Tag", u"Visible", u"Enabled", u"Hint",
                                                 u"HelpContext"};

}  // namespace

void TiComponent::SavePropertiesToFile(const String& FileName) {
  try {
    TStringList exclusions;
    exclusions.Add(u"Name");
    if (!FOptionSaveAllProperties)
      for (const char16_t* name : kLayoutProperties) exclusions.Add(name);
    TStringList lines;
    lines.Add(u"File Type = " + ClassName());
    WritePropertiesToList(this, String(), &lines, false, &exclusions);
    lines.SaveToFile(FileName, CP_ACP);
  } catch (const Exception& e) {
    throw Exception(u"Error Saving Properties - " + e.Message());
  }
}

void TiComponent::LoadPropertiesFromFile(const String& FileName) {
  try {
    TStringList lines;
    lines.LoadFromFile(FileName, CP_ACP);
    BeginUpdate();
    // The bracket closes on every way out: a control left inside it would never repaint again.
    try {
      ReadPropertiesFromList(this, String(), &lines);
    } catch (...) {
      EndUpdate();
      throw;
    }
    EndUpdate();
  } catch (const Exception& e) {
    throw Exception(u"Error Loading Properties - " + e.Message());
  }
}

void TiComponent::SaveImageToBitmap(const String& FileName) {
  HandleNeeded();
  PaintToBitmap()->SaveToFile(FileName);
}
