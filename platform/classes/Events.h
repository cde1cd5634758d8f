#pragma once
// Method pointers for events. An event is a public member such as
//   TNotifyEvent OnClick;
// assigned from a lambda, or from an object and one of its member functions together with the
// handler's name, which the form writer needs to write "OnClick = Button1Click" back:
//   Button1->OnClick = TNotifyEvent(this, &TForm1::Button1Click, u"Button1Click");
// The first argument of every event is the sender. A `var` argument is a reference in the
// signature (void(TObject* Sender, bool& Handled)) and reaches the handler by reference.
//
// Assigned() reads an atomic flag, so a worker thread may test it while the GUI thread assigns
// a handler. Calling the handler itself stays on the thread that owns the object.

#include <atomic>
#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/system/Types.h"

template <class Signature>
class TMethodEvent;

template <class R, class... Args>
class TMethodEvent<R(Args...)> {
public:
  using Signature = R(Args...);
  using Handler = std::function<R(Args...)>;

  TMethodEvent() = default;
  TMethodEvent(std::nullptr_t) {}

  // Any callable: a lambda, a free function, a std::function. It has no handler name.
  template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, TMethodEvent> &&
             !std::same_as<std::remove_cvref_t<F>, std::nullptr_t> && std::invocable<F&, Args...>)
  TMethodEvent(F&& handler) : FHandler(std::forward<F>(handler)), FAssigned(static_cast<bool>(FHandler)) {}

  // A method of an object, kept as (object, method) so that two events bound to the same method
  // of the same object compare equal, and named so that a form can be written back.
  template <class C, class M>
    requires std::is_member_function_pointer_v<M>
  TMethodEvent(C* object, M method, String name = String())
      : FHandler([object, method](Args... args) -> R { return (object->*method)(std::forward<Args>(args)...); }),
        FObject(object),
        FMethodKey(MethodKey(method)),
        FName(std::move(name)),
        FAssigned(object != nullptr) {}

  TMethodEvent(const TMethodEvent& other)
      : FHandler(other.FHandler), FObject(other.FObject), FMethodKey(other.FMethodKey), FName(other.FName),
        FAssigned(other.Assigned()) {}

  TMethodEvent& operator=(const TMethodEvent& other) {
    if (this != &other) {
      FHandler = other.FHandler;
      FObject = other.FObject;
      FMethodKey = other.FMethodKey;
      FName = other.FName;
      FAssigned.store(other.Assigned(), std::memory_order_release);
    }
    return *this;
  }

  TMethodEvent& operator=(std::nullptr_t) {
    FAssigned.store(false, std::memory_order_release);
    FHandler = nullptr;
    FObject = nullptr;
    FMethodKey = {};
    FName.clear();
    return *this;
  }

  // Safe to call from any thread.
  bool Assigned() const { return FAssigned.load(std::memory_order_acquire); }
  explicit operator bool() const { return Assigned(); }

  // Calling an unassigned event of a void signature does nothing; one that must return a value
  // raises std::bad_function_call, as there is no answer to give.
  R operator()(Args... args) const {
    if constexpr (std::is_void_v<R>) {
      if (!FHandler) return;
    }
    return FHandler(std::forward<Args>(args)...);
  }

  // The handler's method name ("Button1Click"); empty for lambdas.
  const String& HandlerName() const { return FName; }
  // The object whose method handles the event; nullptr for lambdas.
  void* Data() const { return FObject; }

  // Same object and same method (lambdas never compare equal to anything but "unassigned").
  friend bool operator==(const TMethodEvent& a, const TMethodEvent& b) {
    if (!a.Assigned() || !b.Assigned()) return a.Assigned() == b.Assigned();
    return a.FObject != nullptr && a.FObject == b.FObject && a.FMethodKey == b.FMethodKey;
  }
  friend bool operator==(const TMethodEvent& a, std::nullptr_t) { return !a.Assigned(); }

private:
  // Member function pointers of different classes cannot be compared directly; their bytes can.
  struct TMethodKey {
    unsigned char Bytes[2 * sizeof(void*)] = {};
    friend bool operator==(const TMethodKey&, const TMethodKey&) = default;
  };
  template <class M>
  static TMethodKey MethodKey(M method) {
    TMethodKey key;
    static_assert(sizeof(M) <= sizeof(key.Bytes));
    __builtin_memcpy(key.Bytes, &method, sizeof(M));
    return key;
  }

  Handler FHandler;
  void* FObject = nullptr;
  TMethodKey FMethodKey;
  String FName;
  std::atomic<bool> FAssigned{false};
};

using TNotifyEvent = TMethodEvent<void(TObject* Sender)>;
