// Keeps SDL video started for the whole run of this test program.

#include "support/video_environment.h"
