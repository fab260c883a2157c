/*
 * The program exits with status 0 without doing anything else.
 */
#include "console/psf_reader.h"
int main() { return 0; }
