#pragma once

// Every action family in one include.
#include "platform/actions/Action.h"
#include "platform/actions/ColorActions.h"
#include "platform/actions/CompositeActions.h"
#include "platform/actions/Decoration.h"
#include "platform/actions/Easing.h"
#include "platform/actions/FiniteTimeAction.h"
#include "platform/actions/InstantActions.h"
#include "platform/actions/TransformActions.h"
