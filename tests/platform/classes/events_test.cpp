/*
 * Exercises event values that hold either a bound method with its name or a lambda without one. A
 * small form class records the calls, which shows that the event reaches the right object, passes
 * reference arguments through and can be copied, compared and cleared. The last test polls an
 * event from a second thread while the first assigns it.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/classes/Events.h"

namespace {

using TCloseQueryEvent = TMethodEvent<void(TObject* Sender, bool& CanClose)>;

class TForm1 : public TObject {
public:
  int Clicks = 0;
  TObject* LastSender = nullptr;
  void Button1Click(TObject* Sender) { ++Clicks; LastSender = Sender; }
  void OtherClick(TObject*) {}
  void FormCloseQuery(TObject*, bool& CanClose) { CanClose = false; }
};

TEST(MethodEvent, BoundMethodKeepsNameAndReachesObject) {
  TForm1 form;
  TObject sender;
  TNotifyEvent onClick;
  EXPECT_FALSE(onClick.Assigned());
  // Callers need no check of their own before firing an event.
  onClick(&sender);  // unassigned: nothing happens

  onClick = TNotifyEvent(&form, &TForm1::Button1Click, u"Button1Click");
  ASSERT_TRUE(onClick.Assigned());
  EXPECT_EQ(onClick.HandlerName(), u"Button1Click");
  EXPECT_EQ(onClick.Data(), &form);
  onClick(&sender);
  EXPECT_EQ(form.Clicks, 1);
  EXPECT_EQ(form.LastSender, &sender);

  TNotifyEvent copy = onClick;
  EXPECT_TRUE(copy == onClick);
  // Equality looks at the method as well as the object, so another method of the same form
  // differs, and so does a lambda.
  EXPECT_FALSE(copy == TNotifyEvent(&form, &TForm1::OtherClick));
  EXPECT_FALSE(copy == TNotifyEvent([](TObject*) {}));

  onClick = nullptr;
  EXPECT_FALSE(onClick.Assigned());
  EXPECT_TRUE(onClick.HandlerName().empty());
  EXPECT_TRUE(copy.Assigned());  // the copy is independent
}

TEST(MethodEvent, VarArgumentsArePassedByReference) {
  TForm1 form;
  bool canClose = true;
  TCloseQueryEvent byMethod(&form, &TForm1::FormCloseQuery);
  // A null sender is fine here because the handler ignores it.
  byMethod(nullptr, canClose);
  EXPECT_FALSE(canClose);

  TCloseQueryEvent byLambda = [](TObject*, bool& c) { c = true; };
  EXPECT_TRUE(byLambda.HandlerName().empty());
  byLambda(nullptr, canClose);
  EXPECT_TRUE(canClose);
}

TEST(MethodEvent, AssignedIsReadableWhileAnotherThreadAssigns) {
  TNotifyEvent event;
  std::atomic<bool> seen{false};
  // The lambda captures local variables by reference, so the thread must be joined before they go
  // out of scope. The loop ends only once the assignment becomes visible to it.
  std::thread reader([&] {
    while (!event.Assigned()) std::this_thread::yield();
    seen = true;
  });
  event = [](TObject*) {};
  reader.join();
  EXPECT_TRUE(seen);
}

}  // namespace
