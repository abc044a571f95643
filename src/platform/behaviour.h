#pragma once
// Everything a behaviour file needs: objects, behaviours, routines, describe, statics, the
// world, time and the application.

#include "platform/application.h"
#include "platform/describe.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/statics.h"
#include "platform/time.h"
#include "platform/world.h"
