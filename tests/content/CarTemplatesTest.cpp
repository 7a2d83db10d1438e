/*
 * Checks the car table and the scene objects built from it: parts, materials, sensors, drawing
 * cost and paint. The fixture registers the templates, so a test can instantiate a car by its
 * template path and look up its parts by name. Traffic cars are built directly through TrafficCars
 * instead, with and without a mesh memo. Tests of bad data change a JSON copy of the shipped
 * table, parse it again and look at both the returned cars and the collected errors. Loops that
 * build garage cars one after another destroy each one and run a frame before the next.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "content/CarBodyBuilder.h"
#include "content/CarTable.h"
#include "content/CarTemplates.h"
#include "content/DataFiles.h"
#include "content/TrafficCars.h"
#include "content/VehicleData.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/VehicleController.h"

namespace skid {
namespace {

// A new fixture is made for each test, so cars left standing in one engine are not seen by the
// next test.
class CarTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The vehicle data is loaded before the templates are registered, and both come before any
        // car is instantiated.
        VehicleData::load();
        CarTemplates::registerAll(engine.scenes());
    }
    Engine engine;
};

TEST_F(CarTemplatesTest, TheTableLoadsCleanlyWithTheGemCarsWhereTheRuleSays) {
    std::vector<std::string> errors;
    auto cars = CarTable::parse(loadDataFile("cars.json").root(), errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    // This must stop the test on failure, because the loop below indexes 20 entries.
    ASSERT_EQ(cars.size(), 20u);
    std::set<int> gems;
    for (int i = 0; i < 20; ++i)
        if (cars[size_t(i)].gems) gems.insert(i);
    EXPECT_EQ(gems, (std::set<int>{5, 7, 9, 12, 15, 16, 18}));
    // Sets drop duplicates, so a size of 20 proves that no two cars share a name or a path. Types
    // and colours may repeat a little and get lower limits.
    std::set<std::string> names, paths, types;
    std::set<unsigned> colours;
    for (const CarEntry& c : cars) {
        names.insert(c.name);
        paths.insert(c.templatePath);
        types.insert(c.shape.type);
        // Packs the body colour into 24 bits, cutting each channel to a whole number: (1, 0.5, 0)
        // becomes 255, 127, 0, or 0xff7f00. Colours that fall in the same steps count as one.
        colours.insert(unsigned(c.colours.body.r * 255) << 16 | unsigned(c.colours.body.g * 255) << 8 |
                       unsigned(c.colours.body.b * 255));
        for (float r : {c.speed, c.handling, c.drift}) EXPECT_TRUE(r > 0 && r < 1) << c.name;
    }
    EXPECT_EQ(names.size(), 20u);
    EXPECT_EQ(paths.size(), 20u);
    EXPECT_GE(types.size(), 12u) << "hatchback, saloon, coupe, muscle, pickup, sports, rally, supercar...";
    EXPECT_GE(colours.size(), 18u);
    EXPECT_EQ(cars[5].price, 40);
}

TEST_F(CarTemplatesTest, EveryCarIsBuiltWithItsNamedPartsWheelsSensorsAndChassis) {
    for (int i = 0; i < 20; ++i) {
        const CarEntry& entry = CarTable::all()[size_t(i)];
        SceneObject* car = engine.scenes().instantiate(entry.templatePath);
        ASSERT_NE(car, nullptr) << entry.templatePath;
        SCOPED_TRACE(entry.name);
        for (const char* zone : {"Car_body", "Car_Top", "Car_EngineDoor"}) {
            SceneObject* part = car->findChild(zone);
            ASSERT_NE(part, nullptr) << zone;
            auto* r = part->getComponent<Renderer>();
            // Slot 1 is read next, so a zone without its second material must end the test here.
            ASSERT_EQ(r->materialCount(), 2u) << zone << ": base and overlay";
            EXPECT_EQ(r->sharedMaterial(1)->shader, ShaderKind::Overlay);
            EXPECT_EQ(r->sharedMaterial(1)->color().a, 0.0f) << "the overlay starts empty";
        }
        EXPECT_EQ(car->findChild("Car_body")->getComponent<Renderer>()->sharedMaterial()->color(),
                  entry.colours.body);
        auto glass = car->findChild("Car_Window")->getComponent<Renderer>()->sharedMaterial();
        EXPECT_EQ(glass->shader, ShaderKind::Glass);
        EXPECT_EQ(glass->color("_ReflectColor"), Color(0.85f, 0.85f, 0.85f, 1));
        EXPECT_EQ(car->findChild("Car_LED")->getComponent<Renderer>()->sharedMaterial()->shader,
                  ShaderKind::Emissive);
        // The lookup takes a path through the children, so this proves the nesting as well as the
        // tyre's name.
        for (const char* w : {"FrontLeftWheel", "FrontRightWheel", "RearLeftWheel", "RearRightWheel"})
            EXPECT_NE(car->findChild(std::string(w) + "/Model/Tyre"), nullptr) << w;
        EXPECT_NE(car->findChild("Basecheck"), nullptr);
        EXPECT_NE(car->findChild("Flipcheck"), nullptr);
        // The y part of the sensor's up direction is -1 when it points straight down. The limit of
        // -0.99 leaves about 8 degrees of tilt, and the flip sensor gets the same margin upward.
        EXPECT_LT(car->findChild("Basecheck")->transform().up().y, -0.99f) << "the ground sensor looks down";
        EXPECT_GT(car->findChild("Flipcheck")->transform().up().y, 0.99f);
        EXPECT_NE(car->findChild("Chassis")->getComponent<BoxCollider>(), nullptr);
        auto* vc = car->getComponent<VehicleController>();
        ASSERT_NE(vc, nullptr);
        EXPECT_FALSE(vc->driverControls) << "the garage shows cars; the game hands out control";
        EXPECT_FALSE(vc->autoReset);
        EXPECT_FLOAT_EQ(car->getComponent<Rigidbody>()->mass(), entry.params.mass);
        engine.destroy(car);
        engine.frame(1.0 / 60);
    }
}

// What one car costs the renderer: its triangles and its draws (one per renderer).
struct CarCost {
    size_t triangles = 0, draws = 0;
};
// Walks the whole tree and sums the costs from the leaves up. Three indices make a triangle, so a
// mesh of 300 indices adds 100 triangles and one draw. An object without a renderer or a mesh adds
// nothing itself, but its children still count. The active flag is not read, so hidden objects are
// included.
CarCost costOf(const SceneObject& o) {
    CarCost c;
    if (const auto* r = o.getComponent<Renderer>(); r && r->mesh) {
        c.triangles += r->mesh->indices.size() / 3;
        c.draws += 1;
    }
    for (const auto& child : o.children()) {
        CarCost k = costOf(*child);
        c.triangles += k.triangles;
        c.draws += k.draws;
    }
    return c;
}

TEST_F(CarTemplatesTest, EveryCarStaysInTheGaragesPolygonBudget) {
    for (int i = 0; i < 20; ++i) {
        SceneObject* car = engine.scenes().instantiate(CarTable::all()[size_t(i)].templatePath);
        ASSERT_NE(car, nullptr);
        CarCost c = costOf(*car);
        // Printed for passing cars too, so the test log shows how near each one is to the limits
        // below.
        std::printf("car %2d %-9s %-10s %5zu triangles, %3zu draws\n", i,
                    CarTable::all()[size_t(i)].name.c_str(), CarTable::all()[size_t(i)].shape.type.c_str(),
                    c.triangles, c.draws);
        // Twenty of them stand on the lots and in traffic at once on a software renderer.
        EXPECT_LE(c.triangles, 7000u) << CarTable::all()[size_t(i)].name;
        EXPECT_LE(c.draws, 52u) << CarTable::all()[size_t(i)].name;
        engine.destroy(car);
        engine.frame(1.0 / 60);
    }
}

TEST_F(CarTemplatesTest, TwoCopiesOfACarPaintAndDentApart) {
    SceneObject* a = engine.scenes().instantiate("Cars/Car04");
    SceneObject* b = engine.scenes().instantiate("Cars/Car04", {10, 0, 0});
    auto* ra = a->findChild("Car_body")->getComponent<Renderer>();
    auto* rb = b->findChild("Car_body")->getComponent<Renderer>();
    // Pointers are compared: equal colours or shapes are not enough, the two cars must hold
    // separate objects.
    EXPECT_NE(ra->sharedMaterial().get(), rb->sharedMaterial().get());
    EXPECT_NE(ra->mesh.get(), rb->mesh.get()) << "a dent stays on one car";
    // Recolours the first car alone. The second must still show the table's colour, found at index
    // 3 because template names count from 01 and the table from 0.
    ra->material(0).setColor(Color::hex(0x00ff00));
    EXPECT_EQ(rb->sharedMaterial()->color(), CarTable::all()[3].colours.body);
}

// Each object of a car in order: its path, and its mesh's vertex count where it draws one.
void describeTree(const SceneObject& o, const std::string& path, std::vector<std::string>& out) {
    std::string here = path + "/" + o.name();
    const auto* r = o.getComponent<Renderer>();
    out.push_back(r && r->mesh ? here + " " + std::to_string(r->mesh->vertices.size()) : here);
    for (const auto& c : o.children()) describeTree(*c, here, out);
}

// Starts with an empty path, which gives the root's own line its leading slash.
std::vector<std::string> describeTree(const SceneObject& o) {
    std::vector<std::string> out;
    describeTree(o, "", out);
    return out;
}

TEST_F(CarTemplatesTest, ATrafficCarBuiltFromItsModelsMemoIsTheFirstCarAgainSharingItsMeshes) {
    for (const TrafficCarEntry& entry : TrafficTable::all().vehicles) {
        SCOPED_TRACE(entry.car.name);
        // Declared inside the loop so that each model starts with an empty memo: the first build
        // given it can fill it and the second can draw on it.
        CarMeshMemo memo;
        // Built without a memo, this is the reference that both memo builds are held against.
        const auto alone = describeTree(*TrafficCars::build(engine, entry, 9).root);
        SceneObject* first = TrafficCars::build(engine, entry, 9, &memo).root;
        SceneObject* again = TrafficCars::build(engine, entry, 9, &memo).root;
        EXPECT_EQ(describeTree(*first), alone);
        EXPECT_EQ(describeTree(*again), alone);
        // The loop below accepts a part that is absent from both cars. Requiring Trim here makes
        // sure at least one mesh is compared.
        ASSERT_NE(again->findChild("Car/Details/Trim"), nullptr);
        for (const char* merged : {"Trim", "Dark", "Headlights", "Taillights", "Chrome"}) {
            const std::string path = std::string("Car/Details/") + merged;
            SceneObject* a = first->findChild(path);
            SceneObject* b = again->findChild(path);
            ASSERT_EQ(a == nullptr, b == nullptr) << merged;
            if (a) {
                // The pointers must match, which shows the second car uses the first one's mesh
                // and not an equal copy.
                EXPECT_EQ(a->getComponent<Renderer>()->mesh, b->getComponent<Renderer>()->mesh) << merged;
            }
        }
    }
}

TEST_F(CarTemplatesTest, ABrokenCarEntryKeepsItsPlaceSoLaterCarsKeepTheirIndex) {
    nlohmann::json table = loadDataFile("cars.json").root().raw();
    table["cars"][2]["shape"]["length"] = "long";
    table["cars"][4]["currency"] = "gems";  // car 4 is a coin car
    // Writes the changed table out as text and reads it back, so it goes through the same JSON
    // parsing as a data file.
    auto parse = [](const nlohmann::json& t, std::vector<std::string>& errors) {
        return CarTable::parse(JsonFile::parse(t.dump(), "cars.json").root(), errors);
    };
    std::vector<std::string> errors;
    auto cars = parse(table, errors);
    ASSERT_EQ(cars.size(), 20u);
    // Both entries are reported in one pass and in table order: car 2 first, then car 4. One bad
    // entry does not stop the parse.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("cars.json: field \"cars[2].shape.length\": expected number, got string"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("car 4 is bought with coins"), std::string::npos) << errors[1];
    EXPECT_EQ(cars[2].name, table["cars"][2]["name"].get<std::string>());
    // The path follows from the position, not from the broken fields: index 2 gives Car03.
    EXPECT_EQ(cars[2].templatePath, "Cars/Car03");
    EXPECT_GT(cars[2].price, 1000000) << "a stand-in cannot be bought";
    EXPECT_EQ(cars[5].name, table["cars"][5]["name"].get<std::string>());

    table["cars"].push_back(table["cars"][0]);
    errors.clear();
    EXPECT_EQ(parse(table, errors).size(), 20u);
    EXPECT_FALSE(errors.empty()) << "a 21st car is left out, and said so";
    errors.clear();
    EXPECT_THROW(parse(nlohmann::json::array(), errors), DataError) << "a table without its list is damaged";
}

TEST_F(CarTemplatesTest, ThePaintFinishIsMetallicOrMatteAndShowsOnEveryPaintedZone) {
    nlohmann::json table = loadDataFile("cars.json").root().raw();
    // Three neighbouring cars cover the cases: a valid value, no value and an unknown one. Only
    // the unknown one may report an error, so exactly one is expected.
    table["cars"][1]["finish"] = "matte";
    table["cars"][2].erase("finish");
    table["cars"][3]["finish"] = "glossy";
    std::vector<std::string> errors;
    auto cars = CarTable::parse(JsonFile::parse(table.dump(), "cars.json").root(), errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cars[3].finish\": expected \"metallic\" or \"matte\", not \"glossy\""),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(cars[1].finish, PaintFinish::Matte);
    EXPECT_EQ(cars[2].finish, PaintFinish::Metallic) << "metallic unless the table says otherwise";

    // The shipped table has both, and the body zones carry them to the renderer.
    bool matte = false, metallic = false;
    // The conditional picks which of the two flags is set, so after the loop each flag tells
    // whether its finish occurred at all.
    for (const CarEntry& c : CarTable::all()) (c.finish == PaintFinish::Matte ? matte : metallic) = true;
    EXPECT_TRUE(matte && metallic);
    for (const char* path : {"Cars/Car01", "Cars/Car05"}) {
        SceneObject* car = engine.scenes().instantiate(path);
        // Character 9 is the last digit of the path: '1' in Cars/Car01 selects entry 0, and
        // otherwise Cars/Car05 selects entry 4.
        const CarEntry& entry = CarTable::all()[path[9] == '1' ? 0 : 4];
        const float coat = entry.finish == PaintFinish::Metallic ? 1.0f : 0.0f;
        for (const char* zone : {"Car_body", "Car_Top", "Car_EngineDoor"})
            EXPECT_FLOAT_EQ(
                car->findChild(zone)->getComponent<Renderer>()->sharedMaterial()->number("_ClearCoat"), coat)
                << path << " " << zone;
        engine.destroy(car);
        engine.frame(1.0 / 60);
    }
}

}  // namespace
}  // namespace skid
