#pragma once
// What the application object holds for actions and action bars: its action
// system and its list of action bars.

#include "framework/actions/action_bars.h"
#include "framework/actions/actions.h"
