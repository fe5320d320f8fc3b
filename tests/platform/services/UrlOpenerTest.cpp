/*
 * Passes addresses to an opener that records instead of opening. Only http and https addresses
 * with a host and without blanks or control characters get through; those are recorded unchanged
 * and log nothing, while a refusal records nothing and logs a warning.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/RecordingUrlOpener.h"

namespace bw {
namespace {

TEST(UrlOpener, OpensOnlyWebAddresses) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.com", true},
      {"http://example.com/skins?id=4#top", true},
      {"HTTPS://Example.com/A", true},
      {"https://user@example.com:8443/path", true},
      {"https://[::1]:8080/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"market://details?id=x", false},
      {"ftp://example.com", false},
      {"httpx://example.com", false},
      {"https:/example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://:443/", false},
      {"", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"https://example.com/\t", false},
      {"https://example.com/\x7f", false},
  };
  for (const auto& c : cases) {
    RecordingUrlOpener opener;
    CapturedLog log;
    EXPECT_EQ(opener.Open(c.url), c.opens) << c.url;
    if (c.opens) {
      ASSERT_EQ(opener.Opened().size(), 1u) << c.url;
      EXPECT_EQ(opener.Opened()[0], c.url);
      EXPECT_TRUE(log.Lines().empty()) << c.url;
    } else {
      EXPECT_TRUE(opener.Opened().empty()) << c.url;
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refused to open")) << c.url;
    }
  }
}

TEST(UrlOpener, OverlongAddressesAndNulBytesAreRefused) {
  RecordingUrlOpener opener;
  CapturedLog log;
  // The address is 20 characters plus 4000, and is otherwise well formed, so its length alone must
  // stop it.
  EXPECT_FALSE(opener.Open("https://example.com/" + std::string(4000, 'a')));
  // The explicit length, 20 + 1 + 2 = 23, carries the NUL and what follows into the string.
  // Without it the text would end at the NUL and be a valid address.
  EXPECT_FALSE(opener.Open(std::string("https://example.com/\0rm", 23)));
  EXPECT_TRUE(opener.Opened().empty());
  // The refused address is shown cut short and with its control characters masked.
  for (const auto& line : log.Lines()) {
    EXPECT_LT(line.text.size(), 300u);
    EXPECT_EQ(line.text.find('\0'), std::string::npos);
  }
}

}  // namespace
}  // namespace bw
