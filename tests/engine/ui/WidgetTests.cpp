#include "UiTestScene.h"
