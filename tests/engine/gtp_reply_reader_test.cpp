/*
 * Takes replies one by one from a byte buffer that the caller owns. Each call to takeGtpReply
 * removes a complete reply, along with junk before it, and leaves the rest for the next call.
 */
#include "client/engine/gtp_reply_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace korvo::engine {
namespace {

TEST(GtpReplyReader, TakesOneReplyAtATime) {
  std::string bytes = "junk before\r\n=3 D4\r\n\r\n?4 illegal\tmove\n\n= first\nsecond\n\n=5";
  auto reply = takeGtpReply(bytes);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->id, 3);
  EXPECT_TRUE(reply->success);
  EXPECT_EQ(reply->text, "D4");
  reply = takeGtpReply(bytes);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->id, 4);
  EXPECT_FALSE(reply->success);
  // The tab inside the reply became a space.
  EXPECT_EQ(reply->text, "illegal move");
  reply = takeGtpReply(bytes);
  ASSERT_TRUE(reply);
  // A reply without an id gets -1.
  EXPECT_EQ(reply->id, -1);
  EXPECT_EQ(reply->text, "first\nsecond");
  // Incomplete: nothing yet, and the bytes wait for the rest.
  EXPECT_FALSE(takeGtpReply(bytes));
  // A reply is complete only at its empty line, so the buffer must stay untouched until then.
  EXPECT_EQ(bytes, "=5");
  bytes += " \n\n";
  reply = takeGtpReply(bytes);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->id, 5);
  EXPECT_EQ(reply->text, "");
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace korvo::engine
