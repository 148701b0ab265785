// Initialises the parser for the tests of this executable.
#include "tests/fixtures/XercesEnvironment.h"
