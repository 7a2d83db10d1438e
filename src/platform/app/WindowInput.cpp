/*
 * Sorts each SDL event into touches, keys, controller input or a loss of focus and passes it on to
 * Input. Positions go through the letterbox first, so Input sees canvas coordinates. The mouse and
 * the finger table remember which presses are open, so a move or release is forwarded only when
 * its press was seen and not cancelled since. Controllers are opened on connection and held until
 * they are unplugged or this object goes.
 */
#include "platform/app/WindowInput.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/Input.h"
#include "platform/core/Log.h"

namespace skid {
namespace {

// Touches are numbered from 1, so the mouse can be held together with them without sharing a
// number.
constexpr int kMouseFinger = 0;

std::string keyName(SDL_Keycode k) {
    std::string n = SDL_GetKeyName(k);
    // The cast matters: tolower is undefined for negative values, and key names are UTF-8, whose
    // non-ASCII bytes are negative where char is signed.
    for (char& c : n) c = char(std::tolower(static_cast<unsigned char>(c)));
    return n;
}

// Sticks -1..1, triggers 0..1; the action map applies each axis's dead zone.
float axisValue(Sint16 v) {
    // Sint16 reaches -32768, which would give slightly less than -1 without the clamp.
    return std::clamp(float(v) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

WindowInput::WindowInput(Input& input) : input_(input) {
    input_.touchScreen = SDL_GetNumTouchDevices() > 0;
}

WindowInput::~WindowInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

bool WindowInput::pointer(Vec2& canvas) const {
    if (!mouseInside_) return false;
    canvas = mouse_;
    return true;
}

// Returns the number already given to this SDL finger; for a new one, takes the lowest free number
// if `create` is set, else returns -1. With 1 and 3 in use, the search finds 1 taken, moves to 2
// and stops there.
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
    // Once the table is cleared, later motion or release of a finger still on the glass finds no
    // entry and is dropped.
    for (auto& [id, f] : fingers_) input_.touchCancel(f);
    fingers_.clear();
}

void WindowInput::button(SDL_GameControllerButton b, bool down) {
    const char* name = SDL_GameControllerGetStringForButton(b);
    if (!name) return;
    down ? input_.buttonDown(name) : input_.buttonUp(name);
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
            // A second press without a release between them closes the first touch, so finger 0
            // never begins twice in a row.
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
            // A real touch settles it, even if no touch device was counted at construction.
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
                // Frees the number for the next finger that lands.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so a held key counts as one press.
            if (!e.key.repeat) input_.keyDown(keyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            input_.keyUp(keyName(e.key.keysym.sym));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                // On arrival `which` is a device index, but on removal it is an instance id, so
                // the map is keyed by the latter.
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                logInfo(std::string("game controller connected: ") + SDL_GameControllerName(pad));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            if (it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                input_.releaseController();
                input_.focusLost();  // a run pauses rather than drive on without its driver
                logInfo("game controller disconnected");
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (const char* name = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(e.caxis.axis)))
                input_.setAxis(name, axisValue(e.caxis.value));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(SDL_GameControllerButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                cancelAll();
                input_.focusLost();
            }
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) mouseInside_ = false;
            break;
        default:
            break;
    }
}

}  // namespace skid
