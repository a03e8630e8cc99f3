#pragma once

// The namespaces every file of this test program reaches unqualified; the
// build puts this header before each file (tests/CMakeLists.txt).

#include "tests/testsupport.h"

namespace kt36::platform {}

using namespace kt36::platform;
