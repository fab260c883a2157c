#include "console/font.h"
