/*
 * Checks the sound table built from the shipped sounds.json, first as it stands and then with one
 * piece of its text altered at a time. The damaged copies are made from the raw file text, so the
 * search strings depend on the exact spacing and numbers in that file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/DataFiles.h"
#include "content/SoundTable.h"

namespace skid {
namespace {

TEST(SoundTableTest, TheShippedMixNamesEverySoundAndPlacesTheTraffic) {
    SoundTable::Table t = SoundTable::parse(loadDataFile("sounds.json").root());
    // This compares counts only, so a row added to the data needs a matching entry in kNames.
    EXPECT_EQ(t.size(), std::size(SoundTable::kNames));
    const SoundSetting& engine = t.at("traffic_engine");
    EXPECT_TRUE(engine.spatial);
    EXPECT_EQ(engine.bus, AudioBus::Engines);
    EXPECT_FLOAT_EQ(engine.volume, 0.75f);
    EXPECT_FLOAT_EQ(engine.minDistance, 20);
    EXPECT_FLOAT_EQ(engine.maxDistance, 25);
    EXPECT_FLOAT_EQ(t.at("traffic_siren").maxDistance, 20);
    EXPECT_FALSE(t.at("Sound_playarea").spatial) << "music plays as it is";
    EXPECT_EQ(t.at("Sound_playarea").bus, AudioBus::Music);
    EXPECT_EQ(t.at("Sound_Button").bus, AudioBus::Ui);
}

TEST(SoundTableTest, ADamagedTableNamesTheRowAndField) {
    std::ifstream in(assetsDir() + "/data/sounds.json");
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string good = buf.str();
    struct Case {
        const char* from;
        const char* to;
        const char* named;
    } cases[] = {
        {R"("Sound_Win")", R"("Sound_Won")", "Sound_Won"},  // a misspelt row, and the row missing
        {R"("bus": "ui")", R"("bus": "voice")", "Sound_Button.bus"},
        {R"("min": 20, "max": 25)", R"("min": 20, "max": 20)", "traffic_engine.max"},
        {R"("volume": 0.75)", R"("volume": 1.5)", "traffic_engine.volume"},
        {R"("level": 0.5)", R"("level": "loud")", "Sound_menu.level"},
    };
    for (const Case& c : cases) {
        std::string text = good;
        // Without this check, retuning the mix would leave replace() with npos, which throws
        // std::out_of_range rather than showing the outdated case. Only the first match is
        // altered.
        ASSERT_NE(text.find(c.from), std::string::npos) << c.from;
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        try {
            SoundTable::parse(JsonFile::parse(text, "sounds.json").root());
            // Reached only when parse() accepts the damaged text.
            ADD_FAILURE() << c.to << " was taken";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace skid
