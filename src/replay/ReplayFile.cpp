/*
 * Turns a Recording into one block of bytes and back, and moves that block to and from disk. A
 * file is a fixed head (magic, version, payload size, checksum) followed by the payload, whose
 * fields carry no names or tags. Writer and Reader therefore have to go through the same fields in
 * the same order with the same types, and a change in encode needs its match in decode. decode
 * checks the head first, then the checksum, then each count against the bytes left before it loops
 * or allocates. Both read functions go through readBytes and decode, and differ only in whether
 * the inputs and snapshots are kept.
 */
#include "replay/ReplayFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/AtomicFile.h"

namespace skid {

namespace {

// Numbers are copied as they lie in memory, so a big-endian build would write another format.
static_assert(std::endian::native == std::endian::little, "the replay format is little-endian");

constexpr size_t kHeadBytes = 8 + 4 + 4 + 4;  // magic, version, payload size, checksum

class Writer {
public:
    std::string out;
    template <class T>
    void put(T v) {
        char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        out.append(b, sizeof(T));
    }
    void vec(Vec3 v) {
        put(v.x);
        put(v.y);
        put(v.z);
    }
    void quat(Quat q) {
        put(q.x);
        put(q.y);
        put(q.z);
        put(q.w);
    }
    // The length goes first as four bytes: "drift" takes 4 + 5 = 9.
    void text(const std::string& s) {
        put(uint32_t(s.size()));
        out += s;
    }
};

// Reads fields in order; once anything runs past the end, every later read fails too.
class Reader {
public:
    // Keeps a reference, so the string must outlive the reader. `at` must not be past its end, or
    // the subtractions below would wrap.
    Reader(const std::string& in, size_t at) : in_(in), at_(at) {}
    bool ok = true;
    template <class T>
    T get() {
        T v{};
        // at_ never passes the end, so the difference is the number of bytes left. A failed read
        // returns zeros and does not move at_.
        if (!ok || in_.size() - at_ < sizeof(T)) {
            ok = false;
            return v;
        }
        std::memcpy(&v, in_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return v;
    }
    Vec3 vec() {
        Vec3 v;
        v.x = get<float>();
        v.y = get<float>();
        v.z = get<float>();
        return v;
    }
    Quat quat() {
        Quat q;
        q.x = get<float>();
        q.y = get<float>();
        q.z = get<float>();
        q.w = get<float>();
        return q;
    }
    std::string text(uint32_t max) {
        uint32_t n = get<uint32_t>();
        // The length is checked against both the cap and the bytes left before anything is copied.
        if (!ok || n > max || in_.size() - at_ < n) {
            ok = false;
            return {};
        }
        std::string s = in_.substr(at_, n);
        at_ += n;
        return s;
    }
    size_t left() const { return in_.size() - at_; }

private:
    const std::string& in_;
    size_t at_;
};

// 17 bytes: the step count, three floats and the flags. decode uses both sizes to test a count
// against the bytes left, so they must follow the fields encode writes.
constexpr size_t kInputRunBytes = 4 + 3 * 4 + 1;
// 4 + 12 + 16 + 48 + 12 + 12 + 4 = 108 for the car, and 4 wheels of 28 bytes make 220 in all.
constexpr size_t kSnapshotBytes = 4 + 3 * 4 + 4 * 4 + 12 * 4 + 3 * 4 + 3 * 4 + 4 + 4 * (3 * 4 + 4 * 4);

enum InputFlags : uint8_t { Digital = 1, Handbrake = 2, Reset = 4 };

bool finite(float f) {
    return std::isfinite(f);
}

}  // namespace

// Table-driven CRC-32, low bit first. The table is built on the first call and kept; empty data
// gives 0.
uint32_t ReplayFile::crc32(const void* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    const auto* p = static_cast<const unsigned char*>(data);
    // The low byte of the running value, mixed with the next data byte, picks the table entry; the
    // other three bytes shift down.
    for (size_t i = 0; i < size; ++i) c = table[(c ^ p[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Builds the payload first, because the head needs its size and checksum.
std::string ReplayFile::encode(const Recording& r) {
    Writer w;
    w.put(uint8_t(r.mode));
    w.put(r.level);
    w.text(r.event);
    w.put(r.car);
    w.put(r.seed);
    w.put(r.behaviour);
    w.put(r.wheelModel);
    w.put(r.camberFront);
    w.put(r.camberRear);
    w.put(r.suspensionFront);
    w.put(r.suspensionRear);
    w.put(r.stepSeconds);
    w.put(r.startStep);
    w.put(r.recordedAt);
    // Two flags in one byte: a finished run that met its goals is 3, one that only finished is 1.
    w.put(uint8_t((r.finished ? 1 : 0) | (r.goalsMet ? 2 : 0)));
    w.put(r.finishTime);
    w.put(r.driftTotal);
    w.put(r.topSpeed);
    w.put(r.longestJump);
    w.put(uint32_t(r.gateTimes.size()));
    for (float t : r.gateTimes) w.put(t);
    // The run.
    w.put(r.stepCount());
    w.put(uint32_t(r.inputs.size()));
    for (const InputRun& run : r.inputs) {
        w.put(run.steps);
        w.put(run.input.throttle);
        w.put(run.input.brake);
        w.put(run.input.steer);
        w.put(uint8_t((run.input.steerIsDigital ? Digital : 0) | (run.input.handbrake ? Handbrake : 0) |
                      (run.input.reset ? Reset : 0)));
    }
    w.put(uint32_t(r.snapshots.size()));
    for (const CarSnapshot& s : r.snapshots) {
        w.put(s.step);
        w.vec(s.position);
        w.quat(s.rotation);
        for (float f : s.frame) w.put(f);
        w.vec(s.velocity);
        w.vec(s.angularVelocity);
        w.put(s.steerAngle);
        for (const WheelSnapshot& wh : s.wheels) {
            w.vec(wh.localPosition);
            w.quat(wh.localRotation);
        }
    }
    Writer head;
    head.out.append(kMagic, sizeof kMagic);
    head.put(kVersion);
    head.put(uint32_t(w.out.size()));
    head.put(crc32(w.out.data(), w.out.size()));
    return head.out + w.out;
}

// Fills `out` only on success; on failure it is left as it was and `error` says why. Each check
// relies on the ones before it, so their order matters.
bool ReplayFile::decode(const std::string& bytes, Recording& out, std::string& error, bool headerOnly) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a replay file";
        return false;
    }
    if (bytes.size() < kHeadBytes) {
        error = "the file is cut short";
        return false;
    }
    Reader head(bytes, sizeof kMagic);
    uint32_t version = head.get<uint32_t>(), size = head.get<uint32_t>(), sum = head.get<uint32_t>();
    // Tested before the sizes and the checksum, so that a newer format is reported as such and not
    // as damage.
    if (version == 0 || version > kVersion) {
        error = "made by a newer version of the game (format " + std::to_string(version) +
                "; this one reads format " + std::to_string(kVersion) + "): update the game to watch it";
        return false;
    }
    if (bytes.size() > kMaxBytes || size > kMaxBytes) {
        error = "too large to be a replay";
        return false;
    }
    // The head is known to be there, so the subtraction cannot wrap. Size and payload must agree
    // exactly, which also keeps the checksum below within the buffer.
    if (bytes.size() - kHeadBytes < size) {
        error = "the file is cut short";
        return false;
    }
    if (bytes.size() - kHeadBytes > size) {
        error = "the file has data past its end";
        return false;
    }
    if (crc32(bytes.data() + kHeadBytes, size) != sum) {
        error = "the file is damaged (its checksum does not match)";
        return false;
    }
    // The checksum matched, so what follows is what a game wrote; it is still checked field by
    // field, so that a file made by hand with a good checksum cannot overrun anything.
    Reader rd(bytes, kHeadBytes);
    // Fields are gathered in a local recording, so a file refused halfway leaves nothing in `out`.
    Recording r;
    uint8_t mode = rd.get<uint8_t>();
    // The cast comes before the range check; `mode` is tested below with the other header fields.
    r.mode = RecordingMode(mode);
    r.level = rd.get<int32_t>();
    r.event = rd.text(64);
    r.car = rd.get<int32_t>();
    r.seed = rd.get<uint32_t>();
    r.behaviour = rd.get<int32_t>();
    r.wheelModel = rd.get<int32_t>();
    r.camberFront = rd.get<float>();
    r.camberRear = rd.get<float>();
    r.suspensionFront = rd.get<float>();
    r.suspensionRear = rd.get<float>();
    r.stepSeconds = rd.get<float>();
    r.startStep = rd.get<uint32_t>();
    r.recordedAt = rd.get<int64_t>();
    uint8_t flags = rd.get<uint8_t>();
    r.finished = flags & 1;
    r.goalsMet = flags & 2;
    r.finishTime = rd.get<float>();
    r.driftTotal = rd.get<int32_t>();
    r.topSpeed = rd.get<float>();
    r.longestJump = rd.get<float>();
    uint32_t gates = rd.get<uint32_t>();
    // The gate count is held to a cap and to the bytes left before the resize. The step length is
    // tested by what it must be, so NaN fails too; stepOfTime divides by it.
    bool bad = !rd.ok || mode > uint8_t(RecordingMode::Event) || gates > kMaxGates ||
               gates * 4u > rd.left() || !(r.stepSeconds > 0.001f && r.stepSeconds < 1.0f) ||
               !finite(r.finishTime) || !finite(r.topSpeed) || !finite(r.longestJump);
    if (!bad) {
        r.gateTimes.resize(gates);
        for (float& t : r.gateTimes) t = rd.get<float>();
    }
    uint32_t steps = rd.get<uint32_t>();
    // A start step equal to the step count is allowed, one past it is not.
    bad = bad || !rd.ok || steps > kMaxSteps || r.startStep > steps;
    if (!bad) {
        uint32_t runs = rd.get<uint32_t>();
        // Each run covers at least one step, so there can be no more runs than steps. The product
        // is taken in 64 bits: 10 runs need 170 bytes.
        if (!rd.ok || runs > steps || uint64_t(runs) * kInputRunBytes > rd.left()) bad = true;
        uint64_t counted = 0;
        for (uint32_t i = 0; !bad && i < runs; ++i) {
            InputRun run;
            run.steps = rd.get<uint32_t>();
            run.input.throttle = rd.get<float>();
            run.input.brake = rd.get<float>();
            run.input.steer = rd.get<float>();
            uint8_t f = rd.get<uint8_t>();
            run.input.steerIsDigital = f & Digital;
            run.input.handbrake = f & Handbrake;
            run.input.reset = f & Reset;
            counted += run.steps;
            // An empty run is refused, and so is a sum past the total: with 3 steps, runs of 2 and
            // 1 pass, while 2 and 2 fail at the second.
            if (run.steps == 0 || counted > steps || !finite(run.input.throttle) ||
                !finite(run.input.brake) || !finite(run.input.steer))
                bad = true;
            r.inputs.push_back(run);
        }
        bad = bad || counted != steps;
        uint32_t snaps = bad ? 0 : rd.get<uint32_t>();
        // One more than the steps, since a snapshot may also stand at the very end: 60 steps with
        // one every 30 give snapshots at 0, 30 and 60.
        if (!rd.ok || snaps > steps + 1 || uint64_t(snaps) * kSnapshotBytes > rd.left()) bad = true;
        // Steps must strictly rise, so duplicates are refused; the binary search in
        // snapshotAtOrBefore and the forward walk in playback depend on that order.
        for (uint32_t i = 0; !bad && i < snaps; ++i) {
            CarSnapshot s;
            s.step = rd.get<uint32_t>();
            s.position = rd.vec();
            s.rotation = rd.quat();
            for (float& f : s.frame) f = rd.get<float>();
            s.velocity = rd.vec();
            s.angularVelocity = rd.vec();
            s.steerAngle = rd.get<float>();
            for (WheelSnapshot& wh : s.wheels) {
                wh.localPosition = rd.vec();
                wh.localRotation = rd.quat();
            }
            // In step order, inside the run, and nothing that is not a number.
            if (s.step > steps || (!r.snapshots.empty() && s.step <= r.snapshots.back().step) ||
                !std::all_of(std::begin(s.frame), std::end(s.frame), finite) || !finite(s.position.x) ||
                !finite(s.position.y) || !finite(s.position.z))
                bad = true;
            r.snapshots.push_back(s);
        }
        // A failed read stays failed, so this one test covers the snapshot fields too. Leftover
        // bytes also count as damage.
        bad = bad || !rd.ok || rd.left() != 0;
    }
    if (bad) {
        error = "the file is damaged (its fields do not add up)";
        return false;
    }
    // Has to come before the inputs are cleared, as the step count is summed from them.
    r.recount();
    if (headerOnly) {
        r.inputs.clear();  // stepCount() stays
        r.snapshots.clear();
    }
    out = std::move(r);
    return true;
}

bool ReplayFile::write(const std::string& path, const Recording& r, std::string& error) {
    return replaceFile(path, encode(r), error);
}

namespace {

// Opens at the end, so the position is the file's size, and checks that against the cap before
// taking memory for it. An empty file passes here and is refused by decode for its missing magic.
bool readBytes(const std::string& path, std::string& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    std::streamoff size = in.tellg();
    if (size < 0 || uint64_t(size) > ReplayFile::kMaxBytes) {
        error = size < 0 ? "cannot be read" : "too large to be a replay";
        return false;
    }
    bytes.resize(size_t(size));
    in.seekg(0);
    if (!in.read(bytes.data(), size)) {
        error = "cannot be read";
        return false;
    }
    return true;
}

}  // namespace

// The reason is collected apart, so that the path can be put in front of it.
bool ReplayFile::read(const std::string& path, Recording& out, std::string& error) {
    std::string bytes, why;
    if (!readBytes(path, bytes, why) || !decode(bytes, out, why)) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

// Still loads and checks the whole file; only the result is smaller. Its duration() works, but
// inputAt gives neutral input and snapshotAtOrBefore gives -1.
bool ReplayFile::readHeader(const std::string& path, Recording& out, std::string& error) {
    std::string bytes, why;
    if (!readBytes(path, bytes, why) || !decode(bytes, out, why, true)) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace skid
