// OleCheck: failures become EOleSysError with their code; successes, S_FALSE included, pass.

#include <gtest/gtest.h>

#include "platform/classes/ComObj.h"

TEST(ComObj, OleCheckRaisesOnlyForFailures) {
  EXPECT_NO_THROW(OleCheck(S_OK));
  EXPECT_NO_THROW(OleCheck(S_FALSE));
  EXPECT_NO_THROW(OleCheck(0x00040100));  // a drag's "dropped" is a success code
  struct TCase {
    HRESULT Code;
    const char* Message;
  };
  for (const TCase& c : {TCase{E_INVALIDARG, "The parameter is incorrect (OLE error 80070057)"},
                         TCase{static_cast<HRESULT>(0x80040064u), "OLE error 80040064"}}) {
    try {
      OleCheck(c.Code);
      ADD_FAILURE() << c.Message;
    } catch (const EOleSysError& e) {
      EXPECT_EQ(e.ErrorCode(), c.Code);
      EXPECT_STREQ(e.what(), c.Message);
      EXPECT_NE(dynamic_cast<const EOleError*>(&e), nullptr);
    }
  }
}
