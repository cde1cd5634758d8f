// Display names and detail columns of namespace items.

#include <time.h>

#include <cctype>

#include "platform/shellns/MimeTypes.h"
#include "platform/shellns/ShellFolder.h"
#include "platform/system/DateTime.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/FileNameText.h"
#include "platform/system/Format.h"

namespace shellns {

namespace {

constexpr TDetailColumn kColumns[] = {
    {u"Name", LVCFMT_LEFT, 25, SHCOLSTATE_TYPE_STR | SHCOLSTATE_ONBYDEFAULT},
    {u"Size", LVCFMT_RIGHT, 10, SHCOLSTATE_TYPE_INT | SHCOLSTATE_ONBYDEFAULT},
    {u"Type", LVCFMT_LEFT, 20, SHCOLSTATE_TYPE_STR | SHCOLSTATE_ONBYDEFAULT},
    {u"Modified", LVCFMT_LEFT, 20, SHCOLSTATE_TYPE_DATE | SHCOLSTATE_ONBYDEFAULT},
};

String VirtualName(TItemKind Kind) {
  switch (Kind) {
    case ikHome: return u"Home";
    case ikComputer: return u"Computer";
    case ikNetwork: return u"Network";
    case ikTrash: return u"Trash";
    default: return u"";
  }
}

// Whole kilobytes rounded up, with the locale's thousands separator: the same text the shell
// list shows in its own size column, so the two never disagree.
String SizeText(UInt64 Bytes) {
  Double kilobytes = static_cast<Double>((Bytes + 1023) / 1024);
  return Format(u"%sKB", {Format(u"%.0n", {kilobytes})});
}

String ModifiedText(const TItemRecord& Item) {
  time_t seconds = static_cast<time_t>(Item.ModifiedSeconds);
  tm local {};
  if (localtime_r(&seconds, &local) == nullptr) return u"";
  TDateTime when = EncodeDateTime(static_cast<Word>(local.tm_year + 1900), static_cast<Word>(local.tm_mon + 1),
                                  static_cast<Word>(local.tm_mday), static_cast<Word>(local.tm_hour),
                                  static_cast<Word>(local.tm_min), 0, 0);
  return FormatDateTime(u"ddddd t", when);
}

}  // namespace

String ItemTypeName(const TItemRecord& Item) {
  if (Item.Kind != ikFile) return u"System Folder";
  if (Item.IsFolderLike) return u"File Folder";
  std::string comment = MimeTypeComment(MimeTypeOfName(Item.Name));
  if (!comment.empty()) {
    comment[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(comment[0])));
    return UTF8ToString(comment);
  }
  // Unknown kinds are named by their extension, as a file list always did.
  std::size_t dot = Item.Name.find_last_of('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == Item.Name.size()) return u"File";
  String extension = UTF8ToString(Item.Name.substr(dot + 1));
  for (auto& c : extension)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return extension + u" File";
}

const TDetailColumn* DetailColumn(Cardinal Column) {
  return Column < std::size(kColumns) ? &kColumns[Column] : nullptr;
}

String ItemDisplayName(const TShellFolder& Folder, const TItemRecord& Child, DWORD Flags) {
  bool parsing = (Flags & SHGDN_FORPARSING) != 0;
  bool inFolder = (Flags & SHGDN_INFOLDER) != 0;
  if (Child.Kind == ikComputer || Child.Kind == ikNetwork || Child.Kind == ikTrash)
    return parsing ? u"::" + VirtualName(Child.Kind) : VirtualName(Child.Kind);
  if (parsing && !inFolder) {
    auto path = Folder.ChildPath(Child);
    return path ? FileNameToString(*path) : u"";
  }
  if (Child.Kind == ikHome) return parsing ? FileNameToString(Child.Name) : VirtualName(ikHome);
  // Parsed back or edited and set again, the name must give the same bytes; shown, a byte that is
  // not UTF-8 reads U+FFFD (as the editor draws it too).
  return parsing || (Flags & SHGDN_FOREDITING) != 0 ? FileNameToString(Child.Name) : UTF8ToString(Child.Name);
}

String ItemDetail(const TShellFolder& Folder, const TItemRecord& Child, Cardinal Column) {
  switch (Column) {
    case 0: return ItemDisplayName(Folder, Child, SHGDN_INFOLDER);
    case 1: return Child.Kind == ikFile && !Child.IsFolderLike ? SizeText(Child.Size) : u"";
    case 2: return ItemTypeName(Child);
    case 3: return Child.Kind == ikFile || Child.Kind == ikMount ? ModifiedText(Child) : u"";
    default: return u"";
  }
}

}  // namespace shellns
