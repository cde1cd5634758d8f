#pragma once
// The clipboard: TClipboard and the process's Clipboard(). Everything goes through the window
// system's clipboard (X11 selection or the headless in-process store) as MIME representations;
// clipboard format numbers map onto them:
//   CF_TEXT, CF_UNICODETEXT  text/plain;charset=utf-8
//   CF_BITMAP                image/bmp or image/png
//   CF_ENHMETAFILE           image/x-emf
//   CF_HDROP                 text/uri-list
//   a registered format      its own name as the MIME type
//   a picture format number  the MIME type of the picture class bound to it
//                            (RegisterPictureClipboardFormat, e.g. 87 for JPEG images)
//
// Open/Close nest. While the clipboard is open, the first write replaces what was there and
// later writes add representations; the lot is handed to the window system in one piece by the
// last Close. A write outside Open/Close is a session of its own.

#include <string>
#include <vector>

#include "platform/classes/Persistent.h"
#include "platform/controls/WindowSystem.h"
#include "platform/system/Exceptions.h"

FG_DECLARE_EXCEPTION(EClipboardException, Exception);

enum : Word {
  CF_TEXT = 1,
  CF_BITMAP = 2,
  CF_UNICODETEXT = 13,
  CF_ENHMETAFILE = 14,
  CF_HDROP = 15,
};

// A process-wide number (0xC000 up) for a named format; the same name, in any case, gives the
// same number. EClipboardException for an empty name.
Word RegisterClipboardFormat(const String& name);
// The registered name of a format number; empty for the predefined and unknown ones.
String GetClipboardFormatName(Word format);
// Binds a format number to a picture class by its class name ("TJPEGImage"): such pictures go
// on the clipboard in their own file form and HasFormat(format) sees them. EClipboardException
// for a class the clipboard cannot carry.
void RegisterPictureClipboardFormat(Word format, const String& graphicClassName);

class TClipboard : public TPersistent {
public:
  TClipboard() = default;
  TClipboard(const TClipboard&) = delete;
  TClipboard& operator=(const TClipboard&) = delete;

  void Open();
  // Closing a clipboard that is not open does nothing.
  void Close();
  // Empties the clipboard (at once, or at the last Close when open).
  void Clear();

  // Unicode text; "" when there is none.
  String AsText();
  void SetAsText(const String& value);
  // Puts raw data under a format: CF_UNICODETEXT takes UTF-16 and CF_TEXT ANSI text (each up to
  // the first zero character), a registered format the bytes as they are.
  void SetBuffer(Word format, const void* buffer, Integer size);
  // The raw data of a registered format; empty when not on offer.
  std::string GetBuffer(Word format);

  bool HasFormat(Word format);

  // Pictures: a TPicture, TBitmap, TMetafile, TJPEGImage or other graphic goes on the clipboard
  // (bitmaps as BMP and PNG, metafiles as EMF, JPEG images as JPEG, other pictures as PNG).
  // nullptr raises EClipboardException.
  void Assign(TPersistent* source) override;

protected:
  // A TPicture, TBitmap or TMetafile takes the picture on the clipboard (TPicture: a bitmap,
  // else a metafile, else a registered picture class); "Cannot assign" when none fits.
  void AssignTo(TPersistent* dest) override;

private:
  // Starts a write: inside Open/Close the first write of the session empties the clipboard.
  void Adding();
  void Put(std::string mimeType, std::string data);
  // The offered data for a MIME type: the pending session's when it has written, else the
  // window system's.
  std::vector<std::string> Formats();
  std::string Data(const std::string& mimeType);

  Integer FOpenRefCount = 0;
  bool FEmptied = false;
  std::vector<TClipboardItem> FPending;
};

// The process's clipboard, created on first use.
TClipboard* Clipboard();
