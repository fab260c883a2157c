#include "console/backend.h"
