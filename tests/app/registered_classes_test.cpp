// The registries the program fills before it creates its forms, against what the form files in the
// source tree name: every class of a component in them, and the text of every form a library or the
// program reads. However the libraries are linked, a class missing here fails a form at run time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ForceGaugeClasses.h"
#include "export/dialog/QExport4DialogClasses.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormText.h"
#include "platform/controls/Forms.h"

namespace {

std::vector<TFormItem> ParseFormFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return ParseFormText(UTF8ToString(text.str()));
}

}  // namespace

TEST(RegisteredClasses, EveryFormFileFindsItsTextAndTheClassesItNames) {
  RegisterForceGaugeClasses();
  RegisterExportDialogClasses();
  Integer forms = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FG_SOURCE_DIR "/resources/forms")) {
    if (entry.path().extension() != ".dfm") continue;
    ++forms;
    const std::string file = entry.path().filename().string();
    const std::vector<TFormItem> items = ParseFormFile(entry.path());
    bool root = true;
    for (const TFormItem& item : items) {
      if (item.Kind != fiObject) continue;
      if (root) {
        // The form itself is made by its own code, which reads the registered text; the widget
        // demo registers its own.
        if (file != "WidgetsDemo.dfm") {
          EXPECT_NE(FindFormText(item.ClassName), nullptr) << file;
        }
        root = false;
        continue;
      }
      EXPECT_NE(GetClass(item.ClassName), nullptr) << file << " line " << item.Line << ": " << UTF8Encode(item.ClassName);
    }
  }
  EXPECT_GE(forms, 10);
}
