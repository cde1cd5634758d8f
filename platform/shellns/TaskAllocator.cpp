// The task allocator: every item-ID list and display name the namespace hands out comes from it.
// Each block carries its size in front so GetSize and Realloc work; a count of live blocks lets
// tests prove that every receiver freed what it got.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/shellns/ShlObj.h"

namespace {

std::atomic<Integer> gLiveBlocks{0};

// The size header, kept at the alignment malloc gives, so the block itself stays aligned.
constexpr NativeUInt kHeader = alignof(std::max_align_t);

NativeUInt& SizeOf(void* Block) { return *reinterpret_cast<NativeUInt*>(static_cast<Byte*>(Block) - kHeader); }

class TTaskAllocator final : public IMalloc {
public:
  HRESULT QueryInterface(const TGUID& iid, void** obj) override {
    if (iid == IUnknown::IID || iid == IMalloc::IID) {
      *obj = static_cast<IMalloc*>(this);
      return S_OK;
    }
    *obj = nullptr;
    return E_NOINTERFACE;
  }
  // It lives as long as the process: references are not counted.
  Integer _AddRef() override { return 1; }
  Integer _Release() override { return 1; }

  void* Alloc(NativeUInt Size) override {
    auto* raw = static_cast<Byte*>(std::malloc(kHeader + Size));
    if (raw == nullptr) return nullptr;
    ++gLiveBlocks;
    *reinterpret_cast<NativeUInt*>(raw) = Size;
    return raw + kHeader;
  }
  void* Realloc(void* Block, NativeUInt Size) override {
    if (Block == nullptr) return Alloc(Size);
    if (Size == 0) {
      Free(Block);
      return nullptr;
    }
    auto* raw = static_cast<Byte*>(std::realloc(static_cast<Byte*>(Block) - kHeader, kHeader + Size));
    if (raw == nullptr) return nullptr;
    *reinterpret_cast<NativeUInt*>(raw) = Size;
    return raw + kHeader;
  }
  void Free(void* Block) override {
    if (Block == nullptr) return;
    --gLiveBlocks;
    std::free(static_cast<Byte*>(Block) - kHeader);
  }
  NativeUInt GetSize(void* Block) override { return Block == nullptr ? static_cast<NativeUInt>(-1) : SizeOf(Block); }
  // Whether a block is ours cannot be told without a registry of blocks: "don't know".
  Integer DidAlloc(void* Block) override { return Block == nullptr ? 0 : -1; }
  void HeapMinimize() override {}
};

TTaskAllocator gAllocator;

}  // namespace

HRESULT SHGetMalloc(IMalloc** Malloc) {
  if (Malloc == nullptr) return E_INVALIDARG;
  *Malloc = &gAllocator;
  return S_OK;
}

void* CoTaskMemAlloc(NativeUInt Size) { return gAllocator.Alloc(Size); }
void CoTaskMemFree(void* Block) { gAllocator.Free(Block); }
Integer ShellAllocatedBlocks() { return gLiveBlocks.load(); }
