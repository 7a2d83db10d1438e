// The showroom: the car on the stand, paging through the cars with a cross-fade, the name and
// rating labels, and the interstitial timer.
#include <algorithm>
#include <cmath>

#include "garage/CarSelectionHandler.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "shell/AdManager.h"
#include "shell/Sound_Manager.h"

namespace skid {
namespace {

// A soft dark oval on the stand under the car: dark in the middle, fading to nothing at its
// rim. Unit size (radius 0.5); the car scales it to its footprint.
std::shared_ptr<const Mesh> shadowDisc() {
    // Built on first use and then shared by every car's shadow, so the mesh must not be changed
    // for one car.
    static const std::shared_ptr<const Mesh> mesh = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "standShadow";
        const int sides = 32;
        // The first ring has radius 0: its 32 vertices all sit at the centre, which lets the
        // centre use the same indexing as the other rings, at the cost of some empty triangles.
        // Four rings give 128 vertices.
        const float radii[] = {0, 0.3f, 0.42f, 0.5f}, alpha[] = {0.7f, 0.6f, 0.3f, 0};
        for (int ring = 0; ring < 4; ++ring)
            for (int i = 0; i < sides; ++i) {
                float a = 6.2831853f * float(i) / float(sides);
                m->vertices.push_back(
                    {{radii[ring] * std::cos(a), 0, radii[ring] * std::sin(a)}, {0, 1, 0}, {}});
                m->colors.push_back(Color{1, 1, 1, alpha[ring]});
            }
        for (uint32_t ring = 0; ring < 3; ++ring)
            for (uint32_t i = 0; i < uint32_t(sides); ++i) {
                // Wraps the last side back to the first, so vertex 31 joins vertex 0 and the disc
                // closes.
                uint32_t j = (i + 1) % uint32_t(sides);
                uint32_t a = ring * sides + i, b = ring * sides + j, c = (ring + 1) * sides + j,
                         d = (ring + 1) * sides + i;
                // Wound to face up: (b - a) x (c - a) points along +y.
                m->indices.insert(m->indices.end(), {a, b, c, a, c, d});
            }
        m->touch();
        return std::shared_ptr<const Mesh>(m);
    }();
    return mesh;
}

// Gives a new car its shadow as a child object, so it follows the car. A template without a child
// named Car_body, or whose body has no mesh, simply gets none.
void addStandShadow(SceneObject& car) {
    SceneObject* body = car.findChild("Car_body");
    const Renderer* r = body ? body->getComponent<Renderer>() : nullptr;
    if (!r || !r->mesh) return;
    const Vec3 size = r->mesh->boundsMax - r->mesh->boundsMin;
    SceneObject* shadow = car.engine().createObject("StandShadow", &car);
    // Raised slightly so it does not lie in the same plane as the stand, and centred on the body's
    // length, since the mesh may reach further forward than back.
    shadow->transform().localPosition = {0, 0.012f, (r->mesh->boundsMax.z + r->mesh->boundsMin.z) * 0.5f};
    // The disc is 1 across, so the scale is the final size: a body 1.8 wide and 4.4 long gets an
    // oval of 2.5 by 5.2, reaching past the body on all sides.
    shadow->transform().localScale = {size.x + 0.7f, 1, size.z + 0.8f};
    auto* sr = shadow->addComponent<Renderer>();
    sr->mesh = shadowDisc();
    auto mat = std::make_shared<Material>("StandShadowMat", ShaderKind::Transparent);
    mat->setColor(Color{0, 0, 0, 1});
    sr->setSharedMaterial(mat);
}

}  // namespace

// Makes the car at carIndex and records it in both mycar and mySpawnedCarsList. A bad index or a
// failed instantiate returns null and leaves both as they were; a missing spawn point means the
// world origin.
SceneObject* CarSelectionHandler::createCar() {
    if (carIndex < 0 || size_t(carIndex) >= myCarsString.size()) return nullptr;
    SceneObject* at = carSpawnPosition.get();
    Vec3 pos = at ? at->transform().position() : Vec3{};
    Quat rot = at ? at->transform().rotation() : Quat{};
    SceneObject* car = engine().scenes().instantiate(myCarsString[size_t(carIndex)], pos, rot);
    if (!car) return nullptr;
    car->setActive(true);
    addStandShadow(*car);
    mycar = car;
    mySpawnedCarsList.emplace_back(car);
    return car;
}

// Also makes the car the active player vehicle, through setCarKinematic, which the wheel and
// stance set-up depend on.
void CarSelectionHandler::SpawnCar() {
    createCar();
    setCarKinematic(false);
}

// The old entry leaves the list before the new one is appended, so the front stays the shown car:
// that is the one DriveBtnClicked keeps across the scene load.
void CarSelectionHandler::SpawnNextCar() {
    if (!mySpawnedCarsList.empty()) mySpawnedCarsList.erase(mySpawnedCarsList.begin());
    if (SceneObject* old = mycar.get()) engine().destroy(old);
    createCar();
}

void CarSelectionHandler::SetCarToCorrectPos() {
    SceneObject* car = mycar.get();
    SceneObject* target = carCorrectPos.get();
    if (car && target) car->transform().setPosition(target->transform().position());
}

// Paging stops at both ends and does not wrap: with 3 cars, index 2 disables Next and index 0
// disables Previous.
void CarSelectionHandler::CheckButtonVisibility() {
    auto interactable = [](const Handle<SceneObject>& o, bool on) {
        if (SceneObject* p = o.get())
            if (auto* b = p->getComponent<Button>()) b->interactable = on;
    };
    interactable(NextBtn, carIndex + 1 < carCount());
    interactable(PrevBtn, carIndex > 0);
}

void CarSelectionHandler::NextBtnClicked() {
    // One change at a time: a press while a car is being replaced would move the index twice.
    if (changing_ || driving_ || carIndex + 1 >= carCount()) return;
    Sound_Manager::playButton();
    ImageCrossFadeIn();
    startSequence(NextCarActive(0), "NextCarActive");
}

void CarSelectionHandler::PreviousBtnClicked() {
    if (changing_ || driving_ || carIndex <= 0) return;
    Sound_Manager::playButton();
    ImageCrossFadeIn();
    startSequence(PrevCarActive(0), "PrevCarActive");
}

Sequence CarSelectionHandler::NextCarActive(float) {
    return changeCar(+1);
}
Sequence CarSelectionHandler::PrevCarActive(float) {
    return changeCar(-1);
}

// Timed against the cross-fade begun by the press: the tint is full at 0.2 s, when the cars are
// swapped, and starts to clear at 0.5 s, after the labels and purchase state are set at 0.45 s.
Sequence CarSelectionHandler::changeCar(int step) {
    changing_ = true;
    co_await waitSeconds(0.1);
    // The inner max keeps the upper bound from falling below the lower one when there are no cars,
    // which std::clamp does not allow.
    carIndex = std::clamp(carIndex + step, 0, std::max(0, carCount() - 1));
    co_await waitSeconds(0.1);
    SpawnNextCar();
    co_await waitSeconds(0.25);
    // Must come before the two delayed calls below: they act on the registered player vehicle,
    // which until here is not the new car.
    setCarKinematic(false);
    DisableNextAndPrevBtns();
    CheckButtonVisibility();
    invoke("SetWheels", 0.1);
    // Every car shown gets its stance, not only the first one after the garage opens.
    invoke("SetWheelCamberAndHeightValues", 0.15);
    CheckCarPurchase();
    CarPurchaseWith();
    SetCarNames();
    // Cleared before the queued Drive runs, because DriveBtnClicked would otherwise just queue
    // itself again.
    changing_ = false;
    if (driveQueued_) {
        driveQueued_ = false;
        DriveBtnClicked();
    }
}

// Hides both buttons for 0.35 s after a change. Their interactable state is set separately, by
// CheckButtonVisibility.
void CarSelectionHandler::DisableNextAndPrevBtns() {
    setActive(NextBtn, false);
    setActive(PrevBtn, false);
    invoke("EnableNextAndPrevBtns", 0.35);
}

void CarSelectionHandler::EnableNextAndPrevBtns() {
    setActive(NextBtn, true);
    setActive(PrevBtn, true);
}

// Lists may be shorter than the number of cars: a missing name shows as empty text and a missing
// rating as 0% with an empty bar. Ratings are fractions, so 0.75 gives "75%" and a bar three
// quarters full.
void CarSelectionHandler::SetCarNames() {
    size_t i = size_t(std::max(0, carIndex));
    auto percent = [](const std::vector<float>& v, size_t i) {
        // Truncated toward zero: 0.999 shows 99%.
        return i < v.size() ? std::to_string(int(std::trunc(v[i] * 100.0f))) + "%" : std::string("0%");
    };
    if (Text* t = carNamesText.get()) t->text = i < carNames.size() ? carNames[i] : "";
    if (Text* t = SpeedVal.get()) t->text = percent(speedSliderVal, i);
    if (Text* t = HandlingVal.get()) t->text = percent(handlingSliderVal, i);
    if (Text* t = DriftVal.get()) t->text = percent(driftSliderVal, i);
    auto bar = [i](const Handle<Image>& img, const std::vector<float>& v) {
        if (Image* b = img.get()) b->setFillAmount(i < v.size() ? v[i] : 0.0f);
    };
    bar(SpeedBar, speedSliderVal);
    bar(HandlingBar, handlingSliderVal);
    bar(DriftBar, driftSliderVal);
}

// Fades in over 0.2 s, holds until 0.5 s, then clears by about 1.2 s. Callers schedule what must
// be hidden inside that hold.
void CarSelectionHandler::ImageCrossFadeIn() {
    fadeTint(1.0f, 0.2f);
    invoke("ImageCrossFadeOut", 0.5);
}

void CarSelectionHandler::ImageCrossFadeOut() {
    fadeTint(0.0f, 0.7f);
}

void CarSelectionHandler::fadeTint(float to, float seconds) {
    if (Image* img = tintBg.get()) Tween::alphaTo(*img->object(), to, seconds).includeChildren(false);
}

}  // namespace skid
