/*
 * Checks the results of JsonReader::Parse: success, or one of the faults Duplicate, TooDeep and
 * Syntax together with its message. Small hand-written texts pin down each fault, and a last test
 * parses the .json files found under the resource data directory.
 */
#include "platform/json_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/resources.h"

namespace {
TEST(JsonReader, AMemberListedTwiceIsNamedWithTheMembersLeadingToIt) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The path lists the member names that lead to the object holding the duplicate. Array
    // positions are left out: a duplicate in the first element of "objects" is placed in
    // 'objects', and one inside a top-level array has no path at all.
    const Case cases[] = {
        {R"({"a": 1, "a": 2})", "'a' is listed twice"},
        {R"({"a": {"b": 1, "c": {"d": 0, "d": 0}}})", "'d' is listed twice in 'a/c'"},
        {R"({"objects": [{"name": "x", "name": "y"}]})", "'name' is listed twice in 'objects'"},
        {R"([{"k": 1}, {"k": 2, "k": 3}])", "'k' is listed twice"},
    };
    for (const Case& c : cases) {
        const JsonReader::Result r = JsonReader::Parse(c.text);
        EXPECT_EQ(r.fault, JsonReader::Fault::Duplicate) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_TRUE(r.value.is_discarded()) << c.text;
    }
    // The same name in sibling objects, or as a member and a value, is no fault.
    for (const char* text : {R"([{"k": 1}, {"k": 2}])", R"({"k": {"k": "k"}})"})
        EXPECT_TRUE(JsonReader::Parse(text).ok()) << text;
}

TEST(JsonReader, NestingPastTheBoundAndBrokenTextAreFaultsOfTheirOwn) {
    const int bound = JsonReader::kMaxDepth;
    // Nesting of exactly kMaxDepth is accepted; one more level, tried first below, is refused.
    EXPECT_TRUE(JsonReader::Parse(std::string(bound, '[') + std::string(bound, ']')).ok());
    // The second and third texts are never closed, yet they must be TooDeep rather than Syntax, so
    // the bound has to act before the end of the text is reached. The third opens an object and an
    // array per repeat, 40000 levels in all.
    for (const std::string& deep :
         {std::string(bound + 1, '[') + std::string(bound + 1, ']'), std::string(100000, '['), [] {
              std::string s;
              for (int i = 0; i < 20000; ++i) s += R"({"children": [)";
              return s;
          }()}) {
        const JsonReader::Result r = JsonReader::Parse(deep);
        EXPECT_EQ(r.fault, JsonReader::Fault::TooDeep);
        EXPECT_EQ(r.error, "nested deeper than 512 levels");
    }
    for (const char* text : {"", "{", R"({"a": })", "[1, 2", "nul", R"({"a": 1} x)"}) {
        const JsonReader::Result r = JsonReader::Parse(text);
        EXPECT_EQ(r.fault, JsonReader::Fault::Syntax) << text;
        EXPECT_NE(r.error.find("parse error"), std::string::npos) << r.error;
        EXPECT_TRUE(r.value.is_discarded()) << text;
    }
}

TEST(JsonReader, EveryShippedJsonFileReadsWithoutAFault) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Resources::DataDirectory())) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        const auto text = FileIO::ReadAll(entry.path().string());
        ASSERT_TRUE(text) << entry.path();
        const JsonReader::Result r = JsonReader::Parse(*text);
        EXPECT_TRUE(r.ok()) << entry.path() << ": " << r.error;
    }
    // Without this, an empty or wrong data directory would let the test pass with nothing read.
    EXPECT_GT(files, 0);
}
}  // namespace
