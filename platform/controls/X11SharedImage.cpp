// Back buffers in memory shared with the X server (MIT-SHM): presenting one is the server's single
// copy into the window, with no trip of the pixels through the connection.

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>

#include "platform/controls/X11Private.h"

// After Xlib, whose types it uses.
#include <X11/extensions/XShm.h>

namespace {

const cairo_user_data_key_t SharedImageKey{};

// What a shared back buffer holds besides its pixels; released with the surface.
struct TSharedImage {
  std::weak_ptr<TX11WindowSystem*> Alive;
  Display* Connection = nullptr;
  XShmSegmentInfo Segment{};
  XImage* Image = nullptr;
};

// The image's record only: its pixels are the segment's and its extra data is ours.
void FreeImageRecord(XImage* image) {
  image->data = nullptr;
  image->obdata = nullptr;
  XDestroyImage(image);
}

void ReleaseSharedImage(void* data) {
  auto* shared = static_cast<TSharedImage*>(data);
  // A connection already closed has let go of the segment with it.
  if (shared->Alive.lock()) XShmDetach(shared->Connection, &shared->Segment);
  FreeImageRecord(shared->Image);
  shmdt(shared->Segment.shmaddr);
  delete shared;
}

}  // namespace

TX11SharedImages::TX11SharedImages(Display* display, Visual* visual, int depth, std::weak_ptr<TX11WindowSystem*> alive)
    : FDisplay(display), FVisual(visual), FDepth(depth), FAlive(std::move(alive)) {
  const char* off = std::getenv("FG_X11_NO_SHM");
  if ((off != nullptr && *off != '\0') || !XShmQueryExtension(display)) return;
  // The server reads the pixels as they lie: its byte order must be the one cairo writes.
  const int native = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? LSBFirst : MSBFirst;
  FUsable = ImageByteOrder(display) == native;
}

cairo_surface_t* TX11SharedImages::Create(int width, int height) {
  if (!FUsable) return nullptr;
  auto shared = std::make_unique<TSharedImage>();
  shared->Alive = FAlive;
  shared->Connection = FDisplay;
  shared->Image = XShmCreateImage(FDisplay, FVisual, unsigned(FDepth), ZPixmap, nullptr, &shared->Segment,
                                  unsigned(width), unsigned(height));
  if (shared->Image == nullptr) return nullptr;
  const int stride = shared->Image->bytes_per_line;
  if (shared->Image->bits_per_pixel != 32 || stride != cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) {
    FreeImageRecord(shared->Image);
    FUsable = false;  // not the layout of a cairo image: the server would misread every row
    return nullptr;
  }
  shared->Segment.shmid = shmget(IPC_PRIVATE, std::size_t(stride) * std::size_t(height), IPC_CREAT | 0600);
  if (shared->Segment.shmid < 0) {  // the system's limits: this buffer goes the plain way
    FreeImageRecord(shared->Image);
    return nullptr;
  }
  void* address = shmat(shared->Segment.shmid, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {
    shmctl(shared->Segment.shmid, IPC_RMID, nullptr);
    FreeImageRecord(shared->Image);
    return nullptr;
  }
  shared->Segment.shmaddr = shared->Image->data = static_cast<char*>(address);
  shared->Segment.readOnly = True;
  // A server on another machine advertises the extension but cannot reach our memory: it refuses
  // the attachment, and this connection stays with plain images.
  XSync(FDisplay, False);
  TakeLastX11Error();
  XShmAttach(FDisplay, &shared->Segment);
  XSync(FDisplay, False);
  const bool attached = TakeLastX11Error() == 0;
  // Gone with its last user, also when the program ends without freeing it.
  shmctl(shared->Segment.shmid, IPC_RMID, nullptr);
  if (!attached) {
    FUsable = false;
    FreeImageRecord(shared->Image);
    shmdt(address);
    return nullptr;
  }
  cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(address),
                                                                 CAIRO_FORMAT_ARGB32, width, height, stride);
  cairo_surface_set_user_data(surface, &SharedImageKey, shared.release(), ReleaseSharedImage);
  return surface;
}

bool TX11SharedImages::Put(cairo_surface_t* surface, Window window, GC gc, const TRect& area) {
  auto* shared = static_cast<TSharedImage*>(cairo_surface_get_user_data(surface, &SharedImageKey));
  if (shared == nullptr || shared->Connection != FDisplay) return false;
  XShmPutImage(FDisplay, window, gc, shared->Image, area.Left, area.Top, area.Left, area.Top,
               unsigned(area.Width()), unsigned(area.Height()), False);
  // The next frame is drawn into the same memory: only once the server has answered has it
  // taken these pixels.
  XSync(FDisplay, False);
  return true;
}
