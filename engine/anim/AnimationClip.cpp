/*
 * Stores keyframed bone motion and samples it at a time. The key-adding calls check the time, find
 * or create the track for the path, and insert into a list kept sorted by time. Sampling depends
 * on that order, since it finds the keys around a time by binary search. Sample flags each channel
 * it writes in the pose, which lets the caller tell driven channels from untouched ones.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cassert>

#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"

namespace engine {
namespace {

// The keys either side of a time and how far between them it lies, in [0, 1].
template <typename Key>
struct KeySpan {
  const Key* before;
  const Key* after;
  float fraction;
};

// keys: sorted by time, not empty. Outside their range the nearest key holds.
template <typename Key>
KeySpan<Key> FindSpan(const std::vector<Key>& keys, float time) {
  // Finds the first key strictly later than the time, so a time exactly on a key takes that key as
  // `before`. With keys at 0, 0.5 and 1 s, time 0.6 lies between 0.5 and 1 with fraction 0.2.
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const Key& key) { return t < key.time; });
  if (after == keys.begin()) {
    return {&keys.front(), &keys.front(), 0.0f};
  }
  if (after == keys.end()) {
    return {&keys.back(), &keys.back(), 0.0f};
  }
  const Key& before = *(after - 1);
  // Here before.time <= time < after->time, so the two times differ and the interpolation has no
  // zero span to divide by.
  return {&before, &*after, InverseLerp(before.time, after->time, time)};
}

Vector3 SampleVector(const std::vector<VectorKey>& keys, float time) {
  const KeySpan span = FindSpan(keys, time);
  return Lerp(span.before->value, span.after->value, span.fraction);
}

Quaternion SampleRotation(const std::vector<RotationKey>& keys, float time) {
  const KeySpan span = FindSpan(keys, time);
  return Slerp(span.before->value, span.after->value, span.fraction);
}

template <typename Key, typename Value>
void InsertKey(std::vector<Key>& keys, float time, Value value) {
  // Finds the first key not earlier than the time, which is both the only place an equal key can
  // be and the insertion point that keeps the list sorted. Times are compared exactly, so two that
  // differ by rounding remain separate keys.
  auto at = std::lower_bound(keys.begin(), keys.end(), time,
                             [](const Key& key, float t) { return key.time < t; });
  if (at != keys.end() && at->time == time) {
    at->value = value;
  } else {
    keys.insert(at, Key{time, value});
  }
}

}  // namespace

void BoneTrack::Sample(float timeSeconds, BonePose& pose) const {
  if (!positions.empty()) {
    pose.position = SampleVector(positions, timeSeconds);
    pose.channels |= kChannelPosition;
  }
  if (!rotations.empty()) {
    pose.rotation = SampleRotation(rotations, timeSeconds);
    pose.channels |= kChannelRotation;
  }
  if (!scales.empty()) {
    pose.scale = SampleVector(scales, timeSeconds);
    pose.channels |= kChannelScale;
  }
}

AnimationClip::AnimationClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(lengthSeconds) {
  assert(lengthSeconds > 0.0f && "an animation clip needs a positive length in seconds");
}

const BoneTrack* AnimationClip::FindTrack(std::string_view path) const {
  auto found = std::find_if(tracks_.begin(), tracks_.end(),
                            [path](const BoneTrack& track) { return track.path == path; });
  return found == tracks_.end() ? nullptr : &*found;
}

void AnimationClip::AddPositionKey(std::string_view path, float timeSeconds,
                                   Vector3 localPosition) {
  CheckTime(timeSeconds);
  InsertKey(TrackFor(path).positions, timeSeconds, localPosition);
}

void AnimationClip::AddRotationKey(std::string_view path, float timeSeconds,
                                   Quaternion localRotation) {
  CheckTime(timeSeconds);
  // Slerp between keys expects unit quaternions, so they are normalised once here and not at every
  // sample.
  InsertKey(TrackFor(path).rotations, timeSeconds, glm::normalize(localRotation));
}

void AnimationClip::AddScaleKey(std::string_view path, float timeSeconds, Vector3 localScale) {
  CheckTime(timeSeconds);
  InsertKey(TrackFor(path).scales, timeSeconds, localScale);
}

// The reference holds only until the next track is added, because growing tracks_ may move its
// elements. Callers use it at once.
BoneTrack& AnimationClip::TrackFor(std::string_view path) {
  for (BoneTrack& track : tracks_) {
    if (track.path == path) {
      return track;
    }
  }
  tracks_.push_back(BoneTrack{std::string(path), {}, {}, {}});
  return tracks_.back();
}

void AnimationClip::CheckTime([[maybe_unused]] float timeSeconds) const {
  // The small relative tolerance admits an end key whose computed time rounds to just above the
  // length.
  assert(timeSeconds >= 0.0f && timeSeconds <= length_ * (1.0f + 1e-6f) &&
         "a key must lie within the clip: lengthen the clip or move the key");
}

}  // namespace engine
