/*
 * Checks the body families against the shipped cars and against spoiled tables, then measures the
 * meshes of the built cars. The first test works on parsed data alone: shape types are looked up
 * by name, and each bad table must throw a DataError whose text names what is wrong. The second
 * loads the vehicle data and registers the templates first, then instantiates the garage cars one
 * at a time and reads the vertices and triangles of the finished parts.
 */
#include <gtest/gtest.h>

#include "content/CarFamilies.h"
#include "content/CarTable.h"
#include "content/CarTemplates.h"
#include "content/DataFiles.h"
#include "content/TrafficCars.h"
#include "content/VehicleData.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace skid {
namespace {

JsonFile json(const std::string& text) {
    return JsonFile::parse(text, "carfamilies.json");
}

TEST(CarFamiliesTest, EveryGarageAndTrafficCarHasAFamilyAndBadStylesAreNamed) {
    std::vector<std::string> errors;
    for (const CarEntry& c : CarTable::parse(loadDataFile("cars.json").root(), errors))
        EXPECT_NE(CarFamilies::find(c.shape.type), nullptr) << c.shape.type;
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (const TrafficCarEntry& t : TrafficTable::all().vehicles)
        EXPECT_NE(CarFamilies::find(t.car.shape.type), nullptr) << t.car.shape.type;
    EXPECT_EQ(CarFamilies::find("tractor"), nullptr);
    // Addresses are compared, not contents: two unknown names must give the same object, while
    // find() above answers null for "tractor".
    EXPECT_EQ(&CarFamilies::of("tractor"), &CarFamilies::of("combine"))
        << "an unknown name gets the plain family";

    struct Bad {
        const char* text;
        const char* says;
    } bad[] = {
        {R"({"families": {"a": {"spoiler": "sail"}}})",
         R"("families.a.spoiler": is "sail"; expected one of)"},
        {R"({"families": {"a": {"headlights": 3}}})", "families.a.headlights"},
        {R"({"families": {"a": {"bevel": 2}}})", "families.a.bevel"},
        {R"({"families": {"a": 1}})", "families.a"},
        {R"({"families": {}})", "lists no family"},
        {R"({"cars": []})", "families"},
    };
    for (const Bad& b : bad) {
        try {
            CarFamilies::parse(json(b.text).root());
            ADD_FAILURE() << b.text << " was taken";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
        }
    }

    // A car of a family the table lacks stands in, and the message says where to add it.
    nlohmann::json table = loadDataFile("cars.json").root().raw();
    // The index counts from 0 and comes back unchanged in the error path, so spoiling entry 3 must
    // be reported as cars[3].
    table["cars"][3]["shape"]["type"] = "tractor";
    errors.clear();
    auto cars = CarTable::parse(JsonFile::parse(table.dump(), "cars.json").root(), errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cars[3].shape.type\": names no family of carfamilies.json"), std::string::npos)
        << errors[0];
}

// The body is built round its wheels: no vertex of the body lies inside a tyre, and every
// panel is wound outward (a flipped one would vanish from view).
TEST(CarFamiliesTest, EveryBodyClearsItsTyresAndFacesOutward) {
    VehicleData::load();
    Engine engine;
    CarTemplates::registerAll(engine.scenes());
    for (int i = 0; i < int(CarTable::all().size()); ++i) {
        const CarEntry& entry = CarTable::all()[size_t(i)];
        SCOPED_TRACE(entry.name);
        SceneObject* car = engine.scenes().instantiate(entry.templatePath);
        ASSERT_NE(car, nullptr);
        SceneObject* body = car->findChild("Car_body");
        const Mesh& m = *body->getComponent<Renderer>()->mesh;
        const Vec3 at = body->transform().localPosition;
        int inside = 0;
        for (const char* w : {"FrontLeftWheel", "FrontRightWheel", "RearLeftWheel", "RearRightWheel"}) {
            Vec3 hub = car->findChild(w)->transform().localPosition;
            for (const Vertex& v : m.vertices) {
                // Vertices are relative to the body object. Adding the body's offset and taking
                // away the hub's gives the position seen from the wheel's centre.
                Vec3 p = v.position + at - hub;
                // The tyre is a cylinder along x. Squares are compared to save a root: with a
                // radius of 0.5, a vertex 0.3 up and 0.3 back gives 0.18, under 0.25, and is
                // inside if it is also within half the width.
                if (std::abs(p.x) < entry.params.wheelWidth * 0.5f &&
                    p.y * p.y + p.z * p.z < entry.params.wheelRadius * entry.params.wheelRadius)
                    ++inside;
            }
        }
        EXPECT_EQ(inside, 0) << "body vertices inside a tyre";
        for (const char* part : {"Car_body", "Car_EngineDoor", "Car_Top", "Car_Window"}) {
            // Each panel is closed: wound outward, it encloses a positive volume. Its smooth
            // shading may disagree with a sliver where the arches step, but hardly anywhere.
            const Mesh& pm = *car->findChild(part)->getComponent<Renderer>()->mesh;
            int disagree = 0, total = 0;
            double volume = 0;
            for (size_t t = 0; t + 2 < pm.indices.size(); t += 3) {
                const Vertex &a = pm.vertices[pm.indices[t]], &b = pm.vertices[pm.indices[t + 1]],
                             &c = pm.vertices[pm.indices[t + 2]];
                // Signed volume of the tetrahedron from the origin to this triangle. Over a closed
                // mesh the parts outside cancel, so the sum is the enclosed volume, negative when
                // the winding is inward.
                volume += double(a.position.dot(b.position.cross(c.position))) / 6;
                Vec3 n = (b.position - a.position).cross(c.position - a.position);
                // A triangle with almost no area has no dependable direction, so it is left out of
                // both counts.
                if (n.length() < 1e-7f) continue;
                ++total;
                if (n.dot(a.normal + b.normal + c.normal) <= 0) ++disagree;
            }
            EXPECT_GT(volume, 0.001) << part << ": wound inward";
            EXPECT_GT(total, 20) << part;
            // Integer division sets the limit: 120 triangles give 120 / 50 + 1 = 3, so at most 2
            // may disagree, and below 50 triangles none may.
            EXPECT_LT(disagree, total / 50 + 1) << part << ": triangles facing against their shading";
        }
        engine.destroy(car);
        engine.frame(1.0 / 60);
    }
}

}  // namespace
}  // namespace skid
