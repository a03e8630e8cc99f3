#pragma once

// The namespaces that every file of this test program reaches unqualified.
// The build puts this header before each of its files (before each batch of
// them in a unity build), so that no file opens a namespace for the files
// after it and every file reads the same alone or in a batch.

#include "tests/testsupport.h"

namespace kt36 {}
namespace opstest {}
namespace kt36::platform {}

using namespace kt36;
using namespace opstest;
using namespace kt36::platform;
