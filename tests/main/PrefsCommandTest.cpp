/*
 * Runs the prefs command in-process against a store file in a temporary folder and checks its exit
 * code, its output and its error text. Code 0 means done, 1 means the command was understood but
 * could not be carried out, and 2 means the command line itself was wrong. Most tests go through
 * run(), which adds the store's path and collects both streams, and successive calls in a test
 * share the same file. Some tests write the file through the store class or plain SQL first, to
 * set up content of their own.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>

#include "main/PrefsCommand.h"
#include "platform/core/Log.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "store/TempDir.h"

namespace skid {
namespace {

struct Result {
    int code;
    std::string out;
    std::string err;
};

class PrefsCommandTest : public ::testing::Test {
protected:
    // The store option goes on at the end, so a caller that uses "--" or names a store itself
    // passes false; behind "--" the added words would no longer be read as options.
    Result run(std::vector<std::string> args, bool withStore = true) {
        if (withStore) {
            args.push_back("--store");
            args.push_back(path());
        }
        std::ostringstream out, err;
        int code = runPrefsCommand(args, out, err);
        return {code, out.str(), err.str()};
    }
    std::string path() const { return dir_.file("prefs.sqlite3"); }
    test::TempDir dir_;
};

// set keeps the text exactly as given; it is read as an array only when get is asked for one with
// --array.
TEST_F(PrefsCommandTest, ATextSetByHandReadsBackAsAnArray) {
    EXPECT_EQ(run({"set", "K", "text", "AQEAAAACAAAA"}).code, 0);
    Result r = run({"get", "K", "--array", "int"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "1 2\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(PrefsCommandTest, GetPrintsValuesAndArraysOfEveryKind) {
    // The rows cover the smallest 32-bit int, a float printed in short form as 0.2, both ways of
    // writing the option (--array float and --array=bool), and an empty array, which prints a bare
    // line end and still succeeds.
    struct Case {
        std::vector<std::string> set;
        std::vector<std::string> get;
        const char* out;
    } cases[] = {
        {{"set", "coins", "int", "-2147483648"}, {"get", "coins"}, "-2147483648\n"},
        {{"set", "f", "float", "0.2"}, {"get", "f"}, "0.2\n"},
        {{"set", "t", "text", "has space"}, {"get", "t"}, "has space\n"},
        {{"set", "camber", "text", "AAAAAL/NzEw+"}, {"get", "camber", "--array", "float"}, "-0.5 0.2\n"},
        {{"set", "led", "text", "AgMAAAAF"}, {"get", "led", "--array=bool"}, "true false true\n"},
        {{"set", "none", "text", "AQ=="}, {"get", "none", "--array", "int"}, "\n"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run(c.set).code, 0) << c.set[1];
        Result r = run(c.get);
        EXPECT_EQ(r.code, 0) << c.get[1] << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.get[1];
    }
    // "--" ends the options, so a text may look like one.
    ASSERT_EQ(run({"set", "--store", path(), "dash", "text", "--", "--not-a-flag"}, false).code, 0);
    EXPECT_EQ(run({"get", "dash"}).out, "--not-a-flag\n");
}

TEST_F(PrefsCommandTest, DumpListsEveryEntrySortedByKey) {
    {
        // The inner block closes the store before the command opens the same file.
        auto store = SqlitePreferenceStore::open(path());
        store->setString("vehicleBought", "100000000000000000000");
        store->setFloat("camber", 0.2f);
        store->setInt("LevelsUnlocked", 3);
        store->setString("note", "tab\there");
    }
    Result r = run({"dump"});
    EXPECT_EQ(r.code, 0);
    // The order goes by character code, so the capital L comes before the small c. The tab inside
    // the note is printed as a backslash and a t, which keeps each line at three tab-separated
    // columns.
    EXPECT_EQ(r.out,
              "LevelsUnlocked\tint\t3\n"
              "camber\tfloat\t0.2\n"
              "note\ttext\ttab\\there\n"
              "vehicleBought\ttext\t100000000000000000000\n");
}

TEST_F(PrefsCommandTest, MissingThingsExitOneWithAMessage) {
    LogCapture log;                    // keeps the store's own log lines out of the test output
    EXPECT_EQ(run({"dump"}).code, 1);  // no store yet, and reading makes none
    EXPECT_FALSE(std::filesystem::exists(path()));
    ASSERT_EQ(run({"set", "k", "int", "1"}).code, 0);
    Result absent = run({"get", "other"});
    EXPECT_EQ(absent.code, 1);
    EXPECT_NE(absent.err.find("'other'"), std::string::npos);
    EXPECT_EQ(absent.out, "");
    // The key exists but holds an int, so asking for an array fails with 1, like a missing key,
    // and not with 2.
    Result notArray = run({"get", "k", "--array", "int"});
    EXPECT_EQ(notArray.code, 1);
    // set takes the text with its stray '*' without complaint; the fault comes out only when get
    // tries to read an array from it.
    ASSERT_EQ(run({"set", "bad", "text", "AQEAAA*CAAAA"}).code, 0);
    EXPECT_EQ(run({"get", "bad", "--array", "int"}).code, 1);
}

TEST_F(PrefsCommandTest, ValuesThatDoNotReadAsTheirTypeAreShownAsStored) {
    // Opened and dropped at once, just to create the file with its prefs table for the plain SQL
    // below.
    SqlitePreferenceStore::open(path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &db), SQLITE_OK);
    // Plain SQL gets past the store's typed setters: 1099511627776 is 2^40 and does not fit 32
    // bits, 'abc' is no number, and 1e300 is beyond what a float holds.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('big', 'int', 1099511627776), ('word', 'int', 'abc'), "
                           "('huge', 'float', 1e300)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    LogCapture log;
    EXPECT_EQ(run({"dump"}).out, "big\tint\t1099511627776\nhuge\tfloat\t1.0e+300\nword\tint\tabc\n");
    // dump shows such a value as stored, but get refuses it, prints nothing on the output and
    // names the value in the error.
    Result big = run({"get", "big"});
    EXPECT_EQ(big.code, 1);
    EXPECT_EQ(big.out, "");
    EXPECT_NE(big.err.find("'big' is saved as an int but holds 1099511627776"), std::string::npos) << big.err;
    EXPECT_NE(run({"get", "word"}).err.find("holds abc"), std::string::npos);
}

TEST_F(PrefsCommandTest, AStorePathThatIsAFolderIsSaidToBeOne) {
    for (const char* command : {"dump", "get", "set"}) {
        std::vector<std::string> args{command};
        // Each command gets the arguments it needs, so the folder is the only thing wrong and the
        // code is 1 instead of 2.
        if (args[0] != "dump") args.push_back("k");
        if (args[0] == "set") args.insert(args.end(), {"int", "1"});
        args.insert(args.end(), {"--store", dir_.path()});
        Result r = run(args, false);
        EXPECT_EQ(r.code, 1) << command;
        EXPECT_NE(r.err.find(dir_.path() + " is a folder, not a saved game"), std::string::npos) << r.err;
    }
    LogCapture log;
    auto store = SqlitePreferenceStore::open(dir_.path());
    EXPECT_TRUE(store->readOnly());
    EXPECT_TRUE(log.contains("it is a folder, not a file"));
}

TEST_F(PrefsCommandTest, AFailedWriteExitsOne) {
    // A plain file stands where the path needs a folder, so the store below it cannot be created.
    test::TempDir::write(dir_.file("file"), "not a folder");
    LogCapture log;
    std::ostringstream out, err;
    int code =
        runPrefsCommand({"set", "k", "int", "1", "--store", dir_.file("file/prefs.sqlite3")}, out, err);
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.str().find("could not save 'k'"), std::string::npos);
}

TEST_F(PrefsCommandTest, BadCommandLinesExitTwoWithOneLine) {
    // The rows cover missing and surplus words, unknown commands, options and types, and values
    // that do not read in full: "12x" and " 12" have extra characters, 99999999999 is too large
    // for an int and 1e39 for a float.
    const std::vector<std::string> cases[] = {
        {},
        {"frob"},
        {"get"},
        {"get", "k", "--bogus"},
        {"get", "k", "--store"},
        {"get", "k", "--array", "short"},
        {"dump", "extra"},
        {"dump", "--array", "int"},
        {"set", "k", "int"},
        {"set", "k", "double", "1"},
        {"set", "k", "int", "12x"},
        {"set", "k", "int", " 12"},
        {"set", "k", "int", "99999999999"},
        {"set", "k", "int", ""},
        {"set", "k", "float", "1.5f"},
        {"set", "k", "float", "nan"},
        {"set", "k", "float", "1e39"},
        {"set", "k", "float", ""},
    };
    for (const auto& args : cases) {
        std::string shown;
        // The brackets make empty arguments and leading spaces visible in a failure message.
        for (const auto& a : args) shown += "[" + a + "]";
        std::ostringstream out, err;
        std::vector<std::string> withStore = args;
        // These two run as they stand: the empty line has to stay empty, and more words after the
        // dangling --store could be taken for its missing value.
        if (!args.empty() && args != std::vector<std::string>{"get", "k", "--store"}) {
            withStore.push_back("--store");
            withStore.push_back(path());
        }
        EXPECT_EQ(runPrefsCommand(withStore, out, err), 2) << shown;
        std::string e = err.str();
        EXPECT_FALSE(e.empty()) << shown;
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << shown << e;
        EXPECT_EQ(out.str(), "") << shown;
    }
    // Holds for the set rows too, so a bad value has to be refused before the store is created.
    EXPECT_FALSE(std::filesystem::exists(path())) << "nothing was written";
}

}  // namespace
}  // namespace skid
