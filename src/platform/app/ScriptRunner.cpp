/*
 * Runs scenario scripts against a live engine: each line is split into tokens, its first word
 * picks a handler from a map, and the handler acts on the scene or the preference store, stepping
 * frames where time must pass. Lines that begin with `expect` go through a second map and raise
 * the passed count once their handler returns. A handler that cannot go on throws ScriptStop,
 * mostly through bad or expected, so the code after such a check may rely on it. runText catches
 * the stop and turns it into a result with an exit code and the file and line.
 */
#include "platform/app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace skid {

// Blanks end a bare word and the closing quote ends a text. A quote opens a text only at the start
// of a token: `a"b` is one bare word, while `"a"b` gives two tokens, a quoted a and a bare b. On
// an error `out` keeps the tokens read before the open text.
bool tokenizeScriptLine(const std::string& line, std::vector<ScriptToken>& out, std::string& error) {
    out.clear();
    size_t i = 0, n = line.size();
    while (i < n) {
        char c = line[i];
        // getline leaves the carriage return of a CR LF line end in place, so it counts as a blank
        // here and in bare words.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Tested only where a token starts, so `Lane#2` stays one word and a # inside quotes is
        // plain text.
        if (c == '#') break;
        ScriptToken t;
        if (c == '"') {
            // Kept beside the text so that later checks can tell "5" from 5. An empty "" still
            // makes a token.
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char d = line[i++];
                // `i` already stands past the backslash here. Before any character other than a
                // quote, a backslash or n the backslash is kept, and an escaped quote does not
                // close the text.
                if (d == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) {
                    t.text += line[i++];
                } else if (d == '\\' && i < n && line[i] == 'n') {
                    t.text += '\n';  // a line break, as in the game's popup texts
                    ++i;
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    t.text += d;
                }
            }
            if (!closed) {
                error = "unterminated text (a double quote is missing)";
                return false;
            }
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return true;
}

namespace {

std::string quote(const std::string& s) {
    return "\"" + s + "\"";
}

// Six significant digits, for messages only: 1234567 prints as 1.23457e+06. The comparisons work
// on the number itself.
std::string fmt(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// Takes the whole string or fails: `1.5x` stops at the x, short of the end. from_chars also reads
// `inf` and `nan`, which isfinite turns down. `out` may have been written even when the result is
// false.
bool parseDouble(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// The live instance of a type: its static instance reference, else the first one found
// (active objects first).
Component* liveInstance(Engine& engine, const TypeInfo& type) {
    if (type.liveInstance)
        if (Component* c = type.liveInstance()) return c;
    if (Component* c = engine.findComponent(type.name(), false)) return c;
    return engine.findComponent(type.name(), true);
}

// An unknown type is a malformed line (exit 2), so a misspelt name does not look like a failed
// expectation.
const TypeInfo& typeNamed(const std::string& name) {
    const TypeInfo* t = TypeRegistry::find(name);
    if (!t) ScriptRunner::bad("unknown component type " + quote(name));
    return *t;
}

// Checks a widget can be used by a player: shown, interactable, not covered.
void usable(Engine& engine, SceneObject& o, Selectable& s) {
    // These checks stop with exit 1, not 2: the script line is well formed, it is the widget's
    // state that does not allow the action.
    if (!o.activeInHierarchy()) ScriptRunner::expected(quote(o.path()) + " shown", "hidden");
    if (!s.enabled() || !s.interactable)
        ScriptRunner::expected(quote(o.path()) + " interactable", "not interactable");
    Vec2 p;
    // The centre stands for the whole widget: it is refused when something else is the target
    // there, even if its edges are free.
    if (!UiSystem::centreOf(o, p)) ScriptRunner::expected(quote(o.path()) + " on the canvas", "no area");
    // target decides; the raycast runs only afterwards, to name the first hit in the message.
    if (UiSystem::target(engine, p) != &s) {
        auto hits = UiSystem::raycast(engine, p);
        ScriptRunner::expected(
            quote(o.path()) + " reachable",
            "covered by " + (hits.empty() ? std::string("nothing") : quote(hits.front()->object()->path())));
    }
}

// Searches the full entry list, so the caller gets the stored type along with the value and can
// tell a missing key from one stored as another type. Returns a copy.
std::optional<PrefEntry> findPref(const std::string& key) {
    for (auto& e : Prefs::store().entries())
        if (e.key == key) return e;
    return std::nullopt;
}

std::string describePref(const PrefEntry& e) {
    switch (e.type) {
        case PrefType::Int:
            return "int " + std::to_string(e.intValue);
        case PrefType::Float:
            return "float " + fmt(e.floatValue);
        case PrefType::Text:
            return "text " + quote(e.textValue);
    }
    return "?";
}

}  // namespace

// A rate of zero, below zero or NaN falls back to 60, so `wait` has a positive rate to turn
// seconds into frames.
ScriptRunner::ScriptRunner(Engine& engine, double fps, std::function<void()> step)
    : engine_(engine), fps_(fps > 0 ? fps : 60.0), step_(std::move(step)) {
    installBuiltins();
}

// Assignment through the map replaces a word that is already registered, built-in ones included;
// the same holds for expectations.
void ScriptRunner::addCommand(const std::string& word, Command command) {
    commands_[word] = std::move(command);
}
void ScriptRunner::addExpectation(const std::string& word, Command command) {
    expectations_[word] = std::move(command);
}

void ScriptRunner::bad(const std::string& what) {
    throw ScriptStop{2, what};
}
void ScriptRunner::expected(const std::string& want, const std::string& got) {
    throw ScriptStop{1, "expected " + want + ", got " + got};
}

// The counts include the command word, and for expectations `expect` too: `wait 2` has two words,
// `expect scene Menu` has three.
void ScriptRunner::needWords(const ScriptLine& line, size_t min, size_t max, const char* usage) {
    size_t n = line.words.size();
    if (n < min || n > max) bad(std::string("usage: ") + usage);
}

double ScriptRunner::number(const ScriptToken& t, const char* what) {
    double v = 0;
    if (t.quoted || !parseDouble(t.text, v))
        bad(std::string(what) + " must be a number, not " + quote(t.text));
    return v;
}

// Only these two spellings pass; `True` or `1` is a malformed line. The quoted flag is not looked
// at, so "true" in quotes passes too.
bool ScriptRunner::boolean(const ScriptToken& t) {
    if (t.text == "true") return true;
    if (t.text == "false") return false;
    bad("expected true or false, not " + quote(t.text));
}

SceneObject& ScriptRunner::object(const ScriptToken& t) {
    SceneObject* o = engine_.find(t.text, true);
    if (!o) bad("no object " + quote(t.text) + " in the open scenes");
    return *o;
}

// The test is written as a negation so that NaN, which fails every ordering comparison, is refused
// as well. The limit itself is accepted. Negative counts are not caught here; `wait` and `frames`
// refuse them before they call.
long long ScriptRunner::frameCount(double frames, const char* what) {
    // Checked before the cast: a double beyond the integer range does not convert.
    if (!(frames <= double(kMaxFramesPerCommand)))
        bad(std::string(what) + " is too long: at most " + std::to_string(kMaxFramesPerCommand) +
            " frames in one command");
    return static_cast<long long>(frames);
}

void ScriptRunner::runFrames(long long n) {
    for (long long i = 0; i < n; ++i) {
        // Checked before each step, so no step runs beyond the limit. framesRun_ is not reset
        // between commands or by runText: with maxFrames at 120, `frames 100` and then `frames 50`
        // runs 20 frames of the second and stops with exit 1.
        if (maxFrames > 0 && framesRun_ >= maxFrames)
            throw ScriptStop{1, "the run reached its --max-seconds limit"};
        step_();
        ++framesRun_;
    }
}

ScriptRunner::Result ScriptRunner::runFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return {2, path + ": is a folder, not a script file", 0};
    // A device or a pipe would be read for ever (/dev/zero) or block the start (a FIFO).
    const auto status = std::filesystem::status(path, ec);
    // When the status cannot be read, ec is set and this check is skipped; the open below then
    // reports the path as unreadable.
    if (!ec && !std::filesystem::is_regular_file(status))
        return {2, path + ": is not a regular file (a device or a pipe?); give a script file", 0};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {2, path + ": cannot read the script file", 0};
    std::string text;
    char chunk[65536];
    // The last read usually comes up short and puts the stream in a failed state, yet gcount still
    // gives the bytes that arrived. Without the second test the tail would be lost: 70000 bytes
    // come as 65536 and then 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, size_t(in.gcount()));
        // Measured on the bytes read, not on a size asked for beforehand, so at most one chunk
        // over the limit is ever held. The shift by 20 in the message turns the limit back into 16
        // MB.
        if (text.size() > kMaxScriptBytes)
            return {
                2,
                path + ": is over " + std::to_string(kMaxScriptBytes >> 20) + " MB, too large for a script",
                0};
    }
    return runText(text, path);
}

// Blank and comment lines count too, so the reported number matches the one in an editor. passed_
// starts afresh with each run, and a stopped run still returns the count reached so far. Only
// ScriptStop is caught; other exceptions pass through to the caller.
ScriptRunner::Result ScriptRunner::runText(const std::string& text, const std::string& fileName) {
    passed_ = 0;
    std::istringstream in(text);
    std::string source;
    int number = 0;
    while (std::getline(in, source)) {
        ++number;
        ScriptLine line{fileName, number, source, {}};
        std::string error;
        if (!tokenizeScriptLine(source, line.words, error))
            return {2, fileName + ":" + std::to_string(number) + ": " + error, passed_};
        if (line.words.empty()) continue;
        try {
            execute(line);
        } catch (const ScriptStop& stop) {
            return {stop.code, fileName + ":" + std::to_string(number) + ": " + stop.message, passed_};
        }
    }
    return {0, {}, passed_};
}

// Needs at least one word, which runText ensures by skipping empty lines. `expect` is dealt with
// before the map is searched, so a command registered under that word is not reached. The count
// rises only after expect returns, so a throwing expectation does not add to it.
void ScriptRunner::execute(const ScriptLine& line) {
    const std::string& word = line.words[0].text;
    if (line.words[0].quoted) bad("a line starts with a command, not a text");
    if (word == "expect") {
        expect(line);
        ++passed_;
        return;
    }
    auto it = commands_.find(word);
    if (it == commands_.end()) bad("unknown command " + quote(word));
    it->second(*this, line);
}

// Handlers receive the whole line, so an expectation's own words start at index 2, while a
// command's start at index 1.
void ScriptRunner::expect(const ScriptLine& line) {
    if (line.words.size() < 2) bad("usage: expect WHAT ...");
    auto it = expectations_.find(line.words[1].text);
    if (it == expectations_.end()) bad("unknown expectation " + quote(line.words[1].text));
    it->second(*this, line);
}

// The handlers take the runner as a parameter and do not capture `this`. They use bad for what the
// script got wrong and expected for what the running program did otherwise, which is how the exit
// code tells the two apart.
void ScriptRunner::installBuiltins() {
    addCommand("wait", [](ScriptRunner& r, const ScriptLine& l) {
        needWords(l, 2, 2, "wait SECONDS");
        double s = number(l.words[1], "the wait");
        if (s < 0) bad("a wait cannot be negative");
        // Rounds to the nearest frame: at 60 frames a second `wait 0.02` is 1.2 and runs one
        // frame, while `wait 0.005` is 0.3 and runs none.
        r.runFrames(frameCount(std::round(s * r.fps()), "the wait"));
    });
    addCommand("frames", [](ScriptRunner& r, const ScriptLine& l) {
        needWords(l, 2, 2, "frames N");
        double n = number(l.words[1], "the frame count");
        if (n < 0 || n != std::floor(n)) bad("the frame count must be a whole number of at least 0");
        r.runFrames(frameCount(n, "the frame count"));
    });
    addCommand("press", [](ScriptRunner& r, const ScriptLine& l) {
        needWords(l, 2, 2, "press NAME");
        SceneObject& o = r.object(l.words[1]);
        std::string why = UiSystem::pressButton(r.engine(), o);
        // An empty reason means the press went through. Without a Button the script named the
        // wrong object (exit 2); with one, the press was turned down (exit 1).
        if (!why.empty()) {
            if (!o.getComponent<Button>()) bad(why);
            expected("a press on " + quote(o.path()), why);
        }
    });
    addCommand("slider", [](ScriptRunner& r, const ScriptLine& l) {
        needWords(l, 3, 3, "slider NAME VALUE");
        SceneObject& o = r.object(l.words[1]);
        double v = number(l.words[2], "the slider value");
        auto* s = o.getComponent<Slider>();
        if (!s) bad(quote(o.path()) + " has no Slider");
        usable(r.engine(), o, *s);
        // Press, change and release come in this order so that listeners on either event run
        // around the change, as they would when a player moves the handle.
        s->onPress.fire();
        s->setValue(float(v));
        s->onRelease.fire();
    });
    addCommand("dropdown", [](ScriptRunner& r, const ScriptLine& l) {
        needWords(l, 3, 3, "dropdown NAME INDEX");
        SceneObject& o = r.object(l.words[1]);
        double v = number(l.words[2], "the dropdown index");
        auto* d = o.getComponent<Dropdown>();
        if (!d) bad(quote(o.path()) + " has no Dropdown");
        usable(r.engine(), o, *d);
        // With three options the valid indexes are 0, 1 and 2; an empty list has none. Runs after
        // usable, so a hidden dropdown is reported as hidden even when the index is wrong too.
        if (v != std::floor(v) || v < 0 || v >= double(d->options.size()))
            bad(quote(o.path()) + " has " + std::to_string(d->options.size()) + " options; no index " +
                l.words[2].text);
        d->setValue(int(v));
    });
    addCommand("call", [](ScriptRunner& r, const ScriptLine& l) {
        if (l.words.size() < 3) bad("usage: call TYPE OPERATION [ARG]");
        const TypeInfo& type = typeNamed(l.words[1].text);
        const Operation* op = type.findOperation(l.words[2].text);
        if (!op) bad(type.name() + " has no operation " + quote(l.words[2].text));
        std::string argText;
        bool quoted = false;
        // Joins the remaining words with single spaces, so a text argument needs no quotes: `two
        // words` arrives as `two words`. Quotes keep inner spacing as written.
        for (size_t i = 3; i < l.words.size(); ++i) {
            if (i > 3) argText += ' ';
            argText += l.words[i].text;
            quoted = quoted || l.words[i].quoted;
        }
        Value arg;
        if (op->arg == ArgKind::None && l.words.size() > 3)
            bad(type.name() + "." + op->name + " takes no argument");
        if (op->arg != ArgKind::None && l.words.size() == 3)
            bad(type.name() + "." + op->name + " takes " + argKindName(op->arg));
        // A quoted argument is accepted only where the operation takes a text, in line with
        // number(), which refuses quoted digits.
        if (!parseValue(argText, op->arg, arg) || (quoted && op->arg != ArgKind::Text))
            bad(quote(argText) + " is not " + argKindName(op->arg) + " for " + type.name() + "." + op->name);
        // Looked up after the words are checked, so a malformed line gives the same message
        // whichever scene is open.
        Component* c = liveInstance(r.engine(), type);
        if (!c) bad("no live " + type.name() + " in the open scenes");
        op->call(*c, arg);
    });
    addCommand("set", [](ScriptRunner&, const ScriptLine& l) {
        if (l.words.size() != 5 || l.words[1].text != "pref") bad("usage: set pref int|float|text KEY VALUE");
        const std::string& kind = l.words[2].text;
        const std::string& key = l.words[3].text;
        const ScriptToken& v = l.words[4];
        bool ok = false;
        if (kind == "int") {
            int32_t x = 0;
            // from_chars reports a value outside 32 bits instead of wrapping, so 2147483648 is
            // refused. The end test catches `12.5`, where reading stops at the point.
            auto [p, ec] = std::from_chars(v.text.data(), v.text.data() + v.text.size(), x);
            if (v.quoted || ec != std::errc() || p != v.text.data() + v.text.size())
                bad(quote(v.text) + " is not a 32-bit int");
            ok = Prefs::store().setInt(key, x);
        } else if (kind == "float") {
            double x = number(v, "the value");
            // A finite double can still be too large for a float, and converting such a value is
            // undefined: 1e39 is refused, as the largest float is about 3.4e38.
            if (std::fabs(x) > double(std::numeric_limits<float>::max()))
                bad(quote(v.text) + " is outside the float range");
            ok = Prefs::store().setFloat(key, float(x));
        } else if (kind == "text") {
            ok = Prefs::store().setString(key, v.text);
        } else {
            bad("usage: set pref int|float|text KEY VALUE");
        }
        if (!ok) throw ScriptStop{1, "the store refused the write of " + quote(key)};
    });

    // --- expectations ---
    addExpectation("scene", [](ScriptRunner& r, const ScriptLine& l) {
        needWords(l, 3, 3, "expect scene NAME");
        const std::string& active = r.engine().scenes().activeScene();
        if (active != l.words[2].text)
            expected("scene " + quote(l.words[2].text), active.empty() ? "no scene" : quote(active));
    });
    addExpectation("pref", [](ScriptRunner&, const ScriptLine& l) {
        // The word count tells the two forms apart: `absent KEY` makes four words, a type with key
        // and value makes five.
        if (l.words.size() == 4 && l.words[2].text == "absent") {
            auto e = findPref(l.words[3].text);
            if (e) expected(quote(l.words[3].text) + " absent", describePref(*e));
            return;
        }
        if (l.words.size() != 5)
            bad("usage: expect pref int|float|text KEY VALUE, or expect pref absent KEY");
        const std::string& kind = l.words[2].text;
        const std::string& key = l.words[3].text;
        const ScriptToken& v = l.words[4];
        auto e = findPref(key);
        std::string want = quote(key) + " = " + kind + " " + (kind == "text" ? quote(v.text) : v.text);
        if (kind == "int") {
            // Compared as a double, so `7.0` matches a stored 7, while `7.5` can match no int and
            // fails with exit 1.
            double x = number(v, "the value");
            if (!e || e->type != PrefType::Int || e->intValue != x)
                expected(want, e ? describePref(*e) : "absent");
        } else if (kind == "float") {
            // A stored float seldom equals the decimal in the script (0.1 becomes about
            // 0.1000000015), hence the margin of 0.001. The type must match too: a stored int 1
            // does not meet `float 1`.
            double x = number(v, "the value");
            if (!e || e->type != PrefType::Float || std::fabs(e->floatValue - x) > 0.001)
                expected(want, e ? describePref(*e) : "absent");
        } else if (kind == "text") {
            if (!e || e->type != PrefType::Text || e->textValue != v.text)
                expected(want, e ? describePref(*e) : "absent");
        } else {
            bad("usage: expect pref int|float|text KEY VALUE");
        }
    });
    // Builds one handler for each flag from its name and a getter. `what` is captured as a
    // pointer, so it must outlive the runner; string literals do. A missing object counts as a
    // failed expectation here, unlike in object(), which reports a malformed line.
    auto flagExpectation = [](const char* what, auto get) {
        return [what, get](ScriptRunner& r, const ScriptLine& l) {
            if (l.words.size() != 4) bad(std::string("usage: expect ") + what + " NAME true|false");
            bool want = boolean(l.words[3]);
            SceneObject* o = r.engine().find(l.words[2].text, true);
            if (!o) expected(quote(l.words[2].text) + " " + what + " " + l.words[3].text, "no such object");
            bool got = get(*o);
            if (got != want)
                expected(quote(l.words[2].text) + " " + what + " " + l.words[3].text, got ? "true" : "false");
        };
    };
    addExpectation("active", flagExpectation("active", [](SceneObject& o) { return o.activeSelf(); }));
    addExpectation("shown", flagExpectation("shown", [](SceneObject& o) { return o.activeInHierarchy(); }));
    // The first Selectable in component order decides, and an object without one gives false.
    // Whether something covers the widget is not asked, unlike in usable().
    addExpectation("interactable", flagExpectation("interactable", [](SceneObject& o) {
                       for (const auto& c : o.components())
                           if (auto* s = dynamic_cast<Selectable*>(c.get()))
                               return s->interactable && s->enabled() && !s->destroying();
                       return false;
                   }));
    addExpectation("text", [](ScriptRunner& r, const ScriptLine& l) {
        needWords(l, 4, 4, "expect text NAME \"TEXT\"");
        SceneObject& o = r.object(l.words[2]);
        auto* t = o.getComponent<Text>();
        if (!t) bad(quote(o.path()) + " has no Text");
        if (t->text != l.words[3].text) expected("text " + quote(l.words[3].text), quote(t->text));
    });
    addExpectation("count", [](ScriptRunner& r, const ScriptLine& l) {
        needWords(l, 4, 4, "expect count NAME N");
        double n = number(l.words[3], "the count");
        // No match gives 0, so `expect count NAME 0` states that no such object exists.
        size_t got = r.engine().findAll(l.words[2].text, true).size();
        if (double(got) != n)
            expected(l.words[3].text + " objects named " + quote(l.words[2].text), std::to_string(got));
    });
    addExpectation("components", [](ScriptRunner& r, const ScriptLine& l) {
        if (l.words.size() != 4 && l.words.size() != 5) bad("usage: expect components TYPE N (or > N, < N)");
        const TypeInfo& type = typeNamed(l.words[2].text);
        const ScriptToken& want = l.words.back();
        double n = number(want, "the count");
        // The comparison sits between type and count, so the count is the last word in both forms:
        // `TYPE 3` or `TYPE > 3`.
        std::string cmp = l.words.size() == 5 ? l.words[3].text : "=";
        if (cmp != "=" && cmp != ">" && cmp != "<") bad("compare with > or <, not " + quote(cmp));
        // Every component of the type on an object of the open scenes, shown or hidden.
        size_t got = 0;
        // Types are matched by the address of their TypeInfo, so a component that reports a
        // descriptor of its own is not counted under a base type. Those being destroyed are
        // skipped although still in the list.
        r.engine().forEachObject([&](SceneObject& o) {
            for (const auto& c : o.components())
                if (!c->destroying() && &c->type() == &type) ++got;
        });
        bool ok = cmp == ">" ? double(got) > n : cmp == "<" ? double(got) < n : double(got) == n;
        std::string what = cmp == "=" ? want.text : cmp + " " + want.text;
        if (!ok) expected(what + " live " + type.name() + " components", std::to_string(got));
    });
    addExpectation("value", [](ScriptRunner& r, const ScriptLine& l) {
        needWords(l, 4, 4, "expect value NAME X");
        SceneObject& o = r.object(l.words[2]);
        double want = number(l.words[3], "the value");
        double got = 0;
        // The first kind found in this order answers: an object with both a Slider and an Image
        // gives the slider's value, not the fill amount.
        if (auto* s = o.getComponent<Slider>())
            got = s->value();
        else if (auto* b = o.getComponent<ScrollBar>())
            got = b->value();
        else if (auto* d = o.getComponent<Dropdown>())
            got = d->value();
        else if (auto* i = o.getComponent<Image>())
            got = i->fillAmount;
        else
            bad(quote(o.path()) + " has no Slider, ScrollBar, Dropdown or Image");
        if (std::fabs(got - want) > 0.001)
            expected("value " + l.words[3].text + " of " + quote(o.path()), fmt(got));
    });
    addExpectation("timescale", [](ScriptRunner& r, const ScriptLine& l) {
        needWords(l, 3, 3, "expect timescale X");
        double want = number(l.words[2], "the time scale");
        double got = r.engine().time().timeScale;
        if (std::fabs(got - want) > 0.001) expected("time scale " + l.words[2].text, fmt(got));
    });
    addExpectation("field", [](ScriptRunner& r, const ScriptLine& l) {
        if (l.words.size() != 4 && l.words.size() != 5)
            bad("usage: expect field TYPE.FIELD VALUE (or > X, < X)");
        const std::string& path = l.words[2].text;
        // Splits at the first dot; later dots stay in the field name.
        size_t dot = path.find('.');
        if (dot == std::string::npos) bad("expect field needs TYPE.FIELD, not " + quote(path));
        const TypeInfo& type = typeNamed(path.substr(0, dot));
        const Field* field = type.findField(path.substr(dot + 1));
        if (!field) bad(type.name() + " has no inspector field " + quote(path.substr(dot + 1)));
        const Component* c = nullptr;
        // A static field is read with a null component. For the others a missing instance is a
        // failed expectation (exit 1), whereas `call` treats it as exit 2.
        if (!field->isStatic) {
            c = liveInstance(r.engine(), type);
            if (!c) expected(path + " of a live " + type.name(), "no " + type.name() + " in the open scenes");
        }
        FieldValue got = field->get(c);
        // Bounds are strict and have no margin, so a value equal to the bound fails both ways.
        // Bools and enums are compared by their number; only texts are refused.
        if (l.words.size() == 5) {
            const std::string& cmp = l.words[3].text;
            double x = number(l.words[4], "the bound");
            if (got.kind == FieldValue::Kind::Text)
                bad(path + " is a text; compare it with expect field " + path + " \"...\"");
            if (cmp == ">") {
                if (!(got.number > x)) expected(path + " > " + l.words[4].text, got.describe());
            } else if (cmp == "<") {
                if (!(got.number < x)) expected(path + " < " + l.words[4].text, got.describe());
            } else {
                bad("compare with > or <, not " + quote(cmp));
            }
            return;
        }
        const ScriptToken& v = l.words[3];
        bool ok = false;
        switch (got.kind) {
            case FieldValue::Kind::Number:
                ok = std::fabs(got.number - number(v, "the value")) <= 0.001;
                break;
            case FieldValue::Kind::Bool:
                ok = (got.number != 0) == boolean(v);
                break;
            case FieldValue::Kind::Text:
                ok = got.text == v.text;
                break;
            case FieldValue::Kind::Enum: {
                double n = 0;
                // Either the enum's text or its number matches. parseDouble is used because
                // number() would stop the script with exit 2 on a name that merely differs.
                ok = v.text == got.text || (parseDouble(v.text, n) && n == got.number);
                break;
            }
        }
        if (!ok) expected(path + " = " + (v.quoted ? quote(v.text) : v.text), got.describe());
    });
}

}  // namespace skid
