// The JSON loader: nesting refused before a tree is built, and typed reads whose errors
// name the file, the field and what was expected.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/JsonFile.h"

namespace skid {
namespace {

// Turns a read into its error text so the tests can compare whole messages. Only DataError is
// caught: any other exception type escapes and fails the test. A read that succeeds returns a
// fixed text that matches none of the expected messages.
std::string errorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const DataError& e) {
        return e.what();
    }
    return "(no error)";
}

// Messages are compared in full, so a change of wording in the loader must be made here too. The
// field path grows with each step of the read: object "a", array "b", item 3 and field "c" give
// "a.b[3].c". An error at the root has no path and names only the file.
TEST(JsonFileTest, DamagedFilesAndWrongTypesGiveOneErrorNamingTheFieldAndTheType) {
    struct Case {
        const char* name;
        std::string text;
        // Null for text that parsing itself must refuse. Otherwise the text is valid JSON and this
        // read has to raise the error.
        std::function<void(const JsonValue&)> read;
        std::string message;
    } cases[] = {
        {"deep", std::string(100000, '[') + std::string(100000, ']'), nullptr,
         "f.json: nested deeper than 64 levels"},
        {"syntax", "{ not json", nullptr,
         "f.json: not valid JSON: parse error at line 1, column 4: syntax error while parsing object key - "
         "invalid literal; last read: '{ no'; expected string literal"},
        {"string as number", R"({"a": {"b": [0, 0, 0, {"c": "x"}]}})",
         [](const JsonValue& r) { r.object("a").array("b")[3].field<float>("c"); },
         R"(f.json: field "a.b[3].c": expected number, got string)"},
        {"array for object", "[1, 2]", [](const JsonValue& r) { r.optionalField<std::string>("host", ""); },
         "f.json: expected object, got array"},
        {"number for text", R"({"host": 5})",
         [](const JsonValue& r) { r.optionalField<std::string>("host", ""); },
         R"(f.json: field "host": expected string, got number)"},
        {"missing", "{}", [](const JsonValue& r) { r.field<int>("n"); }, R"(f.json: field "n": missing)"},
        {"fraction for int", R"({"n": 1.5})", [](const JsonValue& r) { r.field<int>("n"); },
         R"(f.json: field "n": expected whole number, got number)"},
        {"int out of range", R"({"n": 3000000000})", [](const JsonValue& r) { r.field<int>("n"); },
         R"(f.json: field "n": expected a whole number from -2147483648 to 2147483647, got 3000000000)"},
        {"float out of range", R"({"n": 1e39})", [](const JsonValue& r) { r.field<float>("n"); },
         R"(f.json: field "n": the number is too large)"},
        {"beyond the range", R"({"n": 9})", [](const JsonValue& r) { r.optionalField("n", 2, 1, 5); },
         R"(f.json: field "n": expected a number from 1 to 5, got 9)"},
        {"null for flag", R"({"list": [{"on": null}]})",
         [](const JsonValue& r) { r.array("list")[0].field<bool>("on"); },
         R"(f.json: field "list[0].on": expected true or false, got null)"},
        {"object for array", R"({"list": {}})", [](const JsonValue& r) { r.array("list"); },
         R"(f.json: field "list": expected array, got object)"},
        {"unknown word", R"({"drive": "sideways"})",
         [](const JsonValue& r) {
             // The words are listed in table order with "or" before the last. The default of 0 is
             // not used here, because the field is present with a word that is not in the table.
             r.optionalChoice("drive", 0, {{"front", 1}, {"rear", 2}, {"all", 3}});
         },
         R"(f.json: field "drive": expected "front", "rear" or "all", not "sideways")"},
        {"number for word", R"({"drive": 2})",
         [](const JsonValue& r) {
             // The type is checked before the words, so a number is reported as a wrong type even
             // though 2 is one of the values in the table.
             r.optionalChoice("drive", 0, {{"front", 1}, {"rear", 2}});
         },
         R"(f.json: field "drive": expected string, got number)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf([&] {
                      // Parsing happens inside the lambda so that its errors are caught in the
                      // same way as those of the read.
                      JsonFile f = JsonFile::parse(c.text, "f.json");
                      if (c.read) c.read(f.root());
                  }),
                  c.message)
            << c.name;
    }
}

TEST(JsonFileTest, ReadsWhatIsThereAndFallsBackOnlyForMissingFields) {
    JsonFile f = JsonFile::parse(R"({"n": 3, "big": 5000000000, "x": 0.25, "t": "hi", "on": true,
                                     "m": {"b": 1, "a": 2}, "deep": [[[[1]]]]})",
                                 "f.json");
    JsonValue r = f.root();
    EXPECT_EQ(r.field<int>("n"), 3);
    // 5000000000 does not fit in 32 bits, so this value is read as int64_t. Reading it as int
    // would be refused as out of range.
    EXPECT_EQ(r.field<int64_t>("big"), 5000000000);
    // 0.25 has an exact binary form, so a plain equality check is enough here.
    EXPECT_EQ(r.field<float>("x"), 0.25f);
    EXPECT_EQ(r.field<std::string>("t"), "hi");
    EXPECT_TRUE(r.field<bool>("on"));
    // The fallback applies because the field is absent. A field that is present with a wrong type
    // or value raises an error instead, as the table above shows.
    EXPECT_EQ(r.optionalField("absent", 7), 7);
    EXPECT_EQ(r.optionalField("n", 7, 0, 10), 3);
    // The result is the number paired with the word, so "hi" gives 2. The absent field below gives
    // the default 0, which is not in the table.
    EXPECT_EQ(r.optionalChoice("t", 0, {{"lo", 1}, {"hi", 2}}), 2);
    EXPECT_EQ(r.optionalChoice("absent", 0, {{"lo", 1}, {"hi", 2}}), 0);
    auto members = r.object("m").members();
    ASSERT_EQ(members.size(), 2u);
    // The text lists "b" before "a", yet "m.a" comes first: members are returned sorted by name,
    // not in file order.
    EXPECT_EQ(members[0].second.path(), "m.a");
    // Nested arrays add one index each with no dot between them, and items() builds the same path
    // as indexing does.
    EXPECT_EQ(r.array("deep")[0].items()[0].path(), "deep[0][0]");
    // Exactly the limit is fine.
    EXPECT_NO_THROW(JsonFile::parse(std::string(64, '[') + std::string(64, ']'), "f.json"));
    // A file that cannot be opened raises the same DataError as a damaged one, with the full path
    // given as the file name, so callers need only one catch.
    EXPECT_EQ(errorOf([] { JsonFile::load("/nonexistent/f.json"); }),
              "/nonexistent/f.json: cannot be read (missing, or no permission)");
}

}  // namespace
}  // namespace skid
