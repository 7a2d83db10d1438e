// The replay file: what is written reads back whole, and every way a file can be wrong
// (cut short, a flipped bit, someone else's file, a newer game's, too large, fields that
// do not add up under a good checksum) is refused with its own message, never a crash.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "replay/ReplayFile.h"

namespace skid {
namespace {

// Builds the one run these tests share: 200 steps, two gates, finished. The tests below spell out
// its numbers (step 90, index 6, 200 steps, byte offsets in the encoded form), so a change here
// has to be carried through to them.
Recording sample() {
    Recording r;
    r.level = 7;
    r.car = 3;
    r.seed = 99;
    r.wheelModel = 2;
    r.camberFront = 4.5f;
    r.startStep = 31;
    r.recordedAt = 1798899000;
    r.gateTimes = {3.5f, 9.25f};
    r.finished = r.goalsMet = true;
    r.finishTime = 9.25f;
    r.driftTotal = 1234;
    r.topSpeed = 151.5f;
    r.longestJump = 0.75f;
    for (uint32_t i = 0; i < 200; ++i) {
        StepInput in;
        in.throttle = i < 40 ? 0.0f : 1.0f;  // held keys make runs; the tail changes each step
        // Neighbouring steps differ in i % 7, so from step 120 on each step starts a new input
        // run. With the held stretches 0-39 and 40-119 that makes 2 + 80 = 82 runs, under the 100
        // that the round-trip test allows.
        in.steer = i < 120 ? 0.0f : float(i % 7) / 7.0f;
        in.handbrake = i > 150 && i < 160;
        in.reset = i == 180;
        // The tests rely on a spacing of 30 steps: snapshots fall on 0, 30, ... 180, which gives
        // indices 0 to 6.
        if (i % Recording::kSnapshotEvery == 0) {
            CarSnapshot s;
            s.step = i;
            s.position = {float(i), 1, -float(i)};
            s.rotation = Quat::euler(0, float(i), 0);
            s.frame[9] = float(i);
            s.velocity = {0, 0, 20};
            s.wheels[2].localPosition = {0.8f, -0.3f, -1.2f};
            r.pushSnapshot(s);
        }
        r.pushInput(in);
    }
    return r;
}

TEST(ReplayFile, ReadsBackWhatItWrote) {
    Recording r = sample();
    Recording back;
    std::string error;
    ASSERT_TRUE(ReplayFile::decode(ReplayFile::encode(r), back, error)) << error;
    EXPECT_EQ(back.level, 7);
    EXPECT_EQ(back.car, 3);
    EXPECT_EQ(back.seed, 99u);
    EXPECT_EQ(back.wheelModel, 2);
    EXPECT_FLOAT_EQ(back.camberFront, 4.5f);
    EXPECT_EQ(back.startStep, 31u);
    EXPECT_EQ(back.recordedAt, 1798899000);
    EXPECT_EQ(back.gateTimes, r.gateTimes);
    EXPECT_TRUE(back.finished && back.goalsMet);
    EXPECT_EQ(back.driftTotal, 1234);
    EXPECT_FLOAT_EQ(back.topSpeed, 151.5f);
    ASSERT_EQ(back.stepCount(), 200u);
    // ASSERT stops at the first step that differs, so one early mistake does not print 200
    // failures.
    for (uint32_t i = 0; i < 200; ++i) ASSERT_EQ(back.inputAt(i), r.inputAt(i)) << "step " << i;
    ASSERT_EQ(back.snapshots.size(), r.snapshots.size());
    EXPECT_EQ(back.snapshots[3].step, 90u);
    EXPECT_FLOAT_EQ(back.snapshots[3].frame[9], 90.0f);
    EXPECT_FLOAT_EQ(back.snapshots[3].wheels[2].localPosition.z, -1.2f);
    // A held input is one entry, not one a step.
    EXPECT_LT(r.inputs.size(), 100u);

    // With the last argument true, decode fills in the header alone: the step count is known
    // although the inputs and snapshots stay empty.
    Recording header;
    ASSERT_TRUE(ReplayFile::decode(ReplayFile::encode(r), header, error, true));
    EXPECT_EQ(header.stepCount(), 200u);
    EXPECT_TRUE(header.inputs.empty() && header.snapshots.empty());
}

TEST(ReplayFile, PlaybackQueriesFollowTheRun) {
    Recording r = sample();
    EXPECT_EQ(r.inputAt(39).throttle, 0.0f);
    EXPECT_EQ(r.inputAt(40).throttle, 1.0f);
    EXPECT_EQ(r.inputAt(5).throttle, 0.0f);  // asked again after a later step
    EXPECT_EQ(r.inputAt(200), StepInput{});  // past the end: no input
    EXPECT_EQ(r.snapshotAtOrBefore(0), 0);
    // Step 59 lies between the snapshots at 30 and 60, so the earlier one, index 1, answers; step
    // 60 itself already gets index 2.
    EXPECT_EQ(r.snapshotAtOrBefore(59), 1);
    EXPECT_EQ(r.snapshotAtOrBefore(60), 2);
    EXPECT_EQ(r.snapshotAtOrBefore(10000), 6);
    // Time becomes steps at 60 a second and is held to the run: a negative time gives step 0, a
    // huge one the step count, 200.
    EXPECT_EQ(r.stepOfTime(1.0), 60u);
    EXPECT_EQ(r.stepOfTime(-3), 0u);
    EXPECT_EQ(r.stepOfTime(1e9), 200u);
    Recording empty;
    // -1 means there is no snapshot to start from, so a caller has to rule it out before using the
    // result as an index.
    EXPECT_EQ(empty.snapshotAtOrBefore(5), -1);
}

// Every prefix of a file and every single flipped bit is refused (the checksum covers all).
TEST(ReplayFile, RefusesEveryTruncationAndEveryFlippedBit) {
    std::string bytes = ReplayFile::encode(sample());
    Recording out;
    std::string error;
    // n stops one short of the full size, because the whole file would decode.
    for (size_t n = 0; n < bytes.size(); ++n) {
        // Cleared before each try, or a message left from the last one would satisfy the check
        // below.
        error.clear();
        ASSERT_FALSE(ReplayFile::decode(bytes.substr(0, n), out, error)) << "cut at " << n;
        ASSERT_FALSE(error.empty());
    }
    for (size_t i = 0; i < bytes.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            std::string bad = bytes;
            // The first 20 bytes are the head, so flips there hit the magic, version, size or
            // stored checksum; later ones change the payload under an unchanged checksum.
            bad[i] = char(bad[i] ^ (1 << bit));
            error.clear();
            ASSERT_FALSE(ReplayFile::decode(bad, out, error)) << "byte " << i << " bit " << bit;
            ASSERT_FALSE(error.empty());
        }
    // The same recording went through each failed decode above, so its zero steps show that a
    // refusal leaves the output alone.
    EXPECT_EQ(out.stepCount(), 0u) << "nothing was half-read into the recording";
}

// Puts a head in front of a payload: the magic, then version, size and checksum as 4 bytes each in
// the machine's own byte order. Size and checksum are passed in, not worked out, so that a test
// can make them disagree with the payload.
std::string withHead(uint32_t version, const std::string& payload, uint32_t size, uint32_t sum) {
    std::string b(ReplayFile::kMagic, sizeof ReplayFile::kMagic);
    b.append(reinterpret_cast<const char*>(&version), 4);
    b.append(reinterpret_cast<const char*>(&size), 4);
    b.append(reinterpret_cast<const char*>(&sum), 4);
    return b + payload;
}

TEST(ReplayFile, SaysWhatIsWrongWithAFile) {
    std::string good = ReplayFile::encode(sample());
    // Drops the head, 8 bytes of magic and three 4-byte numbers, since the checksum is taken over
    // the payload alone.
    std::string payload = good.substr(20);
    uint32_t sum = ReplayFile::crc32(payload.data(), payload.size());
    std::string extra = payload + "xx";
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "not a replay file"},
        {"foreign", "PK\x03\x04 a zip, not ours", "not a replay file"},
        {"newer", withHead(ReplayFile::kVersion + 1, payload, uint32_t(payload.size()), sum),
         "newer version"},
        {"version 0", withHead(0, payload, uint32_t(payload.size()), sum), "newer version"},
        {"oversized", withHead(1, payload, uint32_t(ReplayFile::kMaxBytes + 1), sum), "too large"},
        {"cut short", withHead(1, payload, uint32_t(payload.size() + 10), sum), "cut short"},
        {"trailing bytes", withHead(1, extra, uint32_t(payload.size()), sum), "past its end"},
        {"bad checksum", withHead(1, payload, uint32_t(payload.size()), sum + 1), "checksum"},
    };
    // Each forged head is wrong in one respect, so the message shows which check refused it. The
    // oversized case also claims more bytes than it has, so the size limit must be tested before
    // the length. The cases with version 1 need decode to go on accepting that version.
    for (const Case& c : cases) {
        Recording out;
        std::string error;
        EXPECT_FALSE(ReplayFile::decode(c.bytes, out, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

// A file made by hand with a good checksum is still checked field by field.
TEST(ReplayFile, ChecksFieldsUnderAGoodChecksum) {
    // Works out size and checksum afresh, so a damaged payload gets past the head checks and
    // reaches the reading of the fields.
    auto forge = [](std::string payload) {
        return withHead(1, payload, uint32_t(payload.size()),
                        ReplayFile::crc32(payload.data(), payload.size()));
    };
    std::string payload = ReplayFile::encode(sample()).substr(20);
    Recording out;
    std::string error;
    // The untouched payload must pass first; otherwise the refusals below could come from the
    // forging itself.
    ASSERT_TRUE(ReplayFile::decode(forge(payload), out, error)) << error;
    // Any cut of the payload, re-summed, still does not add up.
    for (size_t n = 0; n < payload.size(); n += 7) {
        error.clear();
        ASSERT_FALSE(ReplayFile::decode(forge(payload.substr(0, n)), out, error)) << n;
        ASSERT_NE(error.find("do not add up"), std::string::npos) << error;
    }
    // Huge counts (of gates at 74, of input runs at 86) claim more than the file holds.
    for (size_t at : {size_t(74), size_t(86)}) {
        // The offsets count from the start of the payload. The 12 bytes between them fit the gate
        // count and two gate times of 4 bytes each, so another gate in sample() would move the
        // second offset.
        std::string big = payload;
        // Four 0xff bytes read as 4294967295 in either byte order, far more entries than the
        // remaining bytes can hold.
        std::memset(big.data() + at, 0xff, 4);
        error.clear();
        EXPECT_FALSE(ReplayFile::decode(forge(big), out, error)) << at;
    }
}

TEST(ReplayFile, ReadNamesTheFileAndWriteIsWhole) {
    // The process id keeps test processes running at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("skid-replayfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "a.skreplay").string(), error;
    ASSERT_TRUE(ReplayFile::write(path, sample(), error)) << error;
    Recording back;
    ASSERT_TRUE(ReplayFile::read(path, back, error)) << error;
    EXPECT_EQ(back.stepCount(), 200u);
    EXPECT_FALSE(ReplayFile::read((dir / "missing.skreplay").string(), back, error));
    EXPECT_NE(error.find("missing.skreplay"), std::string::npos) << error;
    // The temporary stream closes at the end of the statement and leaves a file of zero bytes,
    // which opens well but has no magic.
    std::ofstream(dir / "zero.skreplay").flush();
    EXPECT_FALSE(ReplayFile::read((dir / "zero.skreplay").string(), back, error));
    EXPECT_NE(error.find("not a replay file"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace skid
