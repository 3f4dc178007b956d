#pragma once
// An error checked by its type and its exact message, as the user reads it.

#include <gtest/gtest.h>

#include <string>

namespace vq::test {

/// Whether a call throws an Exception whose what() is exactly message; statement is the call's
/// text, for the failure's report.
template <typename Exception, typename Call>
::testing::AssertionResult ThrowsWithMessage(Call&& call, const std::string& message,
                                             const char* statement) {
  try {
    call();
  } catch (const Exception& error) {
    if (error.what() == message) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << statement << " throws the message \"" << error.what()
                                         << "\", not \"" << message << "\"";
  } catch (...) {
    return ::testing::AssertionFailure() << statement << " throws another type of exception";
  }
  return ::testing::AssertionFailure() << statement << " throws nothing";
}

}  // namespace vq::test

/// Expects statement to throw an exception of the given type with exactly the given message;
/// more may be streamed into the failure's report, as with EXPECT_TRUE.
#define EXPECT_THROW_MSG(statement, exception, message) \
  EXPECT_TRUE(::vq::test::ThrowsWithMessage<exception>([&] { statement; }, message, #statement))
