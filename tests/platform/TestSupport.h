#pragma once
// The error an action raises, read for tests that check messages.

#include <gtest/gtest.h>

#include <string>

#include "platform/system/Exceptions.h"

// The Message of the E the action raises; "(no exception)" when it raises none.
template <typename E = Exception, typename Action>
String MessageOf(Action&& action) {
  try {
    action();
  } catch (const E& e) {
    return e.Message();
  }
  return u"(no exception)";
}

// The what() text of the E the action raises; when it raises none, a test failure and "".
template <typename E, typename Action>
std::string WhatOf(Action&& action) {
  try {
    action();
  } catch (const E& e) {
    return e.what();
  }
  ADD_FAILURE() << "the action raised no exception";
  return {};
}
