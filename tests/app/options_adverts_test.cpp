// The --adverts flag: the built-in advert service's fill by name, anything else refused with the reason.
#include <gtest/gtest.h>

#include "app/options.h"

// Runs a table of command lines through Options::Parse: an accepted line must give the expected
// fill, a refused one an error that names the flag.
TEST(OptionsAdverts, TheFillIsReadByNameAndABadOneIsRefused) {
    struct Case {
        std::vector<std::string> args;
        std::optional<AdvertFill> fill;
        bool ok;
    };
    // An empty fill occurs in two cases that ok tells apart: without the flag the parse succeeds
    // and adverts stays unset, while "often" or a missing value gives no options at all.
    const Case cases[] = {
        {{"--headless"}, std::nullopt, true},
        {{"--adverts", "always"}, AdvertFill::Always, true},
        {{"--adverts", "never"}, AdvertFill::Never, true},
        {{"--adverts", "sometimes"}, AdvertFill::Sometimes, true},
        {{"--adverts", "often"}, std::nullopt, false},
        {{"--adverts"}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::string error;
        const std::optional<Options> o = Options::Parse(c.args, error);
        ASSERT_EQ(o.has_value(), c.ok) << error;
        if (o)
            EXPECT_EQ(o->adverts, c.fill);
        else
            EXPECT_NE(error.find("--adverts"), std::string::npos) << error;
    }
}
