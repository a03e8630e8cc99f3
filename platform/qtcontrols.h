#pragma once

// Every control of the forms at once, for a form that places most kinds of
// them; a unit that uses one or two includes those headers instead.

#include "platform/checkbox.h"
#include "platform/controlarray.h"
#include "platform/controlbase.h"
#include "platform/dropdownlist.h"
#include "platform/keyedstatusbar.h"
#include "platform/keyedtoolbar.h"
#include "platform/keyedtree.h"
#include "platform/optionbutton.h"
#include "platform/tabcontrol.h"
#include "platform/textbox.h"
