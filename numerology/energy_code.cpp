#include "numerology/calculations.h"
