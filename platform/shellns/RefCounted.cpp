// Live-object count of the namespace's reference-counted objects.

#include "platform/shellns/RefCounted.h"

namespace {
std::atomic<Integer> gAlive{0};
}

namespace shellns {

TRefCounted::TRefCounted() { ++gAlive; }
TRefCounted::~TRefCounted() { --gAlive; }

HRESULT AnswerInterface(void* Object, void** Out) {
  if (Out == nullptr) return E_INVALIDARG;
  *Out = Object;
  return Object == nullptr ? E_NOINTERFACE : S_OK;
}

}  // namespace shellns

Integer ShellObjectsAlive() { return gAlive.load(); }
