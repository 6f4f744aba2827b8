#include "MenuSceneFixture.h"
#include <gtest/gtest.h>

namespace menu_scene_test {
namespace {

}  // namespace
}  // namespace menu_scene_test
