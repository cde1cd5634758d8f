#pragma once
// IInterface: the root of the COM-style interfaces that components implement. Components hand
// out interfaces without reference counting (_AddRef and _Release answer -1): the owner, not the
// interface users, decides when a component dies.
//
// An interface is a struct deriving from IInterface with a static IID:
//   struct IRzCustomFramingNotification : IInterface {
//     static constexpr TGUID IID{0x1234..., 0x..., 0x..., {...}};
//     virtual void FramingChanged() = 0;
//   };
// and a class answers for it by overriding TComponent::GetInterface. Supports<I>(object) asks.

#include <cstdint>

#include "platform/system/Guid.h"
#include "platform/system/Types.h"

using HRESULT = std::int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr bool Succeeded(HRESULT Result) { return Result >= 0; }
constexpr bool Failed(HRESULT Result) { return Result < 0; }

struct IInterface {
  static constexpr TGUID IID{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  virtual HRESULT QueryInterface(const TGUID& iid, void** obj) = 0;
  virtual Integer _AddRef() = 0;
  virtual Integer _Release() = 0;

protected:
  ~IInterface() = default;  // never deleted through the interface
};

// The COM name of the same root: objects that count their references (the drag-and-drop
// objects) implement _AddRef and _Release for real.
using IUnknown = IInterface;

// The interface I of obj, or nullptr when obj is nullptr or does not implement it.
template <class I>
I* Supports(IInterface* obj) {
  void* result = nullptr;
  if (obj != nullptr && obj->QueryInterface(I::IID, &result) == S_OK) return static_cast<I*>(result);
  return nullptr;
}
