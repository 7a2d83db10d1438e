/*
 * Translates one SDL event at a time into calls on the shared Input object, first mapping mouse
 * and touch positions to canvas coordinates through the caller's letterbox. Between events it
 * remembers the mouse state, which finger number each live touch holds, and which controllers are
 * open. That memory lets a move or release reach the press it belongs to, and lets a release whose
 * press was cancelled be dropped. Controller buttons go through the same key names as the
 * keyboard.
 */
#include "platform/app/WindowInput.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/Input.h"
#include "platform/core/Log.h"

namespace skid {
namespace {

// Touches are numbered from 1 in fingerFor, so the mouse never shares a number with one.
constexpr int kMouseFinger = 0;

// Lower-casing SDL's names makes "Space", "Escape" and "Up" equal the literals that button()
// sends, so a pad and the keyboard press the same keys. The cast to unsigned char is needed
// because tolower is undefined for negative values.
std::string keyName(SDL_Keycode k) {
    std::string n = SDL_GetKeyName(k);
    for (char& c : n) c = char(std::tolower(static_cast<unsigned char>(c)));
    return n;
}

// Maps a raw axis to -1..1 with a dead zone of 0.15. The rest is rescaled so the output grows from
// 0 at the edge instead of jumping: 16384 is about 0.5, giving (0.5 - 0.15) / 0.85, about 0.41.
// The clamp catches -32768, which divides to slightly beyond -1.
float stick(Sint16 v) {
    float f = float(v) / 32767.0f;
    const float dead = 0.15f;
    if (std::fabs(f) < dead) return 0;
    return std::clamp((std::fabs(f) - dead) / (1 - dead), 0.0f, 1.0f) * (f < 0 ? -1.0f : 1.0f);
}

}  // namespace

WindowInput::WindowInput(Input& input) : input_(input) {
    input_.touchScreen = SDL_GetNumTouchDevices() > 0;
}

WindowInput::~WindowInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// On false, `canvas` is left as it was.
bool WindowInput::pointer(Vec2& canvas) const {
    if (!mouseInside_) return false;
    canvas = mouse_;
    return true;
}

// Returns the number held by an SDL touch id, or -1 for an unknown id when `create` is false. A
// new touch gets the lowest free number: with 1 and 3 held, it gets 2.
int WindowInput::fingerFor(SDL_FingerID id, bool create) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    int next = 1;
    for (bool taken = true; taken; ++next) {
        taken = false;
        for (auto& [k, v] : fingers_) taken = taken || v == next;
        if (!taken) break;
    }
    fingers_[id] = next;
    return next;
}

void WindowInput::cancelAll() {
    if (mouseDown_) input_.touchCancel(kMouseFinger);
    mouseDown_ = false;
    // Clearing the map afterwards means later motion or release events of these touches find no
    // number and are ignored.
    for (auto& [id, f] : fingers_) input_.touchCancel(f);
    fingers_.clear();
}

void WindowInput::button(SDL_GameControllerButton b, bool down) {
    auto key = [&](const char* k) { down ? input_.keyDown(k) : input_.keyUp(k); };
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            input_.setAxis("handbrake", down ? 1.0f : 0.0f);
            key("space");
            break;
        case SDL_CONTROLLER_BUTTON_START:
            key("escape");
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            key("up");
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            key("down");
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            key("left");
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            key("right");
            break;
        default:
            break;
    }
}

void WindowInput::handle(const SDL_Event& e, const Letterbox& box) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a touch
            mouse_ = box.toCanvas({float(e.motion.x), float(e.motion.y)});
            mouseInside_ = true;
            if (mouseDown_) input_.touchMove(kMouseFinger, mouse_);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouse_ = box.toCanvas({float(e.button.x), float(e.button.y)});
            mouseInside_ = true;
            // A second press without a release between ends the earlier one first, so begins and
            // ends stay paired.
            if (mouseDown_) input_.touchEnd(kMouseFinger, mouse_);
            mouseDown_ = true;
            input_.touchBegin(kMouseFinger, mouse_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouse_ = box.toCanvas({float(e.button.x), float(e.button.y)});
            mouseDown_ = false;
            input_.touchEnd(kMouseFinger, mouse_);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            input_.touchScreen = true;
            // Touch coordinates are fractions of the window.
            Vec2 w{e.tfinger.x * float(box.windowWidth), e.tfinger.y * float(box.windowHeight)};
            Vec2 p = box.toCanvas(w);
            int f = fingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (f < 0) break;
            if (e.type == SDL_FINGERDOWN) {
                input_.touchBegin(f, p);
            } else if (e.type == SDL_FINGERMOTION) {
                input_.touchMove(f, p);
            } else {
                input_.touchEnd(f, p);
                // Frees the number for the next touch.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so holding a key counts as one press.
            if (!e.key.repeat) input_.keyDown(keyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            input_.keyUp(keyName(e.key.keysym.sym));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                // On arrival `which` is a device index, but on removal it is an instance id, so
                // pads are stored under the instance id.
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                logInfo(std::string("game controller connected: ") + SDL_GameControllerName(pad));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            if (it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                // The removed pad sends no more motion events that could bring its axes back to 0.
                for (const char* a : {"steer", "throttle", "brake", "handbrake"}) input_.setAxis(a, 0);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    input_.setAxis("steer", stick(e.caxis.value));
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    input_.setAxis("throttle", std::max(0.0f, stick(e.caxis.value)));
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    input_.setAxis("brake", std::max(0.0f, stick(e.caxis.value)));
                    break;
                default:
                    break;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(SDL_GameControllerButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelAll();
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) mouseInside_ = false;
            break;
        default:
            break;
    }
}

}  // namespace skid
