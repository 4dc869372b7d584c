// The version record compiled in from the project version, and the maker's constants.
#include <gtest/gtest.h>

#include <QString>

#include "assets/Version.h"

namespace tulie {
namespace {

TEST(Version, RecordMatchesTheRelease) {
  EXPECT_EQ(VersionMajor, 2);
  EXPECT_EQ(VersionMinor, 1);
  EXPECT_EQ(VersionRevision, 0);
  EXPECT_STREQ(CompanyName, "the Tulie project");
  EXPECT_TRUE(QString::fromLatin1(LegalCopyright).contains(QLatin1String(CompanyName)));
}

TEST(Version, WebAddressNamesTheSite) {
  EXPECT_STREQ(WebAddress, "https://tulie.example.org/");
  EXPECT_STREQ(SiteName, "tulie.example.org");
  EXPECT_TRUE(QString::fromLatin1(WebAddress).contains(QLatin1String(SiteName)));
}

}  // namespace
}  // namespace tulie
