// Live-object count of the namespace's reference-counted objects.

#include "platform/shellns/RefCounted.h"

namespace {
std::atomic<Integer> gAlive{0};
}

namespace shellns {

TRefCounted::TRefCounted() { ++gAlive; }
TRefCounted::~TRefCounted() { --gAlive; }

}  // namespace shellns

Integer ShellObjectsAlive() { return gAlive.load(); }
