/*
 * Words the reason a file could not be written as a sentence fragment with advice, chosen by
 * errno, by file mode or by the link in the way. The fragments start in lower case and have no
 * final full stop, so the caller supplies the sentence around them.
 */
#include "platform/system/FileWriteRefusal.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/system/Format.h"
#include "platform/system/StringUtils.h"

String WriteRefusalText(int Error, bool ByFolder) {
  const char16_t* text;
  switch (Error) {
    case EACCES:
    case EPERM:
      // ByFolder matters only for these two permission errors; the other causes read the same
      // either way.
      if (ByFolder) text = u"its folder does not let you make files in it (%s). Choose a folder you may write to";
      else if (Error == EACCES) text = u"the file is read-only (%s). Make it writable, or choose another name";
      else text = u"the file is protected from changes (%s). Remove its protection, or choose another name";
      break;
    case EROFS: text = u"its disk is read-only (%s). Choose a folder on a disk you may write to"; break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: text = u"its disk is full (%s). Make room on its disk, or choose another folder"; break;
    case ENOENT:
    case ENOTDIR: text = u"its folder does not exist (%s). Choose an existing folder"; break;
    case ENAMETOOLONG: text = u"its name is too long for its folder (%s). Choose a shorter name"; break;
    case EISDIR: text = u"it is a folder (%s). Choose a file name"; break;
    case ELOOP: text = u"it is a link that leads round in a circle (%s). Choose another name"; break;
    case EAGAIN: text = u"another program keeps putting files in its place (%s). Choose a folder only you may write to"; break;
    default: text = u"the system refused it (%s). Check its disk and folder, and try again"; break;
  }
  // Every text above needs exactly one %s, which receives the system's own wording.
  return Format(text, {UTF8ToString(std::strerror(Error))});
}

String NotAFileRefusalText(unsigned Mode) {
  if (S_ISFIFO(Mode)) return u"it is a named pipe (FIFO), not a file: what is written there goes to the program reading it. Choose a file name";
  if (S_ISSOCK(Mode)) return u"it is a socket, not a file. Choose a file name";
  // Whatever is left is called a device, so callers must rule out regular files and folders first.
  return u"it is a device, not a file. Choose a file name";
}

String ForeignLinkRefusalText(const String& Link) {
  // Link goes in as an argument, so a percent sign in its name is not read as a format.
  const String what = Link.empty() ? String(u"it is a link") : Format(u"it leads through %s, a link", {Link});
  return what + u" that another user made in a folder everyone may write to, and such a link is not followed. Remove the "
                u"link, or choose another name";
}
