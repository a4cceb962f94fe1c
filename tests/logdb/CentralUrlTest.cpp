#include <gtest/gtest.h>

#include <string>

#include "logdb/CentralError.h"
#include "logdb/CentralUrl.h"
#include "logdb/CentralWriter.h"

namespace quorvane {
namespace {

struct UrlCase {
    const char* url;
    bool accepted;
    const char* message_part;
};

TEST(CentralUrl, PasswordsAreRefusedWithTheWayToGiveThem) {
    const UrlCase cases[] = {
        {"host=db.example dbname=quorvane user=meter_a", true, ""},
        {"postgresql://meter_a@db.example/quorvane", true, ""},
        {"service=quorvane", true, ""},
        {"host=db.example user=meter_a password=secret", false, "holds a password"},
        {"postgresql://meter_a:secret@db.example/quorvane", false, "holds a password"},
        {"postgresql://db.example/quorvane?password=secret", false, "~/.pgpass"},
        {"host=db.example user='unclosed", false, "does not parse"},
        {"no equals sign", false, "does not parse"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        if (c.accepted) {
            EXPECT_NO_THROW(check_central_url(c.url));
            EXPECT_EQ(printable_central_url(c.url), c.url);
            continue;
        }
        try {
            check_central_url(c.url);
            ADD_FAILURE() << "accepted";
        } catch (const CentralError& error) {
            EXPECT_EQ(error.kind(), CentralError::Kind::settings);
            EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos)
                << error.what();
            EXPECT_EQ(std::string(error.what()).find("secret"), std::string::npos);
        }
        EXPECT_EQ(printable_central_url(c.url).find("secret"), std::string::npos);
    }
}

TEST(CentralWriter, TextArraysQuoteEveryElement) {
    EXPECT_EQ(pg_text_array({}), "{}");
    EXPECT_EQ(pg_text_array({"a", ""}), "{\"a\",\"\"}");
    EXPECT_EQ(pg_text_array({"Home \"LAN\"", "C:\\x", "{a,b}", "NULL"}),
              "{\"Home \\\"LAN\\\"\",\"C:\\\\x\",\"{a,b}\",\"NULL\"}");
}

}  // namespace
}  // namespace quorvane
