// GetOpenFileNameW and GetSaveFileNameW: what the structure carries in and what comes back.

#include <gtest/gtest.h>

#include "platform/controls/CommDlg.h"
#include "platform/controls/FileDialogs.h"
#include "tests/platform/controls/FileDialogFixture.h"

namespace {

using GetFileNameTest = FileDialogTest;

// A structure over a name buffer of the given size, as callers fill it.
struct TOfn {
  // The buffer starts as all NULs, so a Name shorter than Size is already terminated. The copy
  // isn't bounds-checked: a longer Name would write past the end of File.
  explicit TOfn(std::size_t Size, const String& Name = String()) : File(Size, Char(0)) {
    std::copy(Name.begin(), Name.end(), File.begin());
    // Ofn borrows File's storage, so File must not be resized while Ofn is in use, and a copied
    // TOfn would still point into the original's buffer.
    Ofn.lpstrFile = File.data();
    Ofn.nMaxFile = static_cast<DWORD>(Size);
  }
  // The buffer's strings up to the first empty one, joined by "|".
  String Returned() const {
    String text;
    // Each step skips one string and its NUL. The loop ends only at an empty string, so the buffer
    // must hold two NULs in a row after the last name.
    for (const Char* s = File.data(); *s != 0; s += std::char_traits<Char>::length(s) + 1)
      text += (text.empty() ? u"" : u"|") + String(s);
    return text;
  }
  std::vector<Char> File;
  OPENFILENAMEW Ofn;
};

// Pairs of description and pattern. The last written \0 ends the final pattern, and the literal's
// own NUL is the empty string that ends the list. Filter indexes count pairs from 1, so 2 is
// Markdown.
const Char TextFilter[] = u"Text (*.txt)\0*.txt\0Markdown\0*.md\0All files\0*.*\0";

TEST_F(GetFileNameTest, OneNameComesBackWithItsOffsetsFilterIndexAndTitle) {
  struct Case {
    String typed;
    DWORD filterIndex;         // in
    const Char* defExt;
    String chosen;             // under root
    Word extension;            // counted from the name's start; 0: none
    DWORD filterIndexOut;
    bool extensionDifferent;
  };
  const Case cases[] = {
      {u"notes.txt", 2, nullptr, u"notes.txt", 6, 2, false},
      {u"Makefile", 3, nullptr, u"Makefile", 0, 3, false},
      {u"archive.tar.gz", 3, u"txt", u"archive.tar.gz", 12, 3, true},
      {u"report", 1, u"md", u"report.txt", 7, 1, true},  // the type's extension
      {u"x.", 3, nullptr, u"x.", 0, 3, false},
      {u"docs/c.md", 0, u"md", u"docs/c.md", 2, 1, false},  // index 0 is the first type
  };
  for (const Case& c : cases) {
    TOfn ofn(260);
    ofn.Ofn.lStructSize = 76;  // any size is accepted
    ofn.Ofn.lpstrFilter = TextFilter;
    ofn.Ofn.nFilterIndex = c.filterIndex;
    ofn.Ofn.lpstrInitialDir = root.c_str();
    ofn.Ofn.lpstrDefExt = c.defExt;
    // OFN_EXTENSIONDIFFERENT is set on the way in, so the cases that expect false show that the
    // call clears it.
    ofn.Ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXTENSIONDIFFERENT;
    Char title[8] = {};
    ofn.Ofn.lpstrFileTitle = title;
    // The size includes the NUL, which leaves seven characters: "Makefile" comes back as
    // "Makefil".
    ofn.Ofn.nMaxFileTitle = 8;
    QueueFileDialogInput(c.typed);
    ASSERT_TRUE(GetSaveFileNameW(&ofn.Ofn)) << UTF8Encode(c.typed);
    const String chosen = root + c.chosen;
    EXPECT_EQ(chosen, ofn.Returned());
    EXPECT_EQ(chosen.rfind(u'/') + 1, ofn.Ofn.nFileOffset);
    // Both offsets count from the start of the full path, so the table's extension is shifted by
    // the name's offset. For "archive.tar.gz" only the last dot counts, giving 12 past the name.
    // No extension stays a plain 0, as for "x." with nothing after its dot.
    EXPECT_EQ(c.extension ? ofn.Ofn.nFileOffset + c.extension : 0, ofn.Ofn.nFileExtension) << UTF8Encode(c.typed);
    EXPECT_EQ(c.filterIndexOut, ofn.Ofn.nFilterIndex);
    EXPECT_EQ(c.extensionDifferent, (ofn.Ofn.Flags & OFN_EXTENSIONDIFFERENT) != 0) << UTF8Encode(c.typed);
    EXPECT_EQ(ExtractFileName(chosen).substr(0, 7), String(title));  // cut to the title buffer
    EXPECT_EQ(0u, CommDlgExtendedError());
  }
  // Calling back() on an empty list would be undefined, so this has to stop the test first.
  ASSERT_FALSE(ShownDialogs().empty());
  EXPECT_EQ(dkSave, ShownDialogs().back().Kind);
  EXPECT_EQ(u"Save As", ShownDialogs().back().Caption);
}

TEST_F(GetFileNameTest, SeveralNamesComeBackAsTheFolderFollowedByEachName) {
  const String docs = root + u"docs";
  struct Case {
    std::function<void(TForm*)> pick;
    String returned;
    Word offset;
    Word extension;
  };
  const Case cases[] = {
      {[](TForm* d) {
         ClickRow(d, u"a.txt");
         // Ctrl adds this row to the selection; a plain click would replace the first one.
         ClickRow(d, u"c.md", {ssCtrl});
         TTestDriver::Key(VK_RETURN);
       },
       docs + u"|a.txt|c.md", static_cast<Word>(docs.size() + 1), 0},
      // A file of another folder keeps its folder.
      {[&](TForm* d) { TypeName(d, u"\"b.txt\" \"" + root + u"notes.txt\""); }, docs + u"|b.txt|" + root + u"notes.txt",
       static_cast<Word>(docs.size() + 1), 0},
      // One file alone is its full name, still ended by an empty string.
      {[](TForm* d) { TypeName(d, u"b.txt"); }, docs + u"/b.txt", static_cast<Word>(docs.size() + 1),
       static_cast<Word>(docs.size() + 3)},
  };
  for (const Case& c : cases) {
    TOfn ofn(4096);
    ofn.Ofn.lpstrInitialDir = docs.c_str();
    ofn.Ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_EXPLORER;
    // Queued before the call because the dialog is modal: the step has to run while
    // GetOpenFileNameW is still waiting.
    QueueDialogStep(c.pick);
    ASSERT_TRUE(GetOpenFileNameW(&ofn.Ofn));
    EXPECT_EQ(c.returned, ofn.Returned());
    // Returned() puts one "|" where the buffer has one NUL, so the expected text's length is also
    // the index of the last name's terminator. The next character must be the empty string that
    // ends the list.
    EXPECT_EQ(0, ofn.File[c.returned.size()]);
    EXPECT_EQ(0, ofn.File[c.returned.size() + 1]);
    EXPECT_EQ(c.offset, ofn.Ofn.nFileOffset);
    EXPECT_EQ(c.extension, ofn.Ofn.nFileExtension);
  }
}

TEST_F(GetFileNameTest, NamesThatDoNotFitTheBufferFailWithTheSizeNeeded) {
  const String docs = root + u"docs";
  struct Case {
    bool multi;
    std::size_t needed;  // characters, every NUL included
  };
  // The 7 is a slash, five letters and one NUL. With several names the folder's NUL takes the
  // slash's place, and one more NUL closes the list.
  const Case cases[] = {
      {false, docs.size() + 7},                      // "<docs>/a.txt" NUL
      {true, docs.size() + 1 + 6 + 5 + 1},           // "<docs>" NUL "a.txt" NUL "c.md" NUL NUL
  };
  for (const Case& c : cases) {
    // The exact size and one character less pin the limit from both sides. Returned() would
    // overrun here: a single name that just fits leaves no room for a second NUL.
    for (const std::size_t size : {c.needed, c.needed - 1}) {
      TOfn ofn(size, u"start");
      ofn.Ofn.lpstrInitialDir = docs.c_str();
      ofn.Ofn.Flags = c.multi ? DWORD(OFN_ALLOWMULTISELECT | OFN_EXPLORER) : DWORD(0);
      QueueFileDialogInput(c.multi ? u"\"a.txt\" \"c.md\"" : u"a.txt");
      const bool fits = size == c.needed;
      EXPECT_EQ(fits, GetOpenFileNameW(&ofn.Ofn)) << size;
      EXPECT_EQ(fits ? 0u : DWORD(FNERR_BUFFERTOOSMALL), CommDlgExtendedError());
      if (!fits) {
        // On this failure the first character of the buffer carries the required size as a number,
        // replacing the "start" text.
        EXPECT_EQ(c.needed, std::size_t(ofn.File[0]));
      }
    }
  }
}

TEST_F(GetFileNameTest, CancelAndUnusableStructuresReturnFalseTellingWhich) {
  TOfn ofn(260, u"notes.txt");
  ofn.Ofn.lpstrFilter = TextFilter;
  ofn.Ofn.nFilterIndex = 2;
  ofn.Ofn.lpstrInitialDir = root.c_str();
  ofn.Ofn.lpstrTitle = u"Pick one";

  // A failure is reported until the next call, which clears it.
  OPENFILENAMEW noBuffer;
  EXPECT_FALSE(GetOpenFileNameW(&noBuffer));
  EXPECT_EQ(DWORD(CDERR_INITIALIZATION), CommDlgExtendedError());
  EXPECT_FALSE(GetOpenFileNameW(nullptr));
  EXPECT_EQ(DWORD(CDERR_INITIALIZATION), CommDlgExtendedError());

  QueueDialogStep([](TForm* d) {
    EXPECT_EQ(u"notes.txt", EditText(d));
    // Combo items count from 0, so this picks filter 1. The index still being 2 afterwards shows
    // that a cancelled dialog writes nothing back.
    TTestDriver::SelectItem(Get<TComboBox>(d, u"FilterCombo"), 0);
    Cancel(d);
  });
  EXPECT_FALSE(GetOpenFileNameW(&ofn.Ofn));
  // FALSE with error 0 is how a caller tells a cancel from a failure.
  EXPECT_EQ(0u, CommDlgExtendedError());
  EXPECT_EQ(u"notes.txt", ofn.Returned());
  EXPECT_EQ(2u, ofn.Ofn.nFilterIndex);
  ASSERT_EQ(1u, ShownDialogs().size());  // the unusable calls showed nothing
  EXPECT_EQ(u"Pick one", ShownDialogs()[0].Caption);
}

TEST_F(GetFileNameTest, OverwriteAndReadOnlyFlagsWork) {
  TOfn save(260);
  save.Ofn.lpstrInitialDir = root.c_str();
  save.Ofn.Flags = OFN_OVERWRITEPROMPT | OFN_READONLY;
  // The answer has to be waiting before the call, since the overwrite question comes up inside it.
  QueueMessageBoxAnswer(IDYES);
  QueueFileDialogInput(u"notes.txt");
  ASSERT_TRUE(GetSaveFileNameW(&save.Ofn));
  EXPECT_EQ(1u, ShownMessageBoxes().size());
  EXPECT_EQ(0u, save.Ofn.Flags & OFN_READONLY);  // a save dialog has no read-only box

  TOfn open(260);
  open.Ofn.lpstrInitialDir = root.c_str();
  open.Ofn.Flags = OFN_READONLY;  // the box shows, ticked
  QueueFileDialogInput(u"notes.txt");
  ASSERT_TRUE(GetOpenFileNameW(&open.Ofn));
  EXPECT_NE(0u, open.Ofn.Flags & OFN_READONLY);
}

}  // namespace
