#pragma once
// What the physics world writes into a Bullet collision object: its user index says what our
// object it stands for (PhysicsWorld::kColliderObject or kBodyObject), its second user index
// carries these bits for the pair filter and ray casts, its third the collision layer.
namespace skid::collision {

inline constexpr int kTrigger = 1;  // a trigger volume
inline constexpr int kHasBody = 2;  // moves with a body (kinematic or simulated)
inline constexpr int kDynamic = 4;  // moves with a simulated body
inline constexpr int kNoShape = 8;  // a body without colliders: touches nothing

}  // namespace skid::collision
