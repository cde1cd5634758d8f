// Typed names combined with the folder they are typed in, in Windows and POSIX syntax: drives,
// shares, roots, "." and ".." runs, doubled separators; which texts are file names at all; and
// the folder, name and extension parts.

#include <gtest/gtest.h>

#include <climits>

#include "shell/RzPathSyntax.h"

namespace {

// One row of a table: Name as typed while in the folder Base, and the exact text CombinePath must
// return. The Windows and POSIX tables hold similar rows, which shows where the two syntaxes part.
struct TCombineCase {
  const char16_t* Base;
  const char16_t* Name;
  const char16_t* Expected;
};

TEST(PathSyntax, WindowsCombination) {
  // A name starting with one separator keeps the base's drive or share, while a name with its own
  // drive or share replaces the base. For a share the root is \\srv\share, so climbing three
  // folders from \\srv\share\d still ends there. An empty name gives an empty result, not the
  // folder.
  const TCombineCase cases[] = {
      {u"C:\\a\\b", u"..\\x.jpg", u"C:\\a\\x.jpg"},
      {u"C:\\a\\b", u"\\x.jpg", u"C:\\x.jpg"},
      {u"C:\\a\\b", u"D:", u"D:\\"},
      {u"C:\\a\\b", u"D:\\y\\z.txt", u"D:\\y\\z.txt"},
      {u"C:\\a\\b", u"\\\\srv\\share\\f.txt", u"\\\\srv\\share\\f.txt"},
      {u"C:\\a\\b", u"", u""},
      {u"C:\\a\\b", u".\\x", u"C:\\a\\b\\x"},
      {u"C:\\a\\b", u"...\\x", u"C:\\x"},           // three dots climb two folders
      {u"C:\\a\\b", u"..\\..\\..\\..\\x", u"C:\\x"},  // never above the drive's root
      {u"C:\\", u"x.txt", u"C:\\x.txt"},
      {u"C:\\", u"..\\x.txt", u"C:\\x.txt"},
      {u"C:\\a\\b\\", u"x.txt", u"C:\\a\\b\\x.txt"},
      {u"C:\\a", u"sub\\\\x.txt", u"C:\\a\\sub"},    // a doubled separator ends the walk
      {u"C:\\a", u"sub\\", u"C:\\a\\sub"},
      {u"\\\\srv\\share\\d", u"\\x.txt", u"\\\\srv\\share\\x.txt"},
      {u"\\\\srv\\share\\d", u"..\\..\\..\\x.txt", u"\\\\srv\\share\\x.txt"},
      {u"a\\b", u"..\\..\\..\\x", u"x"},  // a base without a root loses whole components
      {u"a\\b", u"\\x", u"\\x"},
  };
  // The inputs are added to the message because the compared results alone do not tell which row
  // failed.
  for (const TCombineCase& c : cases)
    EXPECT_EQ(CombinePath(WindowsPathSyntax(), c.Base, c.Name), String(c.Expected))
        << UTF8Encode(c.Base) << " + " << UTF8Encode(c.Name);
}

TEST(PathSyntax, PosixCombination) {
  // A colon or backslash is an ordinary character here, so "C:" typed in /a names the file /a/C:.
  // Going up from "/" stays at "/".
  const TCombineCase cases[] = {
      {u"/a/b", u"../x.jpg", u"/a/x.jpg"},
      {u"/a/b", u"/x.jpg", u"/x.jpg"},
      {u"/a/b", u"./c/./x", u"/a/b/c/x"},
      {u"/a/b", u"../../../x", u"/x"},
      {u"/a/b", u".../x", u"/a/b/.../x"},  // only "." and ".." are special here
      {u"/a/b", u"c//x", u"/a/b/c/x"},     // the system reads "c//x" as "c/x"
      {u"/a/b/", u"x", u"/a/b/x"},
      {u"/", u"x", u"/x"},
      {u"/", u"..", u"/"},
      {u"/a", u"C:", u"/a/C:"},
      {u"/a", u"a\\b.txt", u"/a/a\\b.txt"},
      {u"/a", u"", u""},
  };
  for (const TCombineCase& c : cases)
    EXPECT_EQ(CombinePath(PosixPathSyntax(), c.Base, c.Name), String(c.Expected))
        << UTF8Encode(c.Base) << " + " << UTF8Encode(c.Name);
}

TEST(PathSyntax, WhichTextsAreFileNames) {
  const TRzPathSyntax& windows = WindowsPathSyntax();
  // Two separators are accepted at the start, as in a share name. Quotation marks pass too, so a
  // text of several quoted names is not refused.
  for (const char16_t* good : {u"chart.jpg", u"\\\\srv\\share\\x", u"C:\\a\\b.txt", u"a b", u"\"a\" \"b\""})
    EXPECT_TRUE(windows.IsValidFileName(good)) << UTF8Encode(good);
  // Two separators inside a name and three at its start are refused, though the share form above
  // is valid.
  for (const char16_t* bad : {u"a/b", u"a<b", u"a>b", u"a|b", u"a\\\\b", u"\\\\\\x"})
    EXPECT_FALSE(windows.IsValidFileName(bad)) << UTF8Encode(bad);

  const TRzPathSyntax& posix = PosixPathSyntax();
  for (const char16_t* good : {u"chart.jpg", u"a|b<c>", u"a\\\\b", u"/x//y", u"图表.jpg"})
    EXPECT_TRUE(posix.IsValidFileName(good)) << UTF8Encode(good);
  // Joined from pieces, because a literal with a null inside would be cut at the null when
  // converted to String.
  EXPECT_FALSE(posix.IsValidFileName(String(u"a") + u'\0' + u"b"));
  // The limit applies to one component and not to the whole text: "/tmp/" does not count, or the
  // name of exactly NAME_MAX characters below would fail as well.
  EXPECT_FALSE(posix.IsValidFileName(u"/tmp/" + String(NAME_MAX + 1, u'n')));
  EXPECT_TRUE(posix.IsValidFileName(u"/tmp/" + String(NAME_MAX, u'n')));
}

TEST(PathSyntax, PathLimits) {
  EXPECT_FALSE(WindowsPathSyntax().ExceedsPathLimit(String(260, u'a')));
  EXPECT_TRUE(WindowsPathSyntax().ExceedsPathLimit(String(261, u'a')));
  // Counted in the bytes the system sees: three bytes for each of these.
  const String wide(PATH_MAX / 3, u'图');
  // With a PATH_MAX of 4096, 1365 of these characters make 4095 bytes, which still fits; adding
  // "ab" makes 4097. The last check shows that exactly PATH_MAX bytes is already too long.
  EXPECT_FALSE(PosixPathSyntax().ExceedsPathLimit(wide.substr(0, (PATH_MAX - 1) / 3)));
  EXPECT_TRUE(PosixPathSyntax().ExceedsPathLimit(wide + u"ab"));
  EXPECT_TRUE(PosixPathSyntax().ExceedsPathLimit(String(PATH_MAX, u'a')));
}

TEST(PathSyntax, FolderNameAndExtensionParts) {
  const TRzPathSyntax& windows = WindowsPathSyntax();
  // The folder part keeps its closing separator, so folder and name joined give the original text.
  EXPECT_EQ(ExtractFolderPart(windows, u"C:\\temp\\*.txt"), u"C:\\temp\\");
  EXPECT_EQ(ExtractNamePart(windows, u"C:\\temp\\*.txt"), u"*.txt");
  // A drive's colon ends the folder part even when no separator follows.
  EXPECT_EQ(ExtractNamePart(windows, u"C:x.txt"), u"x.txt");
  // A dot in a folder's name does not start an extension.
  EXPECT_EQ(ExtractExtension(windows, u"C:\\a.b\\file"), u"");
  EXPECT_EQ(ExtractExtension(windows, u"my.file"), u".file");
  // A closing dot gives ".", which differs from the empty result for a name without a dot.
  EXPECT_EQ(ExtractExtension(windows, u"chart."), u".");
  // The ending decides, in either letter case; a file named just "lnk" has no extension and does
  // not match.
  EXPECT_TRUE(windows.MayBeShortcut(u"C:\\x\\Link.LNK"));
  EXPECT_FALSE(windows.MayBeShortcut(u"C:\\x\\lnk"));

  const TRzPathSyntax& posix = PosixPathSyntax();
  EXPECT_EQ(ExtractFolderPart(posix, u"sub/*.txt"), u"sub/");
  EXPECT_EQ(ExtractNamePart(posix, u"a\\b.txt"), u"a\\b.txt");
  EXPECT_EQ(ExtractFolderPart(posix, u"chart"), u"");
  EXPECT_EQ(ExtractExtension(posix, u"/a.d/chart.JPG"), u".JPG");
}

TEST(PathSyntax, LetterCase) {
  // Ignoring case reaches beyond ASCII: Ä and ä count as the same letter.
  EXPECT_TRUE(WindowsPathSyntax().SameName(u"C:\\Temp\\Ä.TXT", u"c:\\temp\\ä.txt"));
  EXPECT_FALSE(PosixPathSyntax().SameName(u"/tmp/A.txt", u"/tmp/a.txt"));
}

}  // namespace
