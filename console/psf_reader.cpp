#include "console/psf_reader.h"
