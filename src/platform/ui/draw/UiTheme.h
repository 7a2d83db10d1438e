#pragma once
// The look every widget shares: the touch-game style of bold rounded buttons with a lip
// underneath, soft shadows, an orange accent. Sizes are in canvas units.
#include "platform/core/Math.h"

namespace skid::theme {

inline constexpr Color kAccent = Color::hex(0xffb31a);
inline constexpr Color kTrack = Color{0, 0, 0, 0.35f};
inline constexpr Color kHandle = Color::hex(0xffffff);
inline constexpr Color kShadow = Color{0, 0, 0, 0.22f};
inline constexpr Color kBars = Color::hex(0x0d1117);  // letterbox bars when no 3D scene is drawn
inline constexpr Color kListBack = Color::hex(0x1f2a36);
inline constexpr Color kListText = Color::hex(0xf2f5f8);
inline constexpr Color kFocus = Color::hex(0xfff04a);  // the keyboard focus ring

inline constexpr float kButtonRounding = 0.28f;  // of the button's height, up to kMaxRounding
inline constexpr float kMaxRounding = 24;
inline constexpr float kLip = 5;         // the darker edge under a button
inline constexpr float kPressDepth = 3;  // how far a pressed button's face moves down
inline constexpr float kLipDarken = 0.68f;
inline constexpr float kPressDarken = 0.86f;
inline constexpr float kHoverLighten = 0.08f;
inline constexpr float kDisabledGrey = 0.65f;  // how far a disabled button fades to grey
inline constexpr float kDisabledAlpha = 0.6f;

}  // namespace skid::theme
