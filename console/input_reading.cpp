#include "console/input_reading.h"
