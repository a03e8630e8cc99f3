#pragma once

// The namespaces every file of this test program reaches unqualified; the
// build puts this header before each file (tests/CMakeLists.txt).

#include "tests/testsupport.h"

namespace kt36 {}
namespace printtest {}
namespace pdftest {}
namespace kt36::fulldata {}

using namespace kt36;
using namespace printtest;
using namespace pdftest;
using namespace kt36::fulldata;
