#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/BonePose.h"
#include "engine/math/Vector.h"

namespace engine {

struct VectorKey {
  float time;  // seconds into the clip
  Vector3 value;
};

struct RotationKey {
  float time;  // seconds into the clip
  Quaternion value;
};

// The keyframes of one bone. The bone is the node at `path` (names joined by '/') below the
// animator's node; an empty path is the animator's node itself. Between keys positions and
// scales are interpolated linearly and rotations by slerp; before the first key and after the
// last the nearest key holds.
struct BoneTrack {
  std::string path;
  std::vector<VectorKey> positions;  // local, metres
  std::vector<RotationKey> rotations;
  std::vector<VectorKey> scales;

  // Sets the channels this track has keys for; leaves the others of `pose` as they were.
  void Sample(float timeSeconds, BonePose& pose) const;
};

// A named, fixed-length motion of a set of bones. Clips are built once (procedurally, in code)
// and shared between every animator that plays them.
class AnimationClip {
 public:
  // lengthSeconds > 0: the time one play (or one loop) of the clip takes.
  AnimationClip(std::string name, float lengthSeconds);

  const std::string& name() const { return name_; }
  float length() const { return length_; }  // seconds
  const std::vector<BoneTrack>& tracks() const { return tracks_; }
  const BoneTrack* FindTrack(std::string_view path) const;

  // Keys may be added in any order; a key at the time of an existing one replaces it.
  // Times must lie in [0, length].
  void AddPositionKey(std::string_view path, float timeSeconds, Vector3 localPosition);
  void AddRotationKey(std::string_view path, float timeSeconds, Quaternion localRotation);
  void AddScaleKey(std::string_view path, float timeSeconds, Vector3 localScale);

 private:
  BoneTrack& TrackFor(std::string_view path);
  void CheckTime(float timeSeconds) const;

  std::string name_;
  float length_;
  std::vector<BoneTrack> tracks_;
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace engine
