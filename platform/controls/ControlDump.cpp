#include "platform/controls/ControlDump.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/controls/Forms.h"

namespace {

std::string JsonString(const String& text) {
  std::string out = "\"";
  for (char c : UTF8Encode(text)) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

void DumpControl(std::string& out, const String& form, TControl* control) {
  TRect r = control->BoundsRect();
  if (TWinControl* parent = control->Parent()) {
    TPoint origin = parent->ClientToScreen(r.TopLeft());
    r = Bounds(origin.X, origin.Y, r.Width(), r.Height());
  }
  out += "{\"form\":" + JsonString(form) + ",\"name\":" + JsonString(control->Name()) +
         ",\"class\":" + JsonString(control->ClassName()) + ",\"parent\":" +
         JsonString(control->Parent() ? control->Parent()->Name() : String()) +
         ",\"text\":" + JsonString(control->Text()) + ",\"left\":" + std::to_string(r.Left) +
         ",\"top\":" + std::to_string(r.Top) + ",\"width\":" + std::to_string(r.Width()) +
         ",\"height\":" + std::to_string(r.Height()) +
         ",\"enabled\":" + (control->Enabled() ? "true" : "false") +
         ",\"visible\":" + (control->Visible() ? "true" : "false") + "}\n";
  if (auto* windowed = dynamic_cast<TWinControl*>(control))
    for (Integer i = 0; i < windowed->ControlCount(); ++i) DumpControl(out, form, windowed->Controls(i));
}

}  // namespace

const std::string& ControlDumpPath() {
  static const std::string path = [] {
    const char* value = std::getenv("FG_CONTROL_DUMP");
    return std::string(value ? value : "");
  }();
  return path;
}

std::string ControlDumpText() {
  std::string out;
  if (!Screen) return out;
  for (Integer i = 0; i < Screen->CustomFormCount(); ++i) {
    TCustomForm* form = Screen->CustomForms(i);
    if (form->IsShowing()) DumpControl(out, form->Name(), form);
  }
  return out;
}

void WriteControlDump(const std::string& path) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) return;  // a test's dump folder gone: nothing to tell the user
    file << ControlDumpText();
  }
  std::rename(temporary.c_str(), path.c_str());
}
