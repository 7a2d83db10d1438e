#include "content/CarTable.h"

#include <cstdio>
#include <cstdlib>

#include "content/CarFamilies.h"
#include "content/DataFiles.h"
#include "platform/core/Log.h"

namespace skid {
namespace {

constexpr size_t kMaxCars = 20;

// Reads the members of one JSON object into variables. It holds only a reference: brace
// initialisation, as in `Field r{c.object("ratings")}`, keeps a temporary alive as long as the
// Field, which a constructor taking a reference would not.
struct Field {
    const JsonValue& t;

    // An optional field that is absent leaves `out` at the value it came in with, so the
    // initialisers in CarShape are the defaults for the shape.
    void number(const char* key, float& out, float lo, float hi, bool required = false) {
        out = required ? t.field(key, lo, hi) : t.optionalField(key, out, lo, hi);
    }
    void flag(const char* key, bool& out) { out = t.optionalField(key, out); }
    void text(const char* key, std::string& out) {
        out = t.field<std::string>(key);
        if (out.empty()) t.at(key).fail("expected a text");
    }
    void colour(const char* key, Color& out, Color fallback) {
        if (!t.has(key)) {
            out = fallback;
            return;
        }
        std::string s = t.field<std::string>(key);
        char* end = nullptr;
        // `end` stays null unless the text has seven characters and starts with '#', so the next
        // test catches a wrong form as well as a number that stops early: "#1d2a36" gives
        // 0x1d2a36, while "#12g456" stops at the g and fails.
        unsigned long x = s.size() == 7 && s[0] == '#' ? std::strtoul(s.c_str() + 1, &end, 16) : 0;
        if (!end || *end != '\0') t.at(key).fail("expected a colour \"#rrggbb\"");
        out = Color::hex(unsigned(x));
    }
};

// Throws DataError for the first bad field.
void parseCar(const JsonValue& c, int index, CarEntry& car) {
    if (!c.isObject()) c.expected("object");
    Field f{c};
    f.text("name", car.name);
    f.text("template", car.templatePath);
    // Read as a float, then cut to a whole number: 1500.5 becomes 1500. Whole prices up to the
    // limit of 1e7 are exact in a float.
    float price = 0;
    f.number("price", price, 0, 1e7f, true);
    car.price = int(price);
    std::string currency;
    f.text("currency", currency);
    if (currency != "coins" && currency != "gems") c.at("currency").fail("expected \"coins\" or \"gems\"");
    // The index decides the currency and the file has to agree, so a car moved to another place in
    // the list can fail here: "coins" at index 5 is an error.
    car.gems = CarTable::boughtWithGems(index);
    if ((currency == "gems") != car.gems)
        c.at("currency")
            .fail("is " + currency + ", but car " + std::to_string(index) + " is bought with " +
                  (car.gems ? "gems" : "coins") + " (cars 5, 7, 9, 12, 15, 16 and 18 take gems)");
    Field r{c.object("ratings")};
    r.number("speed", car.speed, 0, 1, true);
    r.number("handling", car.handling, 0, 1, true);
    r.number("drift", car.drift, 0, 1, true);

    Field k{c.object("colours")};
    CarColours& col = car.colours;
    // The body colour comes first because the roof and bonnet fall back to it.
    k.colour("body", col.body, Color::white());
    k.colour("roof", col.roof, col.body);
    k.colour("bonnet", col.bonnet, col.body);
    k.colour("glass", col.glass, Color::hex(0x1d2a36));
    k.colour("led", col.led, Color::hex(0x35e8ff));
    k.colour("trim", col.trim, Color::hex(0x1e2024));
    k.colour("stripe", col.stripe, Color::white());

    car.finish = c.optionalChoice("finish", PaintFinish::Metallic,
                                  {{"metallic", PaintFinish::Metallic}, {"matte", PaintFinish::Matte}});

    JsonValue shape = c.object("shape");
    Field s{shape};
    CarShape& sh = car.shape;
    s.text("type", sh.type);
    s.number("length", sh.length, 2.5f, 6.5f);
    s.number("width", sh.width, 1.3f, 2.5f);
    s.number("bodyHeight", sh.bodyHeight, 0.25f, 1.4f);
    s.number("clearance", sh.clearance, 0.05f, 0.6f);
    s.number("noseDrop", sh.noseDrop, 0, 0.6f);
    s.number("tailDrop", sh.tailDrop, 0, 0.6f);
    s.number("cabinLength", sh.cabinLength, 0.6f, 5);
    s.number("roofLength", sh.roofLength, 0.3f, 5);
    s.number("roofOffset", sh.roofOffset, -2, 2);
    s.number("cabinHeight", sh.cabinHeight, 0.2f, 1.6f);
    s.number("cabinAt", sh.cabinAt, -2, 2);
    s.number("wheelbase", sh.wheelbase, 1.5f, 4.5f);
    s.number("wheelsAt", sh.wheelsAt, -1, 1);
    s.flag("spoiler", sh.spoiler);
    s.flag("scoop", sh.scoop);
    s.flag("bed", sh.bed);
    s.flag("lightPod", sh.lightPod);
    s.flag("roofRack", sh.roofRack);
    s.flag("stripe", sh.stripe);
    // Checked once both values are known, since either may be a default: a length of 2.8 with the
    // default wheelbase of 2.5 fails, as 2.5 is more than 2.4.
    if (sh.wheelbase > sh.length - 0.4f)
        shape.at("wheelbase").fail("must be at least 0.4 m shorter than the car");
    if (!CarFamilies::find(sh.type))
        shape.at("type").fail("names no family of carfamilies.json; add it there");

    if (c.has("handling")) VehicleParams::fromJson(c.at("handling"), car.params);
    std::vector<JsonValue> range = c.array("speedIn5s");
    // The size is tested first, so both elements exist when they are compared. Equal ends are
    // refused too.
    if (range.size() != 2 || range[0].as<float>() >= range[1].as<float>())
        c.at("speedIn5s").fail("expected a range [low, high] in km/h");
    car.speedIn5sMin = range[0].as<float>();
    car.speedIn5sMax = range[1].as<float>();
}

}  // namespace

// Indices count from 0, so 5 is the sixth car. The error text in parseCar spells out the same list
// and has to change with it.
bool CarTable::boughtWithGems(int index) {
    switch (index) {
        case 5:
        case 7:
        case 9:
        case 12:
        case 15:
        case 16:
        case 18:
            return true;
        default:
            return false;
    }
}

std::vector<CarEntry> CarTable::parse(const JsonValue& table, std::vector<std::string>& errors) {
    std::vector<CarEntry> cars;
    std::vector<JsonValue> list = table.array("cars");
    for (size_t i = 0; i < list.size(); ++i) {
        if (cars.size() == kMaxCars) {
            errors.push_back(table.file() + ": lists " + std::to_string(list.size()) +
                             " cars; the garage takes 20, the rest are left out");
            break;
        }
        CarEntry car;
        const int index = int(cars.size());
        try {
            parseCar(list[i], index, car);
        } catch (const DataError& e) {
            // The car keeps its place, so every later car keeps its index and its saved
            // records; it stands in with default looks and cannot be bought.
            errors.push_back(std::string(e.what()) + "; car " + std::to_string(i) +
                             " stands in as a plain car until fixed");
            // Starts from a fresh entry, because `car` may be half filled by the fields read
            // before the bad one.
            CarEntry stand;
            // The raw JSON is tested step by step, as a throw from inside this handler would leave
            // parse and lose the whole table. `contains` has to come before `[]`, which must not
            // be used on a const object for a missing key.
            const nlohmann::json& c = list[i].raw();
            char fallback[32];
            // Fallback names count from 1: index 4 gives "Cars/Car05" and "Car 5".
            std::snprintf(fallback, sizeof fallback, "Cars/Car%02d", index + 1);
            stand.name = c.is_object() && c.contains("name") && c["name"].is_string()
                             ? c["name"].get<std::string>()
                             : "Car " + std::to_string(index + 1);
            stand.templatePath = c.is_object() && c.contains("template") && c["template"].is_string()
                                     ? c["template"].get<std::string>()
                                     : fallback;
            stand.price = 9999999;
            stand.gems = boughtWithGems(index);
            stand.speedIn5sMin = 0;
            stand.speedIn5sMax = 400;
            car = std::move(stand);
        }
        cars.push_back(std::move(car));
    }
    return cars;
}

// If loading throws, the static stays unset and the next call tries again. Once set, the vector
// never changes, so pointers to its entries stay valid, which CarTemplates::registerAll relies on.
const std::vector<CarEntry>& CarTable::all() {
    static const std::vector<CarEntry> cars = [] {
        std::vector<std::string> errors;
        CarFamilies::all();  // a damaged families table stops the game here, not one car at a time
        JsonFile file = loadDataFile("cars.json");
        auto c = parse(file.root(), errors);
        for (const auto& e : errors) logError(e);
        return c;
    }();
    return cars;
}

std::vector<CarEntry> loadCarTable() {
    return CarTable::all();
}

}  // namespace skid
