// QV_Export's way in: the entry frame around one CFExport. Declared in library/entry_points.h.
#pragma once

#include "library/entry_points.h"
