/*
 * Works out a hit's damage from its distance and the share of spread left while aiming, with pure
 * functions that keep no state.
 */
#include "kit/weapons/WeaponConfig.h"

#include "engine/math/MathUtil.h"

namespace kit {

float DamageAtDistance(const WeaponConfig& config, float distance) {
  if (distance > config.range) {
    return 0.0f;
  }
  if (distance <= config.falloffStart || config.range <= config.falloffStart) {
    return config.damage;
  }
  // With the default config, 85 m lies halfway from 20 to 150, so 20 damage becomes 20 * 0.75 =
  // 15.
  const float along = engine::InverseLerp(config.falloffStart, config.range, distance);
  return config.damage * engine::Lerp(1.0f, config.minDamageFactor, along);
}

float AimedSpreadFactor(const WeaponConfig& config) {
  return config.scoped ? 0.05f : 0.4f;
}

float BlastDamageAtDistance(float damage, float radius, float distance) {
  if (radius <= 0.0f || distance >= radius) {
    return 0.0f;
  }
  return damage * (1.0f - distance / radius);
}

}  // namespace kit
